// Where a test's mouse should go to press something in a dialog under Wine, in screen
// coordinates (the X display's, as xdotool takes them): Windows itself says where the
// control is, so the test does not depend on the fonts' sizes.
//   window_point TITLE TEXT         the centre of the control of the window named TITLE
//                                   that shows TEXT (a button's label)
//   window_point TITLE --close-box  a point of that window's close box
// Prints "X Y"; exit code 1 when there is no such window or control.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct ControlSearch {
    const char* text;
    HWND found;
};

BOOL CALLBACK MatchControlText(HWND control, LPARAM search) {
    ControlSearch* wanted = reinterpret_cast<ControlSearch*>(search);
    char text[256];
    GetWindowTextA(control, text, sizeof text);
    if (std::strcmp(text, wanted->text) == 0) {
        wanted->found = control;
        return FALSE;
    }
    return TRUE;
}

int PrintPoint(LONG x, LONG y) {
    std::printf("%ld %ld\n", static_cast<long>(x), static_cast<long>(y));
    return 0;
}

// The close box answers the hit test with HTCLOSE; it sits in the caption's right end.
// Its centre is the middle of every point that answers so.
int PrintCloseBox(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    const LONG captionBottom =
        frame.top + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFIXEDFRAME);
    RECT box = {frame.right, frame.bottom, frame.left, frame.top};
    for (LONG y = frame.top; y < captionBottom; ++y) {
        for (LONG x = frame.right - 1; x > frame.right - 64 && x > frame.left; --x) {
            if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    if (box.left > box.right) {
        std::fprintf(stderr, "window_point: the window has no close box\n");
        return 1;
    }
    return PrintPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_point TITLE TEXT|--close-box\n");
        return 2;
    }
    HWND window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr) {
        std::fprintf(stderr, "window_point: no window named %s\n", argv[1]);
        return 1;
    }
    if (std::strcmp(argv[2], "--close-box") == 0) {
        return PrintCloseBox(window);
    }
    ControlSearch search{argv[2], nullptr};
    EnumChildWindows(window, MatchControlText, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::fprintf(stderr, "window_point: %s shows nothing named %s\n", argv[1], argv[2]);
        return 1;
    }
    RECT box;
    GetWindowRect(search.found, &box);
    return PrintPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}
