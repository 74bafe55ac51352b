// The picture of an X window through XGetImage, as 0xRRGGBB values.
#include "tests/platform/display/x_window_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

// Opens its own connection to the display, asks for the window's size, fetches the whole window as
// one image and copies it out pixel by pixel. Any failure leaves width and height at 0 and pixels
// empty, with the reason in error, so callers test error first.
XWindowPicture TakeXWindowPicture(const std::string& window) {
    XWindowPicture picture;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        picture.error = "no X display";
        return picture;
    }
    // Parsing stops at the first character that is not a digit, so the newline a shell command
    // leaves after the id does no harm.
    const Window id = std::strtoul(window.c_str(), nullptr, 10);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, id, &attributes) != 0) {
        image =
            XGetImage(display, id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    }
    if (image == nullptr) {
        picture.error = "the window's picture could not be read";
    } else if (image->red_mask != 0xFF0000 || image->green_mask != 0xFF00 ||
               image->blue_mask != 0xFF) {
        picture.error = "not an 8-bit-per-channel RGB display";
    } else {
        picture.width = attributes.width;
        picture.height = attributes.height;
        picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                // The mask drops whatever the image holds above the 24 colour bits, so pixels
                // compare equal to plain 0xRRGGBB values.
                picture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
            }
        }
    }
    // Reached with an image on success and also when the masks were refused, so both paths free it
    // here.
    if (image != nullptr) {
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return picture;
}
