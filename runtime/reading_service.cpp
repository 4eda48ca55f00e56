#include "runtime/reading_service.h"

#include <algorithm>
#include <string>

#include "runtime/text_room.h"

namespace cradle {

// One line for each change, whichever setting it was, naming both: a reader
// of the trace sees the whole look the app now draws in.
void ReadingService::set_text_size(int percent) {
    percent = std::clamp(percent, 100, 200);
    if (percent == text_size_) return;
    text_size_ = percent;
    write_reading();
}

int ReadingService::shown_text_size() {
    if (screen_width_ <= 0 || screen_height_ <= 0) return text_size_;
    return std::min(text_size_, text_room(screen_width_, screen_height_ - banner_strip(ads_)));
}

void ReadingService::set_dark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    write_reading();
}

void ReadingService::write_reading() {
    write_line(trace_, {"reading ", std::to_string(text_size_), dark_ ? " dark" : " light"});
}

} // namespace cradle
