// The run's trace: one JSON object per line, written only while a trace is open.
#include "game/shell/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/effects/effects.h"
#include "game/objects/objects.h"
#include "game/shell/shell.h"
#include "game/world/world.h"
#include "platform/files/output_stream.h"
#include "platform/files/refusal.h"
#include "platform/system/latin1.h"
#include "settings/utf8_text.h"

namespace {

// Null means no trace is open. The writers test this before they write, so the helpers that use
// the stream, WriteLine and Flush, rely on it being open and don't test it again.
FILE* g_TraceFile = nullptr;
int64_t g_PlayFrames = 0;    // play frames traced so far
std::string g_TraceFailure;  // why the first write that failed did, or empty

// Remembers the first failed write; the run is ended by whoever checks TraceFailed.
void CheckWrite(bool ok) {
    if (!ok && g_TraceFailure.empty()) {
        // A failed call need not set errno; with errno at 0, strerror would describe a success, so
        // a general I/O error stands in. The text is also never empty, which matters because
        // TraceFailed takes an empty text to mean no failure.
        g_TraceFailure = std::strerror(errno != 0 ? errno : EIO);
    }
}

// The stream is buffered, so a full disk may show only here or at the close, long after the line
// itself seemed to be written.
void Flush() {
    CheckWrite(std::fflush(g_TraceFile) == 0);
}

// Each line carries this count under "update", which ties events of different kinds to the same
// input update. The type matches the %lld of the lines written with fprintf.
long long UpdateCount() {
    return static_cast<long long>(g_Input.GetUpdateCount());
}

// A JSON string literal of UTF-8 text.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Where plain char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters below. As unsigned values they fall through to the last branch, so
        // the two bytes C3 A9 are copied unchanged.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

void WriteLine(const std::string& line) {
    // The newline is tried only after the text went out. Nothing is flushed here, so a caller
    // whose line must be seen at once calls Flush afterwards.
    CheckWrite(std::fputs(line.c_str(), g_TraceFile) >= 0 && std::fputc('\n', g_TraceFile) != EOF);
}

// Installed by OpenTrace as the refusal hook, so it runs whenever a refused file is reported while
// the trace is open. A null file is written as an empty string.
void TraceRefused(const char* file, const char* why) {
    if (g_TraceFile == nullptr) {
        return;
    }
    WriteLine("{\"t\":\"refused\",\"update\":" + std::to_string(UpdateCount()) + ",\"file\":" +
              Quote(ToUtf8(file != nullptr ? file : "")) + ",\"why\":" + Quote(why) + "}");
}

// Every sound call of the game: a sample played, or a module played or stopped.
void TraceSoundCall(const char* op, const char* file) {
    // "sound" is the one op with a line type of its own; any other op is passed on and becomes the
    // "op" field of a music line.
    if (std::strcmp(op, "sound") == 0) {
        TraceSound(file);
    } else {
        TraceMusic(op, file);
    }
}

void AppendInt(std::string* out, long long value) {
    *out += std::to_string(value);
}

// [a,b,c,...] of the values.
template <size_t N>
void AppendArray(std::string* out, const long long (&values)[N]) {
    *out += '[';
    // N is taken from the array's type, so a row can gain a value without a count to keep in step.
    // The values 3, 64 and -2 give [3,64,-2].
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) {
            *out += ',';
        }
        AppendInt(out, values[i]);
    }
    *out += ']';
}

// Appends "name":[[...],...] for the elements whose inPlay holds; row gives the values.
template <typename InPlay, typename Row>
void AppendList(std::string* out, const char* name, const GameObject* objects, int count,
                InPlay inPlay, Row row) {
    *out += ",\"";
    *out += name;
    *out += "\":[";
    // The comma depends on what has been written, not on the index: with only elements 2 and 5 in
    // play, a test of i > 0 would put a comma before the first row. With none in play the list is
    // [].
    bool first = true;
    for (int i = 0; i < count; ++i) {
        if (!inPlay(objects[i])) {
            continue;
        }
        if (!first) {
            *out += ',';
        }
        first = false;
        // The row gets the element's index because skipped elements leave no gap; without it a
        // reader could not follow one object from frame to frame.
        row(out, i, objects[i]);
    }
    *out += ']';
}

// "player":{...}: the player's position, motion, state and timers.
void AppendPlayer(std::string* line) {
    const GameObject& player = g_Player[0];
    *line += ",\"player\":{";
    *line += "\"x\":" + std::to_string(player.x);
    *line += ",\"y\":" + std::to_string(player.y);
    *line += ",\"vx\":" + std::to_string(player.vx);
    *line += ",\"vy\":" + std::to_string(player.vy);
    *line += ",\"state\":" + std::to_string(player.state);
    *line += ",\"facing\":" + std::to_string(player.vars[kPlayerFacing]);
    *line += ",\"lives\":" + std::to_string(player.vars[kPlayerLives]);
    *line += ",\"dead\":" + std::to_string(player.vars[kPlayerDead]);
    *line += ",\"protection\":" + std::to_string(player.timers[kPlayerProtection]);
    *line += ",\"deathTimer\":" + std::to_string(player.timers[kPlayerDeathTimer]);
    *line += ",\"visible\":" + std::to_string((player.flags & Visible) != 0 ? 1 : 0);
    *line += ",\"frame\":" + std::to_string(player.frame) + "}";
}

