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
// RGBA otherwise; 8 bits a channel, the rows unfiltered and deflated at
// zlib's fastest level. For the app's screens (flat panels, text on them)
// that is four to five times quicker than libpng's adaptive filtering at its
// usual level. Filtering each row against the one above (the usual choice
// for such pictures) was measured too: on the app's screens it costs a
// fifth more instructions and makes the files a fifth larger, as the flat
// runs deflate as well unfiltered. False with `error` set when libpng fails
// or the size is not one a PNG can hold.
bool encode_png(const ArgbPixels& pixels, std::string& out, std::string& error);

} // namespace cradle
