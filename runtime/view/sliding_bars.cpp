#include "runtime/view/sliding_bars.h"

#include <algorithm>

namespace cradle {

SlidingBars::SlidingBars(const SceneDescription& scene)
    : scene_(scene), group_of_(scene.elements.size(), none) {
    for (std::size_t e = 0; e < scene.elements.size(); ++e) {
        const std::size_t named = scene.elements[e].slides_away;
        if (named == ElementDescription::no_parent) continue;
        auto it = std::find_if(groups_.begin(), groups_.end(),
                               [&](const Group& g) { return g.named == named; });
        if (it == groups_.end()) it = groups_.insert(groups_.end(), Group{named});
        group_of_[e] = static_cast<std::size_t>(it - groups_.begin());
    }
}

std::size_t SlidingBars::group_of(std::uint32_t e) const {
    return e < group_of_.size() ? group_of_[e] : none;
}

void SlidingBars::aim(Group& g, bool away, std::uint32_t now) {
    if (g.going == away) return;
    g.going = away;
    g.last = now;
}

void SlidingBars::scrolled(std::uint32_t view, float dy, float offset, std::uint32_t now) {
    if (dy == 0) return;
    const bool away = dy > 0 && offset > 0;
    for (std::size_t a = view; a != ElementDescription::no_parent; a = scene_.elements[a].parent) {
        for (Group& g : groups_) {
            if (g.named == a) aim(g, away, now);
        }
    }
}

void SlidingBars::bring_back(std::uint32_t element) {
    // A control inside a member slides with it.
    for (std::size_t a = element; a != ElementDescription::no_parent;
         a = scene_.elements[a].parent) {
        const std::size_t g = group_of(static_cast<std::uint32_t>(a));
        if (g == none) continue;
        if (groups_[g].progress != 0 || groups_[g].going) ++revision_;
        groups_[g].progress = 0;
        groups_[g].going = false;
        return;
    }
}

void SlidingBars::bring_all_back() {
    for (Group& g : groups_) {
        if (g.progress != 0 || g.going) ++revision_;
        g.progress = 0;
        g.going = false;
    }
}

void SlidingBars::settle() {
    for (Group& g : groups_) {
        const float goal = g.going ? 1.0f : 0.0f;
        if (g.progress == goal) continue;
        g.progress = goal;
        ++revision_;
    }
}

bool SlidingBars::tick(std::uint32_t now) {
    bool moved = false;
    for (Group& g : groups_) {
        const float goal = g.going ? 1.0f : 0.0f;
        if (g.progress == goal) continue;
        const float step = static_cast<float>(now - g.last) / static_cast<float>(slide_ms);
        g.last = now;
        if (step <= 0) continue;
        g.progress =
            g.going ? std::min(1.0f, g.progress + step) : std::max(0.0f, g.progress - step);
        moved = true;
    }
    if (moved) ++revision_;
    return moved;
}

int SlidingBars::next_wake() const {
    for (const Group& g : groups_) {
        if (g.progress != (g.going ? 1.0f : 0.0f)) return 16;
    }
    return -1;
}

float SlidingBars::away(std::size_t group) const {
    const float p = groups_[group].progress;
    return p * p * (3 - 2 * p); // slow to start and to stop
}

SlideTaker::SlideTaker(const SlidingBars& bars, const std::vector<float>& last_totals)
    : bars_(bars), left_(bars.groups(), 0), totals_(bars.groups(), 0), first_(bars.groups(), -1) {
    for (std::size_t g = 0; g < bars.groups(); ++g)
        left_[g] = bars.away(g) * (g < last_totals.size() ? last_totals[g] : 0);
}

float SlideTaker::take(std::uint32_t e, float height) {
    const std::size_t g = bars_.group_of(e);
    if (g == SlidingBars::none) return 0;
    totals_[g] += height;
    const float taken = std::clamp(left_[g], 0.0f, height);
    left_[g] -= taken;
    if (first_[g] < 0) first_[g] = taken;
    return taken;
}

float SlideTaker::follow(std::uint32_t e) const {
    const std::size_t g = bars_.group_of(e);
    return g == SlidingBars::none ? 0 : std::max(first_[g], 0.0f);
}

} // namespace cradle