// "camera":[X,Y],"background":OX,"sign":0|1: what the view shows.
void AppendView(std::string* line) {
    long long cameraX = 0;
    long long cameraY = 0;
    // SetCamera gives every layer the same position, so one layer is enough. The slot is null when
    // no layers are loaded, and the camera is then written as 0,0.
    if (g_Layers[0] != nullptr) {
        cameraX = g_Layers[0]->GetPositionX();
        cameraY = g_Layers[0]->GetPositionY();
    }
    *line += ",\"camera\":[" + std::to_string(cameraX) + "," + std::to_string(cameraY) + "]";
    *line +=
        ",\"background\":" + std::to_string(g_Background != nullptr ? g_Background->offsetX : 0);
    *line += ",\"sign\":" + std::to_string(g_SignVisible != 0 ? 1 : 0);
}

// The creature and debris lists: the elements in play, in index order.
void AppendCreaturesAndDebris(std::string* line) {
    const auto creatureInPlay = [](const GameObject& o) { return o.state != 0; };
    AppendList(line, "crawlers", g_Crawlers, kCrawlerCount, creatureInPlay,
               [](std::string* out, int i, const GameObject& o) {
                   // Rows have no field names, so the order of the values is the format: a reader
                   // finds vx by its place, and a new value belongs at the end.
                   const long long row[] = {i, o.x, o.y, o.vx};
                   AppendArray(out, row);
               });
    AppendList(line, "wanderers", g_Wanderers, kWandererCount, creatureInPlay,
               [](std::string* out, int i, const GameObject& o) {
                   const long long row[] = {i,
                                            o.x,
                                            o.y,
                                            o.vx,
                                            o.vars[kWandererDirection],
                                            o.vars[kWandererWalking],
                                            o.timers[kWandererDecisionTimer]};
                   AppendArray(out, row);
               });
    AppendList(line, "flyers", g_Flyers, kFlyerCount, creatureInPlay,
               [](std::string* out, int i, const GameObject& o) {
                   const long long row[] = {i, o.x, o.y, o.vx, o.vy};
                   AppendArray(out, row);
               });
    // Debris is in play by its own in-use variable, not by state as the creatures are.
    AppendList(
        line, "debris", g_Debris, kDebrisCount,
        [](const GameObject& o) { return o.vars[kDebrisInUse] != 0; },
        [](std::string* out, int i, const GameObject& o) {
            const long long row[] = {i, o.x, o.y, o.vx, o.vy, o.timers[kDebrisLife]};
            AppendArray(out, row);
        });
}

}  // namespace

bool OpenTrace(const char* fileName, std::string* why) {
    CloseTrace();
    // Cleared after CloseTrace, so that a failed close of the previous trace isn't blamed on the
    // new one.
    g_TraceFailure.clear();
    g_TraceFile = OpenOutputStream(fileName, why);
    // The hooks go in only with an open file. When opening fails, the earlier trace is already
    // closed and the writers stay silent.
    if (g_TraceFile != nullptr) {
        SetRefusalHook(TraceRefused);
        SetSoundCallHook(TraceSoundCall);
    }
    return g_TraceFile != nullptr;
}

void CloseTrace() {
    if (g_TraceFile != nullptr) {
        SetRefusalHook(nullptr);
        SetSoundCallHook(nullptr);
        // Keeps an older, unrelated error from being reported as the reason for a failed close.
        errno = 0;
        // fclose writes out what is still buffered, so its result counts as a write. The stream is
        // gone even when it fails, hence the pointer is cleared either way.
        CheckWrite(std::fclose(g_TraceFile) == 0);
        g_TraceFile = nullptr;
    }
}

// Asking doesn't clear the failure, and neither does CloseTrace, so a caller can close first and
// then ask whether the whole trace was written. The reason may be left out by passing null.
bool TraceFailed(std::string* why) {
    if (g_TraceFailure.empty()) {
        return false;
    }
    if (why != nullptr) {
        *why = g_TraceFailure;
    }
    return true;
}

void TraceState(int32_t from, int32_t to) {
    if (g_TraceFile == nullptr) {
        return;
    }
    const int written = std::fprintf(
        g_TraceFile, "{\"t\":\"state\",\"update\":%lld,\"from\":%d,\"to\":%d,\"level\":%d}\n",
        UpdateCount(), static_cast<int>(from), static_cast<int>(to), static_cast<int>(g_Level));
    // Written at once, so that a run watched from outside shows each screen as it starts.
    CheckWrite(written >= 0 && std::fflush(g_TraceFile) == 0);
}

