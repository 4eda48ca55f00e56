#include "reading/reading_settings.h"

#include <cstdlib>

namespace cradle {

namespace {

// The offered size nearest `percent`, the smaller of two as near.
int nearest_size(int percent) {
    int best = ReadingSettings::sizes[0];
    for (int size : ReadingSettings::sizes) {
        if (std::abs(size - percent) < std::abs(best - percent)) best = size;
    }
    return best;
}

} // namespace

void ReadingSettings::larger_text() {
    const int now = platform().reading().text_size();
    for (int size : sizes) {
        if (size > now) {
            set_size(size);
            return;
        }
    }
}

void ReadingSettings::smaller_text() {
    const int now = platform().reading().text_size();
    for (auto it = std::rbegin(sizes); it != std::rend(sizes); ++it) {
        if (*it < now) {
            set_size(*it);
            return;
        }
    }
}

void ReadingSettings::light_theme() {
    platform().reading().set_dark(false);
    mark();
}

void ReadingSettings::dark_theme() {
    platform().reading().set_dark(true);
    mark();
}

void ReadingSettings::text_100() { set_size(100); }
void ReadingSettings::text_125() { set_size(125); }
void ReadingSettings::text_150() { set_size(150); }
void ReadingSettings::text_175() { set_size(175); }
void ReadingSettings::text_200() { set_size(200); }

void ReadingSettings::frame() {
    Reading& reading = platform().reading();
    if (reading.text_size() != marked_size_ || reading.dark() != marked_dark_) mark();
}

void ReadingSettings::apply(int percent, bool dark) {
    Reading& reading = platform().reading();
    reading.set_text_size(nearest_size(percent));
    reading.set_dark(dark);
    mark();
}

void ReadingSettings::set_size(int percent) {
    platform().reading().set_text_size(percent);
    mark();
}

// The marks are shown after they are hidden, so that the one left shown is
// the setting's even where two are the same element.
void ReadingSettings::mark() {
    Reading& reading = platform().reading();
    marked_size_ = reading.text_size();
    marked_dark_ = reading.dark();
    SceneObject* marks[] = {&size_100, &size_125, &size_150, &size_175, &size_200};
    SceneObject* chosen = nullptr;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        if (sizes[i] == marked_size_)
            chosen = marks[i];
        else
            marks[i]->hide();
    }
    if (chosen != nullptr) chosen->show();
    (marked_dark_ ? light_on : dark_on).hide();
    (marked_dark_ ? dark_on : light_on).show();
}

ComponentType ReadingSettings::registration() {
    return ComponentTable<ReadingSettings>("ReadingSettings")
        .frame<&ReadingSettings::frame>()
        .ref<&ReadingSettings::size_100>("size_100")
        .ref<&ReadingSettings::size_125>("size_125")
        .ref<&ReadingSettings::size_150>("size_150")
        .ref<&ReadingSettings::size_175>("size_175")
        .ref<&ReadingSettings::size_200>("size_200")
        .ref<&ReadingSettings::light_on>("light_on")
        .ref<&ReadingSettings::dark_on>("dark_on")
        .op<&ReadingSettings::larger_text>("larger_text")
        .op<&ReadingSettings::smaller_text>("smaller_text")
        .op<&ReadingSettings::light_theme>("light_theme")
        .op<&ReadingSettings::dark_theme>("dark_theme")
        .op<&ReadingSettings::text_100>("text_100")
        .op<&ReadingSettings::text_125>("text_125")
        .op<&ReadingSettings::text_150>("text_150")
        .op<&ReadingSettings::text_175>("text_175")
        .op<&ReadingSettings::text_200>("text_200");
}

} // namespace cradle
