#pragma once

#include <cstdint>
#include <vector>

#include "runtime/scene/scene_description.h"

namespace cradle {

// The elements that slide out of the window while a page is read: those
// whose slides_away names the same element slide as one, the top one first,
// and give their room to what fills the column below them. Scrolling a
// scroll view at or inside the named element down sends them away; any
// scroll up, or reaching the top, brings them back. Each move takes
// `slide_ms`, a frame at a time, and asks for frames only while it moves.
// The layout reads how far each has gone (`SlideTaker`); what is shown or
// hidden does not change: sliding is where things are, never a show or hide.
class SlidingBars {
public:
    static constexpr std::uint32_t slide_ms = 220;

    explicit SlidingBars(const SceneDescription& scene);

    // A reader's scroll of `view` by `dy` units (positive: further down the
    // page), leaving it at `offset`.
    void scrolled(std::uint32_t view, float dy, float offset, std::uint32_t now);
    // Brings back at once the group `element` slides with, if any: a focus
    // moved onto one of its controls, or the screen changed under it.
    void bring_back(std::uint32_t element);
    void bring_all_back();
    // Every group where it is going, at once: the reader asked for less
    // motion.
    void settle();
    // Moves what is sliding on to `now`; true when anything moved.
    bool tick(std::uint32_t now);
    // Milliseconds until tick() has work, or -1 when nothing slides.
    int next_wake() const;
    // Changes whenever anything moved: the layout is then out of date.
    std::uint64_t revision() const { return revision_; }

    // The group element `e` slides with: the index of what its slides_away
    // names among the groups, or none.
    static constexpr std::size_t none = ~std::size_t{0};
    std::size_t group_of(std::uint32_t e) const;
    // How far the group is on its way out, 0 (all there) to 1 (all away),
    // eased.
    float away(std::size_t group) const;
    std::size_t groups() const { return groups_.size(); }

private:
    struct Group {
        std::size_t named = 0; // what the members' slides_away names
        float progress = 0;    // 0 in place, 1 away, linear in time
        bool going = false;    // away, or back
        std::uint32_t last = 0;
    };
    void aim(Group& g, bool away, std::uint32_t now);

    const SceneDescription& scene_;
    std::vector<Group> groups_;
    std::vector<std::size_t> group_of_; // by element
    std::uint64_t revision_ = 0;
};

// What one layout takes of the groups' slides: each member, as it is placed
// from the top down, takes what is left of its group's way out, up to its
// own height. The groups' whole heights are kept for the next layout.
class SlideTaker {
public:
    SlideTaker(const SlidingBars& bars, const std::vector<float>& last_totals);
    // How much of `e`, `height` tall, is out of the window.
    float take(std::uint32_t e, float height);
    // How far `e` moves up when it is laid over its group rather than among
    // it (a control drawn over a bar's corner): as far as the group's first
    // member went.
    float follow(std::uint32_t e) const;
    const std::vector<float>& totals() const { return totals_; }

private:
    const SlidingBars& bars_;
    std::vector<float> left_;   // by group: what is still to go
    std::vector<float> totals_; // by group: its members' heights
    std::vector<float> first_;  // by group: what its first member took
};

} // namespace cradle
