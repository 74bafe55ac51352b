// The title screen: the title picture, shown once, until Enter is pressed and let go.
#include "game/shell/shell.h"
#include "platform/system/clock.h"
#include "platform/system/quit_request.h"

int32_t TitleState() {
    Surface* back = g_Screen->GetBack();
    Surface* picture = new Surface;
    picture->LoadBmp("media/scr0.bmp", back->GetFormat());
    picture->DrawOpaque(back, 0, 0);
    g_Screen->Flip();
    // Holding Enter does nothing; the attract screen starts when it is let go. A quit
    // request ends the wait and the game. Nothing is drawn meanwhile, so each look at
    // the keyboard is followed by a short rest instead of a busy spin.
    while (g_Input.GetKeyState(kKeyEnter) != kStateReleased && !QuitRequested()) {
        g_Input.Update();
        RestBetweenPolls();
    }
    delete picture;
    return QuitRequested() ? STATE_SHUTDOWN : STATE_ATTRACT;
}
