// How the updates add up: the title screen returns in the update that sees Enter
// released; the attract screen runs one update per frame and returns in the update that
// sees Escape down; the level intro runs in the next update of the main loop, loops one
// update per intro frame while Enter reads up, and play starts in the update after the one
// that sees Enter down, with one update per play frame. The play frame that reaches the
// exit (or ends the death countdown) is followed by the next intro in the next update.
#include "tools/levelc/input_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "platform/input/key_words.h"

namespace {

// Collects the lines and gives them in update order (comments stand before the lines
// of their update).
class ScriptWriter {
  public:
    void Key(int update, int key, bool down) {
        lines_.push_back(
            {update, 1, std::to_string(update) + " " + WordOfKey(key) + (down ? " down" : " up")});
    }
    void Comment(int update, const std::string& text) {
        lines_.push_back({update, 0, "# " + text});
    }

    // Writes the key changes of frames played from update `first`; releases every key in
    // the update after the last frame. Returns the number of frames.
    int Frames(int first, const std::vector<HeldKeys>& frames) {
        HeldKeys held;
        for (size_t f = 0; f <= frames.size(); ++f) {
            const HeldKeys now = f < frames.size() ? frames[f] : HeldKeys{};
            const int update = first + static_cast<int>(f);
            if (now.left != held.left) {
                Key(update, kKeyLeft, now.left);
            }
            if (now.right != held.right) {
                Key(update, kKeyRight, now.right);
            }
            if (now.up != held.up) {
                Key(update, kKeyUp, now.up);
            }
            held = now;
        }
        return static_cast<int>(frames.size());
    }
    std::string Text() {
        std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
            return a.update != b.update ? a.update < b.update : a.order < b.order;
        });
        std::ostringstream out;
        for (const Line& line : lines_) {
            out << line.text << "\n";
        }
        return out.str();
    }

  private:
    struct Line {
        int update;
        int order;
        std::string text;
    };
    std::vector<Line> lines_;
};

// The key a script line names, by its word or its number; -1 for neither.
int KeyOfScriptWord(const char* word) {
    const int named = KeyOfWord(word);
    const size_t length = std::strlen(word);
    if (named >= 0 || length == 0 || length > 9 || std::strspn(word, "0123456789") != length) {
        return named;
    }
    return std::atoi(word);
}

// Shows the intro that begins at update `intro` and returns the update of play frame 0.
int StartLevel(ScriptWriter& w, int intro) {
    const int enter = intro + kIntroFrames;
    w.Key(enter, kKeyEnter, true);
    w.Key(enter + 2, kKeyEnter, false);
    return enter + 1;
}

}  // namespace

std::string WritePlaythroughScript(const std::vector<LevelPlan>& plans) {
    ScriptWriter w;
    w.Comment(-1, "Made by levelc --play: title, attract screen, then every level by the way");
    w.Comment(-1, "the search found (keeping clear of every creature), each intro shown for a");
    w.Comment(-1, "few frames.");
    w.Key(kTitleEnterDown, kKeyEnter, true);
    w.Key(kTitleEnterUp, kKeyEnter, false);
    w.Key(kAttractEscapeDown, kKeyEscape, true);
    w.Key(kAttractEscapeUp, kKeyEscape, false);
    int intro = kAttractEscapeDown + 1;
    for (const LevelPlan& plan : plans) {
        if (!plan.death.empty()) {
            const int play = StartLevel(w, intro);
            w.Comment(play, "level " + std::to_string(plan.levelIndex) + ": play from update " +
                                std::to_string(play) + ", fall out of the level and start again");
            const int frames = w.Frames(play, plan.death);
            intro = play + frames - 1 + kDeathFrames + 1;
        }
        const int play = StartLevel(w, intro);
        w.Comment(play, "level " + std::to_string(plan.levelIndex) + ": play from update " +
                            std::to_string(play) + ", exit in update " +
                            std::to_string(play + static_cast<int>(plan.finish.size()) - 1));
        if (!plan.keysFrom.empty()) {
            w.Comment(play, "(the keys of the hand-made " + plan.keysFrom + ")");
        }
        const int frames = w.Frames(play, plan.finish);
        intro = play + frames;
    }
    if (!plans.empty() && plans.back().levelIndex < 9) {
        const int play = StartLevel(w, intro);
        w.Comment(play, "leave the game in the first play frame of the next level");
        w.Key(play, kKeyEscape, true);
    }
    return w.Text();
}

std::vector<HeldKeys> ReadFinishKeys(const std::string& script, int levelIndex) {
    std::istringstream in(script);
    std::string line;
    const std::string heading = "# level " + std::to_string(levelIndex) + ": play from update ";
    int first = -1;
    int exit = -1;
    HeldKeys held;
    std::vector<HeldKeys> frames;
    while (std::getline(in, line)) {
        if (line.compare(0, heading.size(), heading) == 0 &&
            line.find("fall out") == std::string::npos) {
            if (std::sscanf(line.c_str() + heading.size(), "%d, exit in update %d", &first,
                            &exit) != 2 ||
                exit < first) {
                throw std::runtime_error("cannot read \"" + line + "\"");
            }
            continue;
        }
        if (line.empty() || line[0] == '#' || first < 0) {
            continue;
        }
        int update = 0;
        char key[16] = {};
        char change[8] = {};
        if (std::sscanf(line.c_str(), "%d %15s %7s", &update, key, change) != 3) {
            throw std::runtime_error("cannot read \"" + line + "\"");
        }
        if (update > exit) {
            break;
        }
        // The frames up to this change keep the keys held before it.
        while (static_cast<int>(frames.size()) < update - first) {
            frames.push_back(held);
        }
        const bool down = std::string(change) == "down";
        const int code = KeyOfScriptWord(key);
        if (code == kKeyLeft) {
            held.left = down;
        } else if (code == kKeyRight) {
            held.right = down;
        } else if (code == kKeyUp) {
            held.up = down;
        }
    }
    if (first < 0) {
        throw std::runtime_error("no \"" + heading + "\" line");
    }
    while (static_cast<int>(frames.size()) <= exit - first) {
        frames.push_back(held);
    }
    return frames;
}
