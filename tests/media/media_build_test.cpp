// mkmedia itself: the build is deterministic, bad sources are refused, and
// the score compiler and XPM reader turn their text into the right bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/media/media_test_util.h"
#include "tools/audio/mod_file.h"
#include "tools/audio/render.h"
#include "tools/audio/stereo.h"
#include "tools/mkmedia/image.h"
#include "tools/mkmedia/module.h"

namespace fs = std::filesystem;

namespace {

// The process id and `name` keep parallel test processes, and the two directories of one test,
// apart. Leftovers go first, because TwoRunsGiveIdenticalBytes counts what it finds in its
// directory. The caller removes the directory when done.
fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() /
                   ("brumbix-media-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Returns the raw status of std::system, so callers compare it with zero only and don't read it as
// an exit code. The single quotes let paths hold spaces.
int RunMkmedia(const fs::path& src, const fs::path& out) {
    const std::string command =
        std::string(MKMEDIA_PATH) + " '" + src.string() + "' '" + out.string() + "' 2>&1";
    return std::system(command.c_str());
}

TEST(MkmediaBuild, TwoRunsGiveIdenticalBytes) {
    const fs::path a = FreshDir("a"), b = FreshDir("b");
    ASSERT_EQ(RunMkmedia(MEDIA_SRC_DIR, a), 0);
    ASSERT_EQ(RunMkmedia(MEDIA_SRC_DIR, b), 0);
    // The count keeps the loop from passing on an empty output directory, where no comparison
    // would run at all. It has to change whenever mkmedia writes a file more or less.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(a)) {
        const fs::path other = b / entry.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(other)) << entry.path().filename();
        ++files;
    }
    // 11 pictures, spawns.bmp, the window icon, 7 samples, 7 modules, 3 tables
    EXPECT_EQ(files, 30);
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(MkmediaBuild, RefusesATableThatNamesAMissingModule) {
    const fs::path src = FreshDir("src"), out = FreshDir("out");
    // The test spoils a copy, so the real sources stay as they are. As `src` already exists, the
    // contents of MEDIA_SRC_DIR land directly in it.
    fs::copy(MEDIA_SRC_DIR, src, fs::copy_options::recursive);
    // The table keeps its ten lines, and only the 7 is out of range, as the modules run from 0 to
    // 6. The temporary stream closes at the end of the statement, so the file is complete before
    // mkmedia reads it.
    std::ofstream(src / "text" / "txt3.txt", std::ios::binary) << "0\n1\n2\n3\n4\n5\n6\n7\n1\n2\n";
    EXPECT_NE(RunMkmedia(src, out), 0);
    fs::remove_all(src);
    fs::remove_all(out);
}

// Also the base text that ScoreErrorTest edits, so its wording must keep matching the `from`
// strings there. Each channel fills 64 rows: channel 1 has four single entries and 60 rests.
const char* kTinyScore = R"(
title Tiny
speed 4
tempo 100
sample 1 square 40
sample 2 kick 50
alias k C-2:2
pattern A
1 C-2:1 . E-2@047 - .*60
2 k .*63
3 .*64
4 .*64
end
order A A A A A A A A A A A A
)";

TEST(ScoreCompiler, WritesHeaderPatternsAndTiming) {
    ModuleInfo info;
    std::vector<uint8_t> mod = CompileModule(kTinyScore, "tiny", &info);
    // 1084 bytes come before the patterns: a 20-byte title, 31 sample headers of 30 bytes, song
    // length and restart byte at 950 and 951, 128 order entries and the tag at 1080. A pattern
    // takes 64 rows x 8 channels x 4 bytes = 2048.
    ASSERT_GE(mod.size(), 1084u + 2048u);
    EXPECT_EQ(std::string(mod.begin(), mod.begin() + 4), "Tiny");
    EXPECT_EQ(std::string(mod.begin() + 20, mod.begin() + 26), "square");
    EXPECT_EQ(mod[20 + 25], 40);  // sample 1 volume
    EXPECT_EQ(mod[950], 12);      // song length
    EXPECT_EQ(mod[951], 127);
    EXPECT_EQ(std::string(mod.begin() + 1080, mod.begin() + 1084), "8CHN");
    // A cell is four bytes: the sample's high nibble with the period's top bits, the period's low
    // byte, the sample's low nibble with the effect, and the parameter. So 0x1F is sample 1 with
    // effect F, which sets the speed below 0x20 and the tempo from there on.
    const uint8_t* row0 = mod.data() + 1084;
    // C-2 is period 428 (0x1AC) with sample 1; speed 4 lands in the first free
    // effect column (channel 1), tempo 100 in the next (channel 2).
    EXPECT_EQ(row0[0], 0x01);
    EXPECT_EQ(row0[1], 0xAC);
    EXPECT_EQ(row0[2], 0x1F);
    EXPECT_EQ(row0[3], 4);
    EXPECT_EQ(row0[4 + 2], 0x2F);  // the kick alias plays sample 2
    EXPECT_EQ(row0[4 + 3], 100);
    EXPECT_EQ(row0[8 + 2], 0);
    EXPECT_EQ(row0[28 + 2], 0);  // channel 8, never named, is silent
    const uint8_t* row2 = row0 + 2 * 32;
    const uint8_t* row3 = row0 + 3 * 32;
    EXPECT_EQ((row2[0] << 8 | row2[1]) & 0xFFF, 339);  // E-2
    EXPECT_EQ(row2[3], 0x47);                          // arpeggio
    EXPECT_EQ(row3[1], 0);                             // "-" holds the effect, no note
    EXPECT_EQ(row3[3], 0x47);
    EXPECT_EQ(info.channels, 8);
    EXPECT_EQ(info.orders, 12);
    EXPECT_EQ(info.patterns, 1);
    // 12 orders of 64 rows at 4 ticks make 3072 ticks of 2.5 / 100 s each, 76.8 s in all.
    EXPECT_NEAR(info.seconds, 12 * 64 * 4 * 2.5 / 100, 1e-9);
    EXPECT_NEAR(info.loopSeconds, info.seconds, 1e-9);  // no mark: it all repeats
}

