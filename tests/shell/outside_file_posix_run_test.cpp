// FIFOs and links to endless devices in place of the game's media, text tables, levels
// and input script, in headless runs of the real game under a memory cap: each is
// refused before it is read, so nothing blocks or fills the memory.
#include <gtest/gtest.h>

#include "tests/shell/fifo_fixture.h"
#include "tests/shell/outside_run.h"

namespace {

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never reports an end, so a
// game that opened or read either one like a song would hang or grow until the cap.
TEST(OutsideFileRun, FifosAndDevicesInPlaceOfSongsAndSamplesStaySilent) {
    const OutsideCase cases[] = {
        {"a FIFO in place of a module", "media/mus0.mod", Fifo(), "a FIFO"},
        {"a link to /dev/zero in place of a module", "media/mus0.mod", LinkTo("/dev/zero"),
         "a device"},
        {"a FIFO in place of a sample", "media/snd1.wav", Fifo(), "a FIFO"},
    };
    for (const OutsideCase& c : cases) {
        ExpectSilentButPlayedOn(c);
    }
}

// The link case expects "a device", not a word about links: the reason names what the link leads
// to.
TEST(OutsideFileRun, FifosAndDevicesInPlaceOfPicturesAreRefusedUnread) {
    const OutsideCase cases[] = {
        {"a FIFO in place of a picture", "media/gfx8.bmp", Fifo(), "a FIFO"},
        {"a link to /dev/urandom in place of a picture", "media/gfx0.bmp", LinkTo("/dev/urandom"),
         "a device"},
    };
    for (const OutsideCase& c : cases) {
        ExpectPictureLeftEmpty(c);
    }
}

TEST(OutsideFileRun, TextTablesThatAreFifosOrDevicesFailTheStartupWithTheirMessage) {
    ExpectTextTableFailure({"a FIFO of sign texts", "media/txt0.txt", Fifo(), "a FIFO"},
                           "Konnte die Datei 'txt0.txt' nicht entpacken!");
    // The expected text has no exclamation mark, unlike the one for txt0.txt. The message is
    // compared whole, so the difference counts.
    ExpectTextTableFailure({"a link to /dev/zero as the music table", "media/txt3.txt",
                            LinkTo("/dev/zero"), "a device"},
                           "Konnte die Datei 'txt3.txt' nicht entpacken");
}

// Unlike a refused song or picture, a refused level ends the run with exit code 1 instead of
// letting it reach the update limit.
TEST(OutsideFileRun, LevelFilesThatAreFifosOrDevicesEndTheGameWithTheirMessage) {
    const OutsideCase cases[] = {
        {"a FIFO in place of the level", "media/lvl0.map", Fifo(), "a FIFO"},
        {"a link to /dev/zero as the level", "media/lvl0.map", LinkTo("/dev/zero"), "a device"},
    };
    for (const OutsideCase& c : cases) {
        ExpectLevelNotLoaded(c);
    }
}

TEST(OutsideFileRun, InputScriptsThatAreFifosOrDevicesAreBadOptions) {
    // No file field as in OutsideCase: ExpectBadInputScript picks the path itself.
    const struct {
        const char* name;
        MakeOutsideFile make;
        const char* reason;
    } cases[] = {
        {"/dev/zero", LinkTo("/dev/zero"), "a device"},
        {"/dev/urandom", LinkTo("/dev/urandom"), "a device"},
        {"a FIFO", Fifo(), "a FIFO"},
    };
    for (const auto& c : cases) {
        // ExpectBadInputScript gets no case name, so the trace is set here; the other helpers set
        // their own.
        SCOPED_TRACE(c.name);
        ExpectBadInputScript(c.make, c.reason);
    }
}

}  // namespace
