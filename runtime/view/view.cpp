#include "runtime/view/view.h"

#include "runtime/view/ad_geometry.h"

namespace cradle {

View::View(const SceneDescription& scene, TextMeasurer& measurer)
    : scene_(scene), measurer_(measurer), layout_(scene, measurer) {}

bool View::update(SceneGraph& graph, const AdNetwork& ads, float width, float height) {
    const float strip = banner_strip(ads);
    SlidingBars& sliding = layout_.sliding();
    if (laid_out_revision_ == graph.revision() && width == laid_out_w_ && height == laid_out_h_ &&
        strip == laid_out_strip_ && laid_out_slides_ == sliding.revision())
        return false;
    // Another screen, or a part of one shown or hidden: what slid away for
    // the page that was read comes back.
    if (shown_revision_ != graph.revision()) sliding.bring_all_back();
    shown_revision_ = graph.revision();
    layout_.update(graph, width, height, strip);
    if (layout_.slides_stale()) layout_.update(graph, width, height, strip);
    laid_out_slides_ = sliding.revision();
    // Kept while the page is not on screen: it is honoured when it comes.
    const SceneGraph::HeadingRequest& asked = graph.heading_request();
    if (asked.page != ElementHandle::none && layout_.scroll_to_heading(asked.page, asked.heading))
        graph.take_heading_request();
    laid_out_revision_ = graph.revision();
    laid_out_w_ = width;
    laid_out_h_ = height;
    laid_out_strip_ = strip;
    return true;
}

void View::rescaled() {
    layout_.forget_text();
    laid_out_revision_ = ~0ull;
}

bool View::set_text_size(int text_percent) {
    if (text_percent == text_percent_) return false;
    text_percent_ = text_percent;
    layout_.set_text_scale(static_cast<float>(text_percent) / 100);
    rescaled();
    return true;
}

bool View::descends_from(std::uint32_t e, std::uint32_t ancestor) const {
    for (std::size_t a = scene_.elements[e].parent; a != ElementDescription::no_parent;
         a = scene_.elements[a].parent) {
        if (a == ancestor) return true;
    }
    return false;
}

std::optional<PageLink> View::link_at(float x, float y) const {
    if (hit(x, y)) return std::nullopt;
    for (std::uint32_t e = 0; e < layout_.size(); ++e) {
        const Layout::Placed& placed = layout_.at(e);
        if (!placed.visible || placed.text == nullptr || placed.text->links.empty() ||
            !placed.clip.contains(x, y) || drawn_over(e, x, y))
            continue;
        for (const PageLink& link : links_of(layout_, e)) {
            if (link_rect(layout_, link).contains(x, y)) return link;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> View::drawn_over(std::uint32_t e, float x, float y) const {
    std::optional<std::uint32_t> found;
    for (std::uint32_t f = e + 1; f < layout_.size(); ++f) {
        const Layout::Placed& placed = layout_.at(f);
        const auto& fill = scene_.elements[f].style.fill;
        if (!placed.visible || !placed.clip.contains(x, y) || !fill || fill->a == 0) continue;
        if (!descends_from(f, e)) found = f;
    }
    return found;
}

std::optional<std::uint32_t> View::top_most(float x, float y, ElementKind kind) const {
    // What lies inside the element found is part of it: its fill does not
    // cover it, and a button inside a button is the outer one's. A scroll
    // view inside another takes the drag, though.
    const bool inner_one_takes_over = kind == ElementKind::scroll;
    std::optional<std::uint32_t> found;
    for (std::uint32_t e = 0; e < layout_.size(); ++e) {
        const Layout::Placed& p = layout_.at(e);
        if (!p.visible || !p.clip.contains(x, y)) continue;
        const ElementDescription& d = scene_.elements[e];
        const bool inside = found && descends_from(e, *found);
        const bool wanted =
            kind == ElementKind::button ? element_type(d.kind).hit_target : d.kind == kind;
        if (wanted && (inner_one_takes_over || !inside))
            found = e;
        else if (d.style.fill && d.style.fill->a > 0 && !inside)
            found.reset();
    }
    return found;
}

std::optional<std::uint32_t> View::hit(float x, float y) const {
    return top_most(x, y, ElementKind::button);
}

std::optional<std::uint32_t> View::scroll_at(float x, float y) const {
    return top_most(x, y, ElementKind::scroll);
}

} // namespace cradle