// Volumes, vibrato, transposed defines, an echo channel and the loop mark.
TEST(ScoreCompiler, WritesVolumesEchoesAndTheLoopJump) {
    const char* score = R"(
title Loop
level 50
sample 1 square 40
sample 2 pad 60
define up C-2 D-2
pattern I
1 C-2:1v64 ~ .*62
end
pattern A
1 $up+2 .*62
echo 3 1 2 40 2
end
pattern B
1 E-2:1v20 .*63
end
order I | A B
)";
    ModuleInfo info;
    std::vector<uint8_t> mod = CompileModule(score, "loop", &info);
    EXPECT_EQ(mod[20 + 25], 20);       // sample 1 at the level of 50 %
    EXPECT_EQ(mod[20 + 30 + 25], 30);  // sample 2
    auto cell = [&mod](int pattern, int row, int ch) {
        return mod.data() + 1084 + pattern * 2048 + row * 32 + ch * 4;
    };
    EXPECT_EQ(cell(0, 0, 0)[2] & 0x0F, 0xC);  // v64: all of sample 1's volume
    EXPECT_EQ(cell(0, 0, 0)[3], 20);
    EXPECT_EQ(cell(0, 1, 0)[2] & 0x0F, 0x4);  // "~": vibrato at the default 34
    EXPECT_EQ(cell(0, 1, 0)[3], 0x34);
    EXPECT_EQ((cell(1, 0, 0)[0] << 8 | cell(1, 0, 0)[1]) & 0xFFF, 381);  // D-2: C-2 + 2
    EXPECT_EQ((cell(1, 1, 0)[0] << 8 | cell(1, 1, 0)[1]) & 0xFFF, 339);  // E-2
    // channel 3 repeats channel 1 two rows later with sample 2 at v40 (40/64 of 30)
    EXPECT_EQ((cell(1, 2, 2)[0] << 8 | cell(1, 2, 2)[1]) & 0xFFF, 381);
    EXPECT_EQ(cell(1, 2, 2)[2] >> 4, 2);
    EXPECT_EQ(cell(1, 2, 2)[3], 19);
    EXPECT_EQ(cell(1, 0, 2)[1], 0);
    // B's last row jumps back to order 1, the entry after the mark
    EXPECT_EQ(cell(2, 63, 7)[2] & 0x0F, 0xB);
    EXPECT_EQ(cell(2, 63, 7)[3], 1);
    EXPECT_EQ(cell(2, 62, 7)[2] & 0x0F, 0);
    EXPECT_NEAR(info.seconds, 3 * 64 * 6 * 2.5 / 125, 1e-9);
    EXPECT_NEAR(info.loopSeconds, 2 * 64 * 6 * 2.5 / 125, 1e-9);
}

// A pan goes before the channel's first note (E8x, which both module players
// read alike); a swing puts the long speed on every even row and the short one on
// every odd row, so a pass lasts as long as without it.
TEST(ScoreCompiler, PlacesPansAndTheSwing) {
    const char* score = R"(
title Swing
speed 6
swing 1
tempo 125
sample 1 square 40
pan 1 8
pan 2 3
pattern A
1 . . C-2:1 .*61
2 C-2:1 .*63
end
order A A
)";
    ModuleInfo info;
    std::vector<uint8_t> mod = CompileModule(score, "swing", &info);
    auto effect = [&mod](int row, int ch) {
        const uint8_t* c = mod.data() + 1084 + row * 32 + ch * 4;
        return (c[2] & 0x0F) << 8 | c[3];
    };
    EXPECT_EQ(effect(0, 1), 0xE83);  // channel 2 sounds on row 0: its pan goes there
    EXPECT_EQ(effect(0, 0), 0xF07);  // so the first row's speed takes channel 1
    EXPECT_EQ(effect(1, 0), 0xE88);  // and channel 1's pan the next row, before its note
    for (int row = 0; row < 64; ++row) {
        int speeds = 0;
        for (int ch = 0; ch < 8; ++ch) {
            speeds += effect(row, ch) == (row % 2 ? 0xF05 : 0xF07);
        }
        EXPECT_EQ(speeds, 1) << "row " << row;
    }
    EXPECT_NEAR(info.seconds, 2 * 64 * 6 * 2.5 / 125, 1e-9);
    EXPECT_NEAR(FollowOrder(ReadModFile(mod)).seconds, info.seconds, 1e-9);
}

