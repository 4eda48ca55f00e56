#include "runtime/screen/screen.h"

#include "runtime/view/display/draw_scene.h"

namespace cradle {

Screen::Screen(Runtime& runtime, TextMeasurer& measurer)
    : runtime_(runtime), view_(runtime.description(), measurer), entry_(runtime),
      input_(runtime, view_, &entry_), focus_(runtime, view_, input_, &entry_) {}

bool Screen::apply(const InputEvent& e, std::uint32_t now) {
    using Kind = InputEvent::Kind;
    lifecycle_.note(e);
    switch (e.kind) {
    case Kind::down: {
        const bool ring = focus_.pointer_down();
        return input_.down(e.pointer, e.x, e.y, now) || ring;
    }
    case Kind::move: return input_.move(e.pointer, e.x, e.y, now);
    case Kind::up: return input_.up(e.pointer, e.x, e.y, now);
    case Kind::wheel: return input_.wheel(e.x, e.y, e.notches, now);
    case Kind::key: return focus_.key(e.key, now);
    case Kind::text: return entry_.commit(e.text);
    case Kind::composition: return entry_.compose(e.text);
    case Kind::backspace: return entry_.backspace();
    // An empty clipboard leaves a composition as it is.
    case Kind::paste: return entry_.focused() && !e.text.empty() && entry_.paste(e.text);
    case Kind::select_all: return entry_.select_all();
    case Kind::back: runtime_.press_back(); return true;
    case Kind::background:
        input_.cancel(); // its fingers' ups may never come
        return false;
    // What is on screen stays as it is; the driver makes again what it
    // dropped at the next frame.
    case Kind::close:
    case Kind::low_memory:
    case Kind::none: return false;
    case Kind::redraw:
    case Kind::device_reset:
    case Kind::foreground: return true;
    }
    return false;
}

void Screen::set_size(float width, float height) {
    width_ = width;
    height_ = height;
    runtime_.set_screen(width, height);
}

void Screen::lay_out() {
    // The view keeps the text size it last laid out with, to know when the
    // text must be wrapped again, and the screen the palette it drew with;
    // the runtime's settings are the reader's.
    view_.set_text_size(runtime_.reading().shown_text_size());
    if (runtime_.reading().dark() != dark_) {
        dark_ = runtime_.reading().dark();
        palette_ = Palette(runtime_.description(), dark_);
    }
    view_.update(runtime_.graph(), runtime_.ads(), width_, height_);
    // What a tap opened comes into view first, then the focus is checked
    // against where things are now.
    input_.laid_out();
    focus_.laid_out();
    entry_.laid_out();
    // A component's ask, once what it shows is laid out: a control not in
    // reach (hidden, covered) is left alone.
    const std::uint32_t asked = runtime_.graph().take_focus_request();
    if (asked != ElementHandle::none && focus_.reachable(asked)) focus_.move_to(asked);
}

bool Screen::reading_changed() const {
    return runtime_.reading().shown_text_size() != view_.text_percent() ||
           runtime_.reading().dark() != dark_;
}

void Screen::draw(float scale, PictureSizes& pictures, DisplayList& out, std::uint32_t now) const {
    PaintState state;
    state.pressed = input_.pressed();
    state.focused = focus_.focused();
    if (const auto link = focus_.focused_link())
        state.focused_part = link_rect(view_.layout(), *link);
    state.ad_close_focused = focus_.ad_close_focused();
    state.editing = entry_.focused();
    state.composition = entry_.composition();
    state.all_selected = entry_.all_selected();
    if (const auto bar = input_.scrolling(now)) state.scrolling.insert(*bar);
    draw_scene(view_.layout(), view_.scene(), runtime_.ads(), state, scale, pictures,
               view_.measurer(), out, palette_);
}

std::optional<Rect> Screen::editing_place() const {
    const auto field = entry_.focused();
    if (!field || *field >= view_.layout().size()) return std::nullopt;
    return view_.layout().at(*field).rect;
}

} // namespace cradle