void TraceSound(const char* file) {
    if (g_TraceFile == nullptr) {
        return;
    }
    WriteLine("{\"t\":\"sound\",\"update\":" + std::to_string(UpdateCount()) +
              ",\"file\":" + Quote(Latin1ToUtf8(file != nullptr ? file : "")) + "}");
}

void TraceMusic(const char* op, const char* file) {
    if (g_TraceFile == nullptr) {
        return;
    }
    WriteLine("{\"t\":\"music\",\"update\":" + std::to_string(UpdateCount()) + ",\"op\":" +
              Quote(op) + ",\"file\":" + Quote(Latin1ToUtf8(file != nullptr ? file : "")) + "}");
}

void TraceMessage(const char* latin1Text) {
    if (g_TraceFile == nullptr) {
        return;
    }
    WriteLine("{\"t\":\"message\",\"update\":" + std::to_string(UpdateCount()) +
              ",\"text\":" + Quote(Latin1ToUtf8(latin1Text != nullptr ? latin1Text : "")) + "}");
    // A message often comes right before the end; keep it even if the run dies.
    Flush();
}

// Flushes but leaves the trace open; closing it remains the caller's task.
void TraceExit(int code) {
    if (g_TraceFile == nullptr) {
        return;
    }
    const int written = std::fprintf(g_TraceFile, "{\"t\":\"exit\",\"update\":%lld,\"code\":%d}\n",
                                     UpdateCount(), code);
    CheckWrite(written >= 0);
    Flush();
}

void TracePause(bool on, const char* why) {
    if (g_TraceFile == nullptr) {
        return;
    }
    WriteLine("{\"t\":\"pause\",\"update\":" + std::to_string(UpdateCount()) +
              ",\"on\":" + (on ? "true" : "false") + ",\"why\":" + Quote(why) + "}");
    // Written at once, like the state lines: a paused game is watched from outside.
    Flush();
}

// The line has either "file" or "error", never both; a file that isn't null wins and error is then
// ignored.
void TraceScreenshot(const char* file, const char* error) {
    if (g_TraceFile == nullptr) {
        return;
    }
    // Paths come from the system as they are: UTF-8 mostly, Latin-1 at times.
    const std::string field = file != nullptr
                                  ? ",\"file\":" + Quote(ToUtf8(file))
                                  : ",\"error\":" + Quote(ToUtf8(error != nullptr ? error : ""));
    WriteLine("{\"t\":\"screenshot\",\"update\":" + std::to_string(UpdateCount()) + field + "}");
    Flush();
}

// No settings file is written as a bare null, which a reader can tell from an empty path. scale
// must not be null, since it is made into a string without a test.
void TraceSettings(const char* file, bool window, const char* scale, bool sound, int musicVolume,
                   int effectsVolume, bool pauseOnFocusLoss) {
    if (g_TraceFile == nullptr) {
        return;
    }
    auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    // The path as valid UTF-8, like a screenshot's.
    WriteLine("{\"t\":\"settings\",\"update\":" + std::to_string(UpdateCount()) +
              ",\"file\":" + (file != nullptr ? Quote(ToUtf8(file)) : std::string("null")) +
              ",\"window\":" + flag(window) + ",\"scale\":" + Quote(scale) +
              ",\"sound\":" + flag(sound) + ",\"music_volume\":" + std::to_string(musicVolume) +
              ",\"effects_volume\":" + std::to_string(effectsVolume) +
              ",\"pause_on_focus_loss\":" + flag(pauseOnFocusLoss) + "}");
}

void TracePlayFrame(int32_t result) {
    // Counted before the test for an open trace, and not reset by OpenTrace, so the number is the
    // play frame of the run: if 10 frames pass before the trace opens, its first play line has
    // frame 10.
    const int64_t frame = g_PlayFrames++;
    if (g_TraceFile == nullptr) {
        return;
    }
    std::string line = "{\"t\":\"play\",\"update\":" + std::to_string(UpdateCount()) +
                       ",\"frame\":" + std::to_string(frame) +
                       ",\"level\":" + std::to_string(g_Level) +
                       ",\"result\":" + std::to_string(result);
    // Each of these parts begins with its own comma and leaves the outer object open; the particle
    // count comes last and closes it.
    AppendPlayer(&line);
    AppendView(&line);
    AppendCreaturesAndDebris(&line);
    line += ",\"particles\":" + std::to_string(g_Particles.count) + "}";
    // Left in the buffer, unlike the state lines, so the latest play frames reach the file only
    // with a later flush, a full buffer or the close.
    WriteLine(line);
}
