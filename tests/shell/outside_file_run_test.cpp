// Hostile files in place of the game's media, input scripts and outputs, in headless
// runs of the real game under a memory cap: each is refused before anything large is
// read or decoded, and the game goes on as it does for a missing file. (FIFOs and
// devices, which POSIX systems make, are in outside_file_posix_run_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/outside_run.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/support/fixture_bytes.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/game_states.h"
#include "tests/support/read_file.h"

namespace {

// Songs and samples: a refused one stays silent and the run goes on, its sound and
// music lines kept.
TEST(OutsideFileRun, SongsAndSamplesThatCannotBeTakenStaySilent) {
    // 100 KB at one sample a second: 27 hours at the mixer's rate.
    const std::string slowWav = WavFile(1, 1, 8, 100000, 100000);
    const std::string module = ReadFile(std::string(BRUMBIX_MEDIA_DIR) + "/mus0.mod");
    ASSERT_GT(module.size(), 1084u);
    const OutsideCase cases[] = {
        {"a folder in place of a module", "media/mus0.mod", Directory(), "a directory"},
        {"a sample in place of a module", "media/mus0.mod", Bytes(WavFile(44100, 1, 16, 64, 64)),
         "not a tracker module"},
        {"a module in place of a sample", "media/snd1.wav", Bytes(module), "not a RIFF/WAVE"},
        {"a sample at one hertz", "media/snd1.wav", Bytes(slowWav), "longer than 30 seconds"},
        {"a header claiming 4 GB of sound", "media/snd1.wav",
         Bytes(WavFile(44100, 2, 16, 0xFFFFFFF0u, 16)), "longer than 30 seconds"},
        {"a folder in place of a sample", "media/snd1.wav", Directory(), "a directory"},
    };
    for (const OutsideCase& c : cases) {
        ExpectSilentButPlayedOn(c);
    }
}

// Samples with one, two and three format chunks: the first one decides, as in the
// mixer, so a slow first chunk is refused however fast the later ones are, and a fast
// first one plays whatever follows it.
TEST(OutsideFileRun, SamplesWithSeveralFormatChunksAreJudgedByTheFirst) {
    const std::string slow = FormatChunk(1, 2, 16);  // 4 000 bytes: 1 000 s, 176 MB decoded
    const std::string fast = FormatChunk(44100, 2, 16);
    const std::string data = DataChunk(4000);
    const struct {
        const char* name;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"one format chunk", WaveFile(fast + data), false},
        {"a slow one, then a fast one", WaveFile(slow + fast + data), true},
        {"a fast one, then a slow one", WaveFile(fast + slow + data), false},
        {"three, the slow one first", WaveFile(slow + fast + fast + data), true},
        {"three, the slow one last", WaveFile(fast + fast + slow + data), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutsideCase sample = {c.name, "media/snd1.wav", Bytes(c.bytes),
                                    "longer than 30 seconds"};
        if (c.refused) {
            RunWithMediaRefused(sample);
            continue;
        }
        GameFolder folder;
        folder.CopyBuiltMedia();
        sample.make(folder, sample.file);
        const GameRun run = RunToTheFirstJump(folder);
        EXPECT_EQ(run.exitCode, 3) << run.errorText;
        EXPECT_TRUE(run.Lines("refused").empty());
        EXPECT_EQ(run.Lines("sound").size(), 2u);
        EXPECT_LT(run.peakRssKb, kPeakRssLimitKb);
    }
}

// Pictures: a refused one stays empty and draws nothing, as a missing one does.
TEST(OutsideFileRun, PicturesTooLargeToDecodeAreRefusedUnread) {
    const uint32_t side = 16384;
    const uint32_t megabyte = 1 << 20;
    const uint32_t oneBitPixels = side / 8 * side;  // 32 MiB of rows, a gigabyte decoded
    const OutsideCase cases[] = {
        {"run-length 16384 x 16384 in a megabyte", "media/gfx6.bmp",
         Sparse(BmpFileHeader(side, side, 8, 1, megabyte), megabyte), "not a BMP picture"},
        {"a sparse 32 MiB picture at one bit", "media/gfx4.bmp",
         Sparse(BmpFileHeader(side, side, 1, 0, 62 + oneBitPixels), 62 + oneBitPixels),
         "not a BMP picture"},
        {"a header alone claiming a gigabyte", "media/scr0.bmp",
         Bytes(BmpFileHeader(side, side, 32, 0, 54)), "not a BMP picture"},
        {"a folder in place of a picture", "media/gfx7.bmp", Directory(), "a directory"},
    };
    for (const OutsideCase& c : cases) {
        ExpectPictureLeftEmpty(c);
    }
}

// Text tables: one that cannot be read gives that table's start-up failure.
TEST(OutsideFileRun, TextTablesThatAreNoFilesFailTheStartupWithTheirMessage) {
    ExpectTextTableFailure(
        {"a folder of level names", "media/txt2.txt", Directory(), "a directory"},
        "Konnte die Datei 'media/txt2.txt' nicht lesen!");
    ExpectTextTableFailure(
        {"sign texts over 64 KiB", "media/txt0.txt", Sparse("Text\n", 64 * 1024 + 1), "over"},
        "Konnte die Datei 'txt0.txt' nicht entpacken!");
}

// Level files: one that is no file, or whose sizes the file cannot hold, is not
// loaded; the intro says so and the game ends with 1.
TEST(OutsideFileRun, LevelFilesThatCannotBeTakenEndTheGameWithTheirMessage) {
    // A small level whose header claims 4096 x 4096 cells.
    const std::string kHugeHeaderLevel =
        MakeLevelFile(20, 15, {}, {}, {}, {}).replace(0, 8, std::string("\0\x10\0\0\0\x10\0\0", 8));
    const OutsideCase cases[] = {
        {"a folder in place of the level", "media/lvl0.map", Directory(), "a directory"},
        {"a header claiming 4096 x 4096 cells", "media/lvl0.map", Bytes(kHugeHeaderLevel),
         "not a level file"},
    };
    for (const OutsideCase& c : cases) {
        ExpectLevelNotLoaded(c);
    }
}

// Input scripts: anything but a regular file of sane size is a bad option.
TEST(OutsideFileRun, InputScriptsThatAreNoFilesAreBadOptions) {
    const struct {
        const char* name;
        MakeOutsideFile make;
        const char* reason;
    } cases[] = {
        {"a folder", Directory(), "a directory"},
        {"a sparse script over 64 MiB", Sparse("10 enter down\n", 64ull * 1024 * 1024 + 1), "over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBadInputScript(c.make, c.reason);
    }
}

TEST(OutsideFileRun, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    // Enter on the title, then Escape on the attract screen ends the game.
    const GameRun run = RunCapped(folder,
                                  "\xEF\xBB\xBF"
                                  "10 enter down\n12 enter up\n",
                                  {"--max-updates", "100"});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_EQ(StateChanges(run).at(1), std::make_pair(kStateTitle, kStateAttract));
}

}  // namespace
