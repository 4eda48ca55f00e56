#include "reading/reading_settings.h"

#include <charconv>
#include <cstdlib>
#include <string>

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

// What the kept file names them, and the theme's words.
constexpr std::string_view kept_size = "text-size";
constexpr std::string_view kept_theme = "theme";

} // namespace

// What the reader chose on an earlier run, unless this run was told its own
// settings (the command line), which stand. A kept value that is not one of
// the offered sizes or themes is passed over. What the reader did not
// choose follows the device's own settings (a dark mode, a larger text),
// at the nearest size offered.
void ReadingSettings::start() {
    Reading& reading = platform().reading();
    if (reading.text_size() != 100 || reading.dark()) return;
    KeptValues& kept = platform().kept();
    const Reading::SystemLook system = reading.system_look();
    int percent = nearest_size(system.text_percent);
    if (const std::optional<std::string> size = kept.get(kept_size)) {
        int read = 0;
        const char* end = size->data() + size->size();
        const auto [at, problem] = std::from_chars(size->data(), end, read);
        if (problem == std::errc{} && at == end && nearest_size(read) == read) percent = read;
    }
    const std::optional<std::string> theme = kept.get(kept_theme);
    const bool dark = theme ? *theme == "dark" : system.dark;
    if (percent != 100 || dark) apply(percent, dark);
}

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
    keep();
}

void ReadingSettings::open() { layer.show(); }

void ReadingSettings::close() { layer.hide(); }

void ReadingSettings::dark_theme() {
    platform().reading().set_dark(true);
    mark();
    keep();
}

void ReadingSettings::text_100() { set_size(100); }
void ReadingSettings::text_125() { set_size(125); }
void ReadingSettings::text_150() { set_size(150); }
void ReadingSettings::text_175() { set_size(175); }
void ReadingSettings::text_200() { set_size(200); }

void ReadingSettings::frame() {
    Reading& reading = platform().reading();
    if (reading.text_size() != marked_size_ || reading.dark() != marked_dark_) mark();
    const int shown = reading.shown_text_size();
    const int room = shown < reading.text_size() ? shown : 0;
    const int chosen = room == 0 ? 0 : reading.text_size();
    if (room == noted_room_ && chosen == noted_choice_) return;
    noted_room_ = room;
    noted_choice_ = chosen;
    if (room == 0) {
        room_note.hide();
        return;
    }
    room_note.set_text("This window has room for text up to " + std::to_string(room) +
                       "%, so it is drawn at that size. Your choice, " + std::to_string(chosen) +
                       "%, comes back in a larger window.");
    room_note.show();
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
    keep();
}

// A choice the reader makes is kept on the device; what the device's own
// settings ask for needs no keeping, so choosing it again removes what was
// kept (and with no such settings, that is the app's own size and theme).
void ReadingSettings::keep() {
    Reading& reading = platform().reading();
    KeptValues& kept = platform().kept();
    const Reading::SystemLook system = reading.system_look();
    const int percent = reading.text_size();
    const std::optional<std::string> size = kept.get(kept_size);
    if (percent == nearest_size(system.text_percent)) {
        if (size) kept.erase(kept_size);
    } else if (size != std::to_string(percent)) {
        kept.set(kept_size, std::to_string(percent));
    }
    const std::optional<std::string> theme = kept.get(kept_theme);
    const std::string chosen = reading.dark() ? "dark" : "light";
    if (reading.dark() == system.dark) {
        if (theme) kept.erase(kept_theme);
    } else if (theme != chosen) {
        kept.set(kept_theme, chosen);
    }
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
        .start<&ReadingSettings::start>()
        .frame<&ReadingSettings::frame>()
        .ref<&ReadingSettings::size_100>("size_100")
        .ref<&ReadingSettings::size_125>("size_125")
        .ref<&ReadingSettings::size_150>("size_150")
        .ref<&ReadingSettings::size_175>("size_175")
        .ref<&ReadingSettings::size_200>("size_200")
        .ref<&ReadingSettings::light_on>("light_on")
        .ref<&ReadingSettings::dark_on>("dark_on")
        .ref<&ReadingSettings::room_note>("room_note")
        .ref<&ReadingSettings::layer>("layer")
        .op<&ReadingSettings::open>("open")
        .op<&ReadingSettings::close>("close")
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
