#pragma once

#include <cstdint>
#include <string>

namespace cradle {

// 32-bit pixels as words 0xAARRGGBB in the machine's byte order (SDL's
// ARGB8888 and, with the top byte unused, RGB888), rows `pitch` bytes apart.
struct ArgbPixels {
    const void* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    // True when the top byte is not alpha (RGB888): the picture is opaque
    // whatever the byte holds.
    bool opaque = false;
};

// The pixels as a PNG file's bytes in `out`: RGB when every pixel is opaque,
// RGBA otherwise; 8 bits a channel, every row filtered against the one above
// and deflated at zlib's fastest level. For the app's screens (flat panels,
// text on them) that is three to four times quicker than libpng's adaptive
// filtering at its usual level, for files about an eighth larger. False with
// `error` set when libpng fails or the size is not one a PNG can hold.
bool encode_png(const ArgbPixels& pixels, std::string& out, std::string& error);

} // namespace cradle
