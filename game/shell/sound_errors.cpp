// The sound library's error texts, indexed by error code.
#include "game/shell/sound_errors.h"

namespace {

// The position in this table is the error code, so an entry added or removed in the middle would
// shift every later text. Entry 3, for one, has to stay the output device error, which the
// start-up tests for by number.
const char* const kSoundErrorTexts[] = {
    "No errors",
    "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
    "This command failed because FSOUND_Init was not called",
    "Error initializing output device.",
    "The output device is already in use and cannot be reused.",
    "Playing the sound failed.",
    "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
    "Error setting cooperative level for hardware.",
    "Error creating hardware sound buffer.",
    "File not found",
    "Unknown file format",
    "Error loading file",
    "Not enough memory ",
    "The version number of this file format is not supported",
    "Incorrect mixer selected",
    "An invalid parameter was passed to this function",
    "Tried to use an EAX command on a non EAX enabled channel or output.",
    "Tried to use an advanced EAX2 command on a non EAX2 enabled channel or output.",
    "Failed to allocate a new channel",
    "Recording not supported on this device",
};

// Cast to a signed type so that the range test below compares it with a signed code without a
// conversion.
constexpr int32_t kSoundErrorCount =
    static_cast<int32_t>(sizeof kSoundErrorTexts / sizeof kSoundErrorTexts[0]);

}  // namespace

const char* SoundErrorText(int32_t code) {
    // The table has 20 texts, so 0 to 19 are valid, while -1 and 20 both give the fallback. Either
    // way the result is a constant string that the caller must not free.
    if (code < 0 || code >= kSoundErrorCount) {
        return "Unknown error";
    }
    return kSoundErrorTexts[code];
}
