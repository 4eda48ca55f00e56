#include "runtime/view/display/draw_field.h"

#include <algorithm>
#include <limits>

#include "runtime/view/display/draw_element.h"
#include "runtime/view/element_sizes.h"

namespace cradle {

namespace {

constexpr float caret_width = 2; // units

} // namespace

void draw_field(DisplayListWriter& out, const Layout& layout, const SceneDescription& scene,
                std::uint32_t e, const PaintState& state, TextMeasurer& measurer,
                const Palette& palette) {
    const Layout::Placed& p = layout.at(e);
    if (p.clip.w <= 0 || p.clip.h <= 0) return;
    const Style& s = scene.elements[e].style;
    out.clip_to(p.clip);
    draw_box(out, s, palette, p.rect, state.pressed && *state.pressed == e);
    if (p.text == nullptr) return;

    const bool editing = state.editing && *state.editing == e;
    const TextBlock* composed = nullptr;
    if (editing && !state.composition.empty()) {
        TextBlock block = wrap_text(state.composition, wrap_style(s),
                                    std::numeric_limits<float>::max(), measurer);
        for (PlacedRun& run : block.runs) run.underline = true;
        composed = &out.kept(std::move(block));
    }
    // The hint gives way to a composition, which is the start of the text.
    const bool hint = p.hint && composed == nullptr;
    const float typed_width = p.hint ? 0 : p.text->width;
    const float line_height = p.text->height;
    const float composed_width = composed != nullptr ? composed->width : 0;
    const float whole = typed_width + composed_width + (editing ? caret_width : 0);
    // The end of a long line, not its start, is what the reader is working on.
    const float left = p.content.x - std::max(0.0f, whole - p.content.w);
    const float top = p.content.y + std::max(0.0f, (p.content.h - line_height) / 2);

    // Only the content box: nothing is written over the edge or the padding.
    const Rect inside = intersect(p.clip, {p.content.x, p.rect.y, p.content.w, p.rect.h});
    if (inside.w <= 0 || inside.h <= 0) return;
    out.clip_to(inside);
    const Color hint_ink = palette.pick(s.hint_color);
    // Selected text, which the next typing replaces, sits on a tint of the
    // focus ring's colour.
    if (editing && state.all_selected && !p.hint) {
        Color tint = palette.focus_ring();
        tint.a = 90;
        out.fill(out.pixels({left, top, typed_width, line_height}), 0, tint);
    }
    if (hint)
        out.text(*p.text, left, top, &hint_ink);
    else if (!p.hint)
        out.text(*p.text, left, top);
    if (composed != nullptr) out.text(*composed, left + typed_width, top);
    if (editing) {
        const float x = left + typed_width + composed_width;
        out.fill(out.pixels({x, top, caret_width, line_height}), 0, palette.pick(s.color));
    }
}

} // namespace cradle
