#include "runtime/view/input/keyboard_focus.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runtime/view/input/reveal.h"
#include "runtime/view/reading_order.h"

namespace cradle {

namespace {

std::optional<std::uint32_t> nearest_view(const SceneDescription& scene, std::uint32_t e) {
    const std::vector<std::uint32_t> views = scroll_views_holding(scene, e);
    if (views.empty()) return std::nullopt;
    return views.front();
}

bool is_control(const SceneDescription& scene, std::uint32_t e) {
    return element_type(scene.elements[e].kind).focusable;
}

// Starts at the parent, so a button does not count as inside itself.
bool inside_button(const SceneDescription& scene, std::uint32_t e) {
    for (std::size_t a = scene.elements[e].parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (scene.elements[a].kind == ElementKind::button) return true;
    }
    return false;
}

// Whether `e` lies in an element that slides away, and that one's group is
// on its way out or gone: it is out of the window only until it comes back.
bool slid_away(const Layout& layout, const SceneDescription& scene, std::uint32_t e) {
    const SlidingBars& bars = layout.sliding();
    for (std::size_t a = e; a != ElementDescription::no_parent; a = scene.elements[a].parent) {
        const std::size_t g = bars.group_of(static_cast<std::uint32_t>(a));
        if (g != SlidingBars::none) return bars.away(g) > 0;
    }
    return false;
}

// The nearest panel around `e` tagged `keeps_focus`, which keeps the focus
// among its own controls when the focused one goes.
std::optional<std::uint32_t> focus_keeper(const SceneDescription& scene, std::uint32_t e) {
    for (std::size_t a = scene.elements[e].parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        const std::vector<std::string>& tags = scene.elements[a].tags;
        if (std::find(tags.begin(), tags.end(), "keeps_focus") != tags.end())
            return static_cast<std::uint32_t>(a);
    }
    return std::nullopt;
}

bool holds(const SceneDescription& scene, std::uint32_t outer, std::uint32_t e) {
    for (std::size_t a = scene.elements[e].parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (a == outer) return true;
    }
    return false;
}

} // namespace

bool KeyboardFocus::reachable(std::uint32_t control) {
    const SceneDescription& scene = runtime_.description();
    if (control >= layout_.size() || !is_control(scene, control)) return false;
    const Layout::Placed& placed = layout_.at(control);
    if (!placed.visible || placed.rect.w <= 0 || placed.rect.h <= 0 ||
        inside_button(scene, control))
        return false;
    // Moving onto it brings its bar back, where a tap reaches it.
    if (slid_away(layout_, scene, control)) return true;
    // Scroll it in, ask the layout's hit test, and put the views back.
    std::vector<std::pair<std::uint32_t, float>> offsets;
    for (std::uint32_t view : scroll_views_holding(scene, control)) {
        if (const Layout::ScrollState* state = layout_.scroll_state(view))
            offsets.emplace_back(view, state->offset);
    }
    const bool moved = reveal(layout_, scene, control, placed.rect);
    const Rect rect = layout_.at(control).rect;
    const Rect clip = layout_.at(control).clip;
    float x = rect.x + rect.w / 2, y = rect.y + rect.h / 2;
    if (!clip.contains(x, y)) {
        x = clip.x + clip.w / 2;
        y = clip.y + clip.h / 2;
    }
    const bool reached = clip.w > 0 && clip.h > 0 && view_.hit(x, y) == control;
    if (moved) {
        // Nearest first, as they were moved: the outer view moves everything
        // inside it last.
        for (const auto& [view, offset] : offsets) {
            if (Layout::ScrollState* state = layout_.scroll_state(view))
                layout_.scroll_by(view, offset - state->offset);
        }
    }
    return reached;
}

void KeyboardFocus::order_in(std::optional<std::uint32_t> view,
                             const std::vector<std::uint32_t>& controls,
                             std::vector<std::uint32_t>& out) const {
    const SceneDescription& scene = runtime_.description();
    // What sits directly in this view: its controls, and the nested views
    // that hold any, each by its rect.
    std::vector<std::pair<std::uint32_t, Rect>> items;
    for (std::uint32_t c : controls) {
        // From the outermost view down to the control.
        const std::vector<std::uint32_t> views = scroll_views_holding(scene, c);
        // For a control 9 in view 5 in view 2 the chain is 2, 5, 9. Ordering the screen takes 2,
        // ordering view 2 takes 5, and ordering view 5 takes 9.
        std::vector<std::uint32_t> chain(views.rbegin(), views.rend());
        chain.push_back(c);
        std::size_t next = 0;
        if (view) {
            const auto it = std::find(chain.begin(), chain.end(), *view);
            if (it == chain.end()) continue;
            next = static_cast<std::size_t>(it - chain.begin()) + 1;
        }
        // Always in range: the view found is a scroll element and the chain ends in a button or
        // field, so something follows it.
        const std::uint32_t item = chain[next];
        // Several controls in one nested view would each add that view; it is kept once, or its
        // controls would be listed again.
        if (std::none_of(items.begin(), items.end(),
                         [&](const auto& it) { return it.first == item; }))
            items.emplace_back(item, layout_.at(item).rect);
    }
    reading_order(items);
    for (const auto& [item, rect] : items) {
        // Each call goes one view deeper, so the recursion ends at views that hold controls
        // directly.
        if (scene.elements[item].kind == ElementKind::scroll)
            order_in(item, controls, out);
        else
            out.push_back(item);
    }
}

bool KeyboardFocus::links_reachable(std::uint32_t page) const {
    const SceneDescription& scene = runtime_.description();
    if (page >= layout_.size() || links_of(layout_, page).empty()) return false;
    const Layout::Placed& p = layout_.at(page);
    Rect seen = intersect(p.rect, p.clip);
    // Scrolled out of its view: what covers the view covers it.
    for (std::size_t a = scene.elements[page].parent;
         (seen.w <= 0 || seen.h <= 0) && a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (scene.elements[a].kind != ElementKind::scroll) continue;
        const Layout::Placed& view = layout_.at(static_cast<std::uint32_t>(a));
        seen = intersect(view.rect, view.clip);
    }
    if (seen.w <= 0 || seen.h <= 0) return false;
    return !view_.drawn_over(page, seen.x + seen.w / 2, seen.y + seen.h / 2);
}

std::vector<KeyboardFocus::Stop> KeyboardFocus::stops() {
    std::vector<Stop> out;
    if (runtime_.ads().covering()) return out;
    std::vector<std::uint32_t> places;
    for (std::uint32_t e = 0; e < layout_.size(); ++e) {
        if (is_control(runtime_.description(), e) ? reachable(e) : links_reachable(e))
            places.push_back(e);
    }
    std::vector<std::uint32_t> ordered;
    order_in(std::nullopt, places, ordered);
    for (std::uint32_t e : ordered) {
        if (is_control(runtime_.description(), e)) {
            out.push_back({e, std::nullopt});
            continue;
        }
        for (const PageLink& link : links_of(layout_, e)) out.push_back({e, link.index});
    }
    return out;
}

std::optional<PageLink> KeyboardFocus::focused_link() const {
    if (!focused_ || !link_) return std::nullopt;
    return PageLink{*focused_, *link_};
}

std::vector<std::uint32_t> KeyboardFocus::order() {
    std::vector<std::uint32_t> controls;
    if (runtime_.ads().covering()) return controls;
    for (std::uint32_t e = 0; e < layout_.size(); ++e) {
        if (is_control(runtime_.description(), e) && reachable(e)) controls.push_back(e);
    }
    std::vector<std::uint32_t> out;
    order_in(std::nullopt, controls, out);
    return out;
}

void KeyboardFocus::move_to(PageLink link) {
    focus(link.page, link.index);
    if (entry_ != nullptr) entry_->end();
    const Rect rect = link_rect(layout_, link);
    reveal(layout_, runtime_.description(), link.page, rect, focus_ring_gap + focus_ring_width);
}

void KeyboardFocus::move_to(Stop stop) {
    if (stop.link)
        move_to(PageLink{stop.element, *stop.link});
    else
        move_to(stop.element);
}

void KeyboardFocus::move_to(std::uint32_t control) {
    focus(control);
    // A control on a bar that slid away: the bar comes back with it in it.
    layout_.sliding().bring_back(control);
    if (entry_ != nullptr) {
        if (runtime_.description().elements[control].kind == ElementKind::field)
            entry_->tap(control);
        else
            entry_->end();
    }
    // With room for the ring.
    reveal(layout_, runtime_.description(), control, layout_.at(control).rect,
           focus_ring_gap + focus_ring_width);
}

void KeyboardFocus::focus(std::optional<std::uint32_t> control, std::optional<std::size_t> link) {
    if (!control) link.reset();
    if (control == focused_ && link == link_) return;
    focused_ = control;
    link_ = link;
    TraceSink& trace = runtime_.trace();
    if (!trace.enabled()) return;
    std::string line = "focus " + (control ? runtime_.graph().at({*control}).id : "none");
    if (link) line += " link " + std::to_string(*link + 1);
    trace.line(line);
}

std::optional<std::uint32_t> KeyboardFocus::view_for_keys() const {
    if (focused_) {
        if (const auto view = nearest_view(runtime_.description(), *focused_)) return view;
    }
    return view_.scroll_at(layout_.width() / 2, layout_.height() / 2);
}

bool KeyboardFocus::ad_close_key(FocusKey key, bool& changed) {
    const AdNetwork& ads = runtime_.ads();
    if (!ads.covering() || !ads.paints_its_ads()) return false;
    changed = false;
    if (key == FocusKey::next || key == FocusKey::previous) {
        // The one control there is: Tab lands on it and stays.
        changed = !ad_close_focused_;
        ad_close_focused_ = true;
        if (changed && runtime_.trace().enabled()) runtime_.trace().line("focus ad-close");
    } else if (key == FocusKey::activate && ad_close_focused_) {
        ad_close_focused_ = false;
        changed = runtime_.ads().close();
    }
    return true;
}

bool KeyboardFocus::key(FocusKey key, std::uint32_t now) {
    if (bool changed = false; ad_close_key(key, changed)) return changed;
    ad_close_focused_ = false;
    switch (key) {
    case FocusKey::next:
    case FocusKey::previous: {
        const std::vector<Stop> controls = stops();
        if (controls.empty()) {
            const bool had = focused_.has_value();
            focus(std::nullopt);
            if (entry_ != nullptr) entry_->end();
            return had;
        }
        // From the field being typed into, if a tap put the focus there.
        std::optional<Stop> from;
        if (focused_)
            from = Stop{*focused_, link_};
        else if (entry_ != nullptr && entry_->focused())
            from = Stop{*entry_->focused(), std::nullopt};
        const auto at = from ? std::find(controls.begin(), controls.end(), *from) : controls.end();
        const std::size_t n = controls.size();
        std::size_t i = 0;
        if (at == controls.end())
            i = key == FocusKey::next ? 0 : n - 1;
        else
            i = (static_cast<std::size_t>(at - controls.begin()) +
                 (key == FocusKey::next ? 1 : n - 1)) %
                n;
        move_to(controls[i]);
        return true;
    }
    case FocusKey::activate:
        if (entry_ != nullptr && entry_->focused()) return entry_->end();
        if (!focused_) return false;
        if (link_) return pointer_.follow({*focused_, *link_});
        pointer_.tap(*focused_);
        return true;
    default: break;
    }
    if (runtime_.ads().covering()) return false;
    const auto view = view_for_keys();
    if (!view) return false;
    const Layout::ScrollState* state = layout_.scroll_state(*view);
    if (state == nullptr) return false;
    const float page = std::max(line_step, state->viewport_height - line_step);
    float dy = 0;
    switch (key) {
    case FocusKey::line_up: dy = -line_step; break;
    case FocusKey::line_down: dy = line_step; break;
    case FocusKey::page_up: dy = -page; break;
    case FocusKey::page_down: dy = page; break;
    case FocusKey::top: dy = -state->offset; break;
    case FocusKey::bottom: dy = state->max_offset() - state->offset; break;
    default: break;
    }
    return pointer_.scroll(*view, dy, now);
}

bool KeyboardFocus::pointer_down() {
    const bool had = focused_.has_value();
    focus(std::nullopt);
    return had;
}

bool KeyboardFocus::laid_out() {
    // The interstitial closed some other way: its close has no focus left.
    if (!runtime_.ads().covering()) ad_close_focused_ = false;
    // Under an interstitial nothing is reachable, but the screen beneath is
    // as it was: the focus waits for it.
    if (!focused_ || runtime_.ads().covering()) return false;
    if (link_ ? link_mark(layout_, {*focused_, *link_}) != nullptr && links_reachable(*focused_)
              : reachable(*focused_))
        return false;
    // A card whose part the reader was in closed keeps them in the card,
    // on its first control, rather than back at the top of the screen.
    const SceneDescription& scene = runtime_.description();
    if (const std::optional<std::uint32_t> keeper = focus_keeper(scene, *focused_)) {
        for (std::uint32_t control : order()) {
            if (holds(scene, *keeper, control)) {
                move_to(control);
                return true;
            }
        }
    }
    focus(std::nullopt);
    return true;
}

} // namespace cradle
