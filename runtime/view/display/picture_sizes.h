#pragma once

#include <string>

namespace cradle {

// Where the view learns a picture's own size, to fit it in its box; the
// render side, which reads the pictures, answers.
class PictureSizes {
public:
    virtual ~PictureSizes() = default;
    // The file's size in pixels; false when it cannot be read, and then the
    // picture is not drawn.
    virtual bool size_of(const std::string& file, int& w, int& h) = 0;
};

} // namespace cradle
