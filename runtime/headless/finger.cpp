#include "runtime/headless/finger.h"

#include <algorithm>

#include "runtime/semantics/describe_screen.h"
#include "runtime/semantics/reader_actions.h"
#include "runtime/view/input/reveal.h"

namespace cradle {

namespace {

// A press lasts this long and the next comes this much later: far apart, so
// no two read as one gesture.
constexpr std::uint32_t press_ms = 100;
constexpr std::uint32_t between_presses_ms = 1000;
constexpr std::uint32_t frame_ms = 16;

} // namespace

Finger::Finger(Runtime& runtime, TextMeasurer& measurer, ScreenSize screen)
    : runtime_(runtime), screen_(runtime, measurer) {
    screen_.set_size(static_cast<float>(screen.width), static_cast<float>(screen.height));
}

void Finger::press_key(FocusKey key) {
    // Laid out as the window's next frame would be.
    screen_.lay_out();
    now_ += between_presses_ms;
    InputEvent event{InputEvent::Kind::key};
    event.key = key;
    screen_.apply(event, now_);
}

void Finger::press(ElementHandle control) {
    // Not on screen, there is nowhere to put the finger; the runtime notes
    // it as it does a tap.
    if (!runtime_.graph().is_active(control)) {
        runtime_.tap(control);
        return;
    }
    screen_.lay_out();
    const View& view = screen_.view();
    Layout& layout = screen_.view().layout();
    // A person scrolls a control into view before putting a finger on it.
    reveal(layout, runtime_.description(), control.index, layout.at(control.index).rect);
    const Rect& rect = layout.at(control.index).rect;
    const float x = rect.x + rect.w / 2;
    const float y = rect.y + rect.h / 2;
    // Under an interstitial the pointer handling decides alone (its close
    // button, or the runtime's `covered` note).
    if (!runtime_.ads().covering() && view.hit(x, y) != control.index) {
        const ElementHandle over = cover(control, x, y);
        const std::string why =
            over.is_none() ? " out-of-view" : " covered-by " + runtime_.graph().at(over).id;
        write_line(runtime_.trace(), {"note tap-ignored ", runtime_.graph().at(control).id, why});
    }
    now_ += between_presses_ms;
    screen_.apply({InputEvent::Kind::down, x, y}, now_);
    screen_.apply({InputEvent::Kind::up, x, y}, now_ + press_ms);
}

void Finger::activate(std::string_view target) {
    screen_.lay_out();
    const SemanticsTree tree = describe_screen(screen_);
    const ElementHandle element = runtime_.graph().find(target);
    int node = element.is_none() ? -1 : tree.find_element(element.index);
    if (node < 0) node = tree.find_named(target);
    now_ += between_presses_ms;
    if (node < 0 ||
        !act_on(screen_, tree.nodes[static_cast<std::size_t>(node)], action_activate, now_))
        write_line(runtime_.trace(), {"note activate-ignored ", std::string(target)});
}

void Finger::drag(ElementHandle view, float units) {
    // A long way is several strokes, each within the view, as a thumb makes.
    float left = units;
    while (left != 0 && runtime_.graph().is_active(view)) {
        screen_.lay_out();
        const Rect clip = screen_.view().layout().at(view.index).clip;
        const float most = clip.h * 0.6f;
        if (most < 1) return;
        const float stroke = std::clamp(left, -most, most);
        const Layout::ScrollState* state = screen_.view().layout().scroll_state(view.index);
        const float before = state != nullptr ? state->offset : 0;
        drag_once(clip, stroke);
        left -= stroke;
        // At the page's end more strokes move nothing: a long drag stops there.
        state = screen_.view().layout().scroll_state(view.index);
        if (state == nullptr || state->offset == before) return;
    }
}

void Finger::drag_once(Rect clip, float units) {
    const float x = clip.x + clip.w / 2;
    // From below the centre for a drag up, above it for one down.
    const float y0 = clip.y + clip.h / 2 + units / 2;
    now_ += between_presses_ms;
    screen_.apply({InputEvent::Kind::down, x, y0}, now_);
    constexpr int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        now_ += frame_ms;
        const float y = y0 - units * static_cast<float>(i) / steps;
        screen_.apply({InputEvent::Kind::move, x, y}, now_);
        screen_.tick(now_);
        screen_.lay_out();
    }
    // Held still before it lifts, so it carries nothing on.
    now_ += 300;
    screen_.apply({InputEvent::Kind::move, x, y0 - units}, now_);
    screen_.apply({InputEvent::Kind::up, x, y0 - units}, now_);
    for (int i = 0; i < 1000 && screen_.next_wake(now_) >= 0; ++i) {
        now_ += frame_ms;
        screen_.tick(now_);
        screen_.lay_out();
    }
}

ElementHandle Finger::cover(ElementHandle control, float x, float y) const {
    const View& view = screen_.view();
    if (const auto reached = view.hit(x, y)) return {*reached};
    // Nothing is reached: what is drawn over the control there keeps the
    // press from it.
    if (const auto over = view.drawn_over(control.index, x, y)) return {*over};
    return {};
}

} // namespace cradle
