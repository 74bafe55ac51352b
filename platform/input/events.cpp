// The event pump on SDL's event queue.
#include "platform/input/events.h"

#include <SDL.h>

#include "platform/display/display_internal.h"
#include "platform/input/game_controllers.h"
#include "platform/input/key_presses.h"
#include "platform/system/platform_options.h"
#include "platform/system/quit_request.h"

namespace {

// Events the game never reads: SDL does not even queue them, so a flood of them
// (the mouse moved over the window) cannot back up the events that matter.
constexpr Uint32 kUnreadEvents[] = {
    SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
    SDL_MOUSEWHEEL,  SDL_TEXTINPUT,       SDL_TEXTEDITING,
};
// Events taken off the queue at a time while it is drained.
constexpr int kEventBatch = 64;

bool g_takenByWindow[SDL_NUM_SCANCODES] = {};

void NoteKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    if (key.type == SDL_KEYUP) {
        g_takenByWindow[scancode] = false;
        return;
    }
    if (key.repeat != 0) {
        return;
    }
    // Only a fresh press makes the chord: an Enter already held when Alt comes down
    // stays the game's.
    if (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0) {
        g_takenByWindow[scancode] = true;
        ToggleFullScreen();
        return;
    }
    NoteKeyPress(scancode);
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            NoteCloseRequest();
            break;
        case SDL_WINDOWEVENT:
            // Focus changes need nothing here: the input layer reads the window's focus.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                NoteCloseRequest();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                PresentScreensAgain();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            NoteKey(event.key);
            break;
        case SDL_RENDER_DEVICE_RESET:
            NoteRendererReset();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenGameController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGameController(event.cdevice.which);
            break;
        default:
            break;
    }
}

}  // namespace

void IgnoreUnreadEvents() {
    for (Uint32 type : kUnreadEvents) {
        SDL_EventState(type, SDL_IGNORE);
    }
    SDL_StopTextInput();
}

bool KeyTakenByWindow(int scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES && g_takenByWindow[scancode];
}

void PumpGameEvents() {
    if (!PlatformStarted()) {
        return;
    }
    // One pump, then everything it queued: events that arrive meanwhile wait for
    // the next update instead of keeping this one going.
    SDL_PumpEvents();
    SDL_Event events[kEventBatch];
    int count = 0;
    while ((count = SDL_PeepEvents(events, kEventBatch, SDL_GETEVENT, SDL_FIRSTEVENT,
                                   SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            HandleEvent(events[i]);
        }
    }
}
