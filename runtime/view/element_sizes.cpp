#include "runtime/view/element_sizes.h"

#include <algorithm>
#include <limits>

namespace cradle {

namespace {

Rect inset(Rect r, const Edges& e) {
    return {r.x + e.left, r.y + e.top, std::max(0.0f, r.w - e.left - e.right),
            std::max(0.0f, r.h - e.top - e.bottom)};
}

// A picture with no size of its own is a square this big.
constexpr float picture_side = 48;

} // namespace

WrapStyle wrap_style(const Style& s) {
    return {FontFace{s.font_size, s.weight, s.italic}, s.color, s.align, s.line_height};
}

float capped(float w, const Style& s) {
    if (s.max_width) w = std::min(w, *s.max_width);
    return std::max(w, s.min_width);
}

Rect content_box(Rect r, const Style& s) {
    Rect box = inset(r, s.padding);
    if (s.max_content_width && box.w > *s.max_content_width) {
        box.x += (box.w - *s.max_content_width) / 2;
        box.w = *s.max_content_width;
    }
    return box;
}

ElementSizes::ElementSizes(const SceneDescription& scene, TextMeasurer& measurer)
    : scene_(scene), measurer_(measurer), texts_(scene.elements.size()),
      heights_(scene.elements.size()), natural_widths_(scene.elements.size(), -1) {}

void ElementSizes::begin(const SceneGraph& graph) {
    graph_ = &graph;
    for (auto& measured : heights_) measured.clear();
    std::fill(natural_widths_.begin(), natural_widths_.end(), -1.0f);
    // A page that is off screen gives its lines back: pages are long, and
    // one read again is wrapped from the words the measurer has kept.
    for (std::uint32_t e = 0; e < texts_.size(); ++e) {
        if (scene_.elements[e].kind == ElementKind::richtext && !texts_[e].block.runs.empty() &&
            !graph.is_active({e}))
            texts_[e] = CachedText{};
    }
}

void ElementSizes::forget_text() {
    for (CachedText& t : texts_) t.width = -1;
    for (auto& measured : heights_) measured.clear();
    std::fill(natural_widths_.begin(), natural_widths_.end(), -1.0f);
}

void ElementSizes::set_text_scale(float factor) {
    if (factor == text_scale_) return;
    text_scale_ = factor;
    forget_text();
}

// The face grows and the line height with it, since it is the face's own
// times the style's factor; a page's headings, list indents and quote bars
// are measured from its body's size, so the whole page grows by the factor.
WrapStyle ElementSizes::wrap_style(const Style& s) const {
    return {FontFace{s.font_size * text_scale_, s.weight, s.italic}, s.color, s.align,
            s.line_height};
}

std::vector<std::uint32_t> ElementSizes::shown_children(std::uint32_t e) const {
    std::vector<std::uint32_t> kids;
    for (std::size_t c : scene_.elements[e].children) {
        if (shown(static_cast<std::uint32_t>(c))) kids.push_back(static_cast<std::uint32_t>(c));
    }
    return kids;
}

const TextBlock* ElementSizes::text_block(std::uint32_t e, float width) {
    const ElementDescription& d = scene_.elements[e];
    const bool page = d.kind == ElementKind::richtext;
    if (d.kind != ElementKind::text && d.kind != ElementKind::button &&
        d.kind != ElementKind::field && !page)
        return nullptr;
    CachedText& cached = texts_[e];
    const std::uint64_t version = graph_->text_version({e});
    // A page is wrapped again when its placeholders' words change.
    const std::uint64_t fills = page ? graph_->placeholder_words().version() : 0;
    if (cached.width != width || cached.version != version || cached.words != fills) {
        WrapStyle style = wrap_style(d.style);
        if (page) {
            // A word wider than the page's column (a long heading's, at a
            // large text size) breaks where it may take a hyphen.
            style.hyphenate = true;
            const PageContent* changed = graph_->changed_page({e});
            cached.block = lay_out_document((changed ? *changed : d.content).document(), style,
                                            width, measurer_, &graph_->placeholder_words());
        } else if (d.kind == ElementKind::field) {
            // One line however long: the field shows the end of it.
            cached.block = wrap_text(words(e), style, std::numeric_limits<float>::max(), measurer_);
        } else {
            cached.block = wrap_label(words(e), style, width, d.style.one_line);
        }
        cached.width = width;
        cached.version = version;
        cached.words = fills;
        ++text_layouts_;
    }
    return &cached.block;
}

namespace {

std::size_t line_count(const TextBlock& block) {
    std::size_t lines = 0;
    float last_y = -1;
    for (const PlacedRun& run : block.runs) {
        if (lines == 0 || run.y != last_y) ++lines;
        last_y = run.y;
    }
    return lines;
}

} // namespace

TextBlock ElementSizes::wrap_label(const std::string& text, WrapStyle style, float width,
                                   bool one_line) {
    style.hyphenate = true;
    TextBlock block = wrap_text(text, style, width, measurer_);
    // A word with no hyphenation point is still wider than the box at the
    // size the reader chose, or a one-line label takes more: the label is
    // drawn a step smaller at a time, down to the scene's own size, rather
    // than cut inside the word.
    const float own_size = style.face.size / text_scale_;
    const float full_size = style.face.size;
    for (int step = 1; block.cut_words || (one_line && line_count(block) > 1); ++step) {
        const float size = full_size * (1 - 0.05f * static_cast<float>(step));
        if (size < own_size) break;
        style.face.size = size;
        block = wrap_text(text, style, width, measurer_);
    }
    return block;
}

const std::string& ElementSizes::words(std::uint32_t e) const {
    const ElementDescription& d = scene_.elements[e];
    const std::string* changed = graph_->changed_text({e});
    // An empty field shows its hint.
    if (changed == nullptr || (changed->empty() && d.kind == ElementKind::field)) return d.text;
    return *changed;
}

bool ElementSizes::showing_hint(std::uint32_t e) const {
    if (scene_.elements[e].kind != ElementKind::field) return false;
    const std::string* typed = graph_->changed_text({e});
    return typed == nullptr || typed->empty();
}

float ElementSizes::height(std::uint32_t e, float width) {
    for (const auto& [w, h] : heights_[e]) {
        if (w == width) return h;
    }
    const float h = measure_height(e, width);
    heights_[e].emplace_back(width, h);
    return h;
}

float ElementSizes::natural_width(std::uint32_t e) {
    if (natural_widths_[e] < 0) natural_widths_[e] = measure_width(e);
    return natural_widths_[e];
}

// As with heights, a fixed width is the least a text or a button takes: at
// a larger text size its label is not broken inside a word where one line
// of it fits in the room there is.
float ElementSizes::width_in(std::uint32_t e, float room) {
    const Style& s = style(e);
    float w = room;
    if (s.width.kind == Length::Kind::fixed) w = s.width.units;
    if (s.width.kind == Length::Kind::fixed && text_scale_ > 1 &&
        (element(e).kind == ElementKind::text || element(e).kind == ElementKind::button))
        w = std::max(w, natural_width(e));
    if (element(e).width_of != ElementDescription::no_parent) w = std::max(w, natural_width(e));
    if (s.width.kind == Length::Kind::content) w = natural_width(e);
    return std::min(capped(w, s), room);
}

// A fixed height is the least an element takes, not the most: the scene's
// heights are made for its text at its own size (a pill of 48, a bar of
// 64), and at a larger text size what holds text grows to hold it rather
// than cut it off. Scaling the heights by the text's factor instead would
// grow what holds no text too, and make a bar twice as tall where its one
// line of text needs far less. A picture's height is its own.
float ElementSizes::measure_height(std::uint32_t e, float width) {
    const ElementDescription& d = scene_.elements[e];
    const Style& s = d.style;
    if (s.height.kind != Length::Kind::fixed) return content_height(e, width);
    const float fixed = std::max(s.height.units, s.min_height);
    // At the scene's own text size a fixed height is what it says, and a
    // scroll view's is its viewport whatever it holds.
    if (text_scale_ == 1 || d.kind == ElementKind::image || d.kind == ElementKind::scroll)
        return fixed;
    return std::max(fixed, content_height(e, width));
}

float ElementSizes::content_height(std::uint32_t e, float width) {
    const ElementDescription& d = scene_.elements[e];
    const Style& s = d.style;
    const float inner_w = content_box({0, 0, width, 0}, s).w;
    float h = 0;
    // A button with no words of its own is as tall as what it holds.
    const bool holder = d.kind == ElementKind::button && words(e).empty() && !d.children.empty();
    if (holder) {
        const std::vector<std::uint32_t> kids = shown_children(e);
        h = arrangement_for(d).height({s, kids, *this}, inner_w);
    } else if (const TextBlock* text = text_block(e, inner_w)) {
        h = text->height;
        // A button's icon sits above its label.
        if (d.kind == ElementKind::button && !s.icon.empty())
            h += button_icon_size + button_icon_gap;
    } else if (d.kind == ElementKind::image) {
        h = s.width.kind == Length::Kind::fixed ? s.width.units : picture_side;
    } else {
        const std::vector<std::uint32_t> kids = shown_children(e);
        h = arrangement_for(d).height({s, kids, *this}, inner_w);
    }
    return std::max(h + s.padding.top + s.padding.bottom, s.min_height);
}

float ElementSizes::measure_width(std::uint32_t e) {
    const ElementDescription& d = scene_.elements[e];
    const Style& s = d.style;
    float w = 0;
    if (s.width.kind == Length::Kind::fixed &&
        (text_scale_ == 1 || d.kind == ElementKind::image || d.kind == ElementKind::panel ||
         d.kind == ElementKind::scroll)) {
        w = s.width.units;
    } else if (d.kind == ElementKind::text || d.kind == ElementKind::button ||
               d.kind == ElementKind::field) {
        // As wide as the wrapper makes it on one line: it measures word by
        // word, which can come out wider than the whole string measured at
        // once, and then a label given exactly the latter would wrap.
        const float unbounded = std::numeric_limits<float>::max();
        w = wrap_text(words(e), wrap_style(s), unbounded, measurer_).width + s.padding.left +
            s.padding.right;
        if (s.width.kind == Length::Kind::fixed) w = std::max(w, s.width.units);
    } else if (d.kind == ElementKind::image) {
        w = s.height.kind == Length::Kind::fixed ? s.height.units : picture_side;
    } else {
        const std::vector<std::uint32_t> kids = shown_children(e);
        w = arrangement_for(d).width({s, kids, *this});
        if (s.max_content_width) w = std::min(w, *s.max_content_width);
        w += s.padding.left + s.padding.right;
    }
    if (d.width_of != ElementDescription::no_parent)
        w = std::max(w, natural_width(static_cast<std::uint32_t>(d.width_of)) + s.padding.left +
                            s.padding.right);
    return capped(w, s);
}

} // namespace cradle
