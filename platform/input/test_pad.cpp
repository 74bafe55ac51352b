// The scripted virtual pad behind BRUMBIX_TEST_PAD.
#include "platform/input/test_pad.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/outside_file.h"
#include "platform/files/program_name.h"

namespace {

// Plays a script of controller events through SDL's virtual joystick. LoadTestPad parses the whole
// script into g_steps, PlayTestPad applies the steps that have come due, and StopTestPad unplugs
// the pad and empties the list. g_next is the first step not yet played, and g_joystick is the
// open pad, null while none is attached; button and axis steps then pass without effect.
constexpr uint64_t kScriptLimit = 1024 * 1024;
constexpr char kPadName[] = "Brumbix Test Pad";

enum class StepKind { Attach, Detach, Button, Axis };

struct PadStep {
    int64_t update = 0;
    StepKind kind = StepKind::Attach;
    int control = 0;  // button or axis
    int value = 0;    // 1/0 for a button, the axis position
};

std::vector<PadStep> g_steps;
size_t g_next = 0;
SDL_Joystick* g_joystick = nullptr;

// Fills step from one line with its comment already cut off: "120 a down" becomes update 120,
// button a, value 1. The control's name decides how the last word is read, as a number for an axis
// or as down or up for a button.
bool ParseStep(const std::string& line, PadStep* step) {
    std::istringstream words(line);
    long long update = 0;
    std::string what;
    if (!(words >> update >> what) || update < 0) {
        return false;
    }
    step->update = update;
    if (what == "attach" || what == "detach") {
        step->kind = what == "attach" ? StepKind::Attach : StepKind::Detach;
        return true;
    }
    std::string value;
    if (!(words >> value)) {
        return false;
    }
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(what.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID) {
        step->kind = StepKind::Axis;
        step->control = axis;
        step->value = std::atoi(value.c_str());
        return true;
    }
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(what.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || (value != "down" && value != "up")) {
        return false;
    }
    step->kind = StepKind::Button;
    step->control = button;
    step->value = value == "down" ? 1 : 0;
    return true;
}

void Attach() {
    // A repeated attach keeps the pad already open, so g_joystick is not overwritten while it
    // still needs closing.
    if (g_joystick != nullptr) {
        return;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // A controller-type virtual joystick gets SDL's standard mapping: button i is
    // controller button i, axis i controller axis i.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = kPadName;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) {
        g_joystick = SDL_JoystickOpen(index);
    }
    if (g_joystick == nullptr) {
        std::fprintf(stderr, "%s: the test pad cannot be attached: %s\n", ProgramName(),
                     SDL_GetError());
    }
}

void Detach() {
    if (g_joystick == nullptr) {
        return;
    }
    // The instance id is taken while the joystick is still open. Detaching needs a device index,
    // which can shift as other controllers come and go, so the id is used to find the current one.
    const SDL_JoystickID id = SDL_JoystickInstanceID(g_joystick);
    SDL_JoystickClose(g_joystick);
    g_joystick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            SDL_JoystickDetachVirtual(index);
            return;
        }
    }
}

void Apply(const PadStep& step) {
    switch (step.kind) {
        case StepKind::Attach:
            Attach();
            break;
        case StepKind::Detach:
            Detach();
            break;
        case StepKind::Button:
            if (g_joystick != nullptr) {
                SDL_JoystickSetVirtualButton(g_joystick, step.control,
                                             static_cast<Uint8>(step.value));
            }
            break;
        case StepKind::Axis:
            if (g_joystick != nullptr) {
                SDL_JoystickSetVirtualAxis(g_joystick, step.control,
                                           static_cast<Sint16>(step.value));
            }
            break;
    }
}

}  // namespace

void LoadTestPad() {
    g_steps.clear();
    g_next = 0;
    const char* file = std::getenv("BRUMBIX_TEST_PAD");
    if (file == nullptr || file[0] == '\0') {
        return;
    }
    std::ifstream in;
    std::string why;
    if (CheckOutsideFile(file, kScriptLimit, nullptr, &why)) {
        in.open(file);
    }
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the test pad script %s\n", ProgramName(), file);
        return;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line. Lines left blank are
        // skipped but still counted, so the message below gives the line's number in the file.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        PadStep step;
        if (!ParseStep(line, &step)) {
            std::fprintf(stderr, "%s: test pad script line %d not understood\n", ProgramName(),
                         lineNumber);
            // One bad line drops the steps read before it too, so a script never plays in part.
            g_steps.clear();
            return;
        }
        g_steps.push_back(step);
    }
}

void PlayTestPad(int64_t update) {
    // Steps run in file order, several in one call if due. With updates 10 and then 5 in the file,
    // the second waits behind the first and both play at update 10.
    while (g_next < g_steps.size() && g_steps[g_next].update <= update) {
        Apply(g_steps[g_next]);
        ++g_next;
    }
}

void StopTestPad() {
    // Detach calls SDL's joystick functions, so this has to run before SDL_Quit.
    Detach();
    g_steps.clear();
    g_next = 0;
}
