// The line-keeping editor: a value changes in its own line, everything else stays as written.
#include "settings/settings_document.h"

#include <gtest/gtest.h>

// The edits follow one another on the same document, so the second expected text builds on the
// first.
TEST(SettingsDocument, ChangesOnlyTheValueOfTheWinningLine) {
    const std::string original =
        "# Brumbix\r\n"
        "window = no          # yes: a window\r\n"
        "colour = red\r\n"
        "  scale=fit\r\n"
        "scale = smooth  # the later line wins\r\n"
        "screenshots =        # a folder\r\n"
        "\r\n";
    SettingsDocument document(original);
    EXPECT_EQ(document.Text(), original);
    document.Set("window", "yes");
    // Two lines set scale. The edit must go to the later one, which is in force; changing "
    // scale=fit" instead would have no effect when the file is read.
    document.Set("scale", "integer");
    document.Set("screenshots", "/tmp/shots");
    EXPECT_EQ(document.Text(),
              "# Brumbix\r\n"
              "window = yes          # yes: a window\r\n"
              "colour = red\r\n"
              "  scale=fit\r\n"
              "scale = integer  # the later line wins\r\n"
              "screenshots = /tmp/shots       # a folder\r\n"
              "\r\n");
    // Eight blanks followed the bare "=". The value took one as its separator and left seven
    // before the comment; clearing it removes the separator too, so seven remain.
    document.Set("screenshots", "");
    document.Set("window", "no");
    EXPECT_EQ(document.Text(),
              "# Brumbix\r\n"
              "window = no          # yes: a window\r\n"
              "colour = red\r\n"
              "  scale=fit\r\n"
              "scale = integer  # the later line wins\r\n"
              "screenshots =       # a folder\r\n"
              "\r\n");
}

TEST(SettingsDocument, AddsMissingNamesAtTheEnd) {
    // Comments and look-alikes are not lines that set the name.
    SettingsDocument document("# sound = off\nsounds = off\nleft = A # sound = off");
    document.Set("sound", "off");
    document.Set("left", "D, Left");
    // The text ends without a newline, so one has to be added first or the new line would run on
    // into left's comment.
    EXPECT_EQ(document.Text(),
              "# sound = off\nsounds = off\nleft = D, Left # sound = off\nsound = off\n");

    // With no text before it, the added line gets no leading newline.
    SettingsDocument empty("");
    empty.Set("music_volume", "40");
    EXPECT_EQ(empty.Text(), "music_volume = 40\n");
}