// The game's module player pans by E8x: a channel set to 0 comes out on the left,
// one set to 15 on the right.
TEST(ScoreCompiler, PansReachTheGamesPlayer) {
    for (int position : {0, 15}) {
        const std::string score = "title Pan\nsample 1 square 40\npan 1 " +
                                  std::to_string(position) +
                                  "\npattern A\n1 . C-2:1 .*62\nend\norder A A A A A A\n";
        std::vector<float> pcm = RenderModule(CompileModule(score, "pan", nullptr), 44100, 5);
        const StereoFigures f = MeasureStereo(pcm.data(), pcm.size() / 2);
        if (position == 0) {
            EXPECT_GT(f.leftMinusRightDb, 20);
        } else {
            EXPECT_LT(f.leftMinusRightDb, -20);
        }
    }
}

// One edit that makes kTinyScore invalid: `from` becomes `to`, and the error text must contain
// `message`. `name` becomes part of the test's name, so it holds letters only.
struct BadScore {
    const char* name;
    const char* from;
    const char* to;
    const char* message;
};

class ScoreErrorTest : public ::testing::TestWithParam<BadScore> {};

TEST_P(ScoreErrorTest, IsRefusedWithItsReason) {
    const BadScore& c = GetParam();
    std::string score = kTinyScore;
    // Only the first match is replaced. The assertion catches a `from` that kTinyScore no longer
    // contains, which would otherwise leave the score valid.
    size_t at = score.find(c.from);
    ASSERT_NE(at, std::string::npos);
    score.replace(at, std::string(c.from).size(), c.to);
    try {
        CompileModule(score, "tiny", nullptr);
        FAIL() << c.name << " was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ScoreErrorTest,
    ::testing::Values(BadScore{"ShortChannel", "3 .*64", "3 .*63", "63 rows"},
                      BadScore{"UnknownInstrument", "square 40", "banjo 40", "banjo"},
                      BadScore{"NoteWithoutSample", "C-2:1 .", "C-2 .", "without a sample"},
                      BadScore{"OctaveFour", "E-2@047", "E-4@047", "bad note"},
                      BadScore{"UnknownPattern", "order A", "order B", "unknown pattern"},
                      BadScore{"UndefinedSample", "C-2:1", "C-2:9", "not defined"},
                      BadScore{"VolumeAndEffect", "E-2@047", "E-2v30@047", "one"},
                      BadScore{"TransposedTooHigh", "order A",
                               "define d B-3\npattern Z\n1 $d+1 .*63\nend\norder A", "leaves"},
                      BadScore{"LoopPatternTwice", "order A A", "order A | A", "only there"},
                      BadScore{"EchoOverWritten", "3 .*64", "3 .*64\necho 3 1 2 30",
                               "both written"},
                      BadScore{"SwingTooWide", "speed 4", "speed 4\nswing 4", "one tick"},
                      BadScore{"PanAfterTheFirstNote", "pattern A\n1 C-2:1 .",
                               "pan 1 8\npattern A\n1 C-2:1v40 .", "for its pan"}),
    [](const ::testing::TestParamInfo<BadScore>& info) { return std::string(info.param.name); });

TEST(XpmReader, ReadsColoursAndRefusesRaggedRows) {
    const fs::path dir = FreshDir("xpm");
    const fs::path good = dir / "good.xpm", bad = dir / "bad.xpm";
    // "3 2 2 1" means 3 columns, 2 rows, 2 colours and 1 character per pixel. The two files differ
    // only in the last row: "aa " has the full three characters, "aa" is one short.
    std::ofstream(good) << "/* XPM */\nstatic const char *x[] = {\n\"3 2 2 1\",\n"
                           "\"  c None\",\n\"a c #102030\",\n\" a \",\n\"aa \"};\n";
    std::ofstream(bad) << "/* XPM */\nstatic const char *x[] = {\n\"3 2 2 1\",\n"
                          "\"  c None\",\n\"a c #102030\",\n\" a \",\n\"aa\"};\n";
    Image img = ReadXpm(good.string());
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 2);
    // A blank stands for the colour None, which the reader turns into the key colour.
    EXPECT_EQ(img.Get(0, 0), kKeyColour);
    EXPECT_EQ(img.Get(1, 0), (Rgb{0x10, 0x20, 0x30}));
    EXPECT_EQ(img.Get(0, 1), (Rgb{0x10, 0x20, 0x30}));
    EXPECT_EQ(img.Get(2, 1), kKeyColour);
    EXPECT_THROW(ReadXpm(bad.string()), std::runtime_error);
    fs::remove_all(dir);
}

}  // namespace
