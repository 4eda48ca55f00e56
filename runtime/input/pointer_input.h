#pragma once

#include <cstdint>
#include <optional>

#include "runtime/layout/layout.h"
#include "runtime/runtime.h"

namespace cradle {

// Turns presses, moves and releases of a finger or the mouse into taps on
// controls and scrolling of scroll views. Positions are in units, times in
// milliseconds. A press that moves further than a small slop is a drag, not
// a tap; a drag released while still moving carries on with momentum.
class PointerInput {
public:
    static constexpr float tap_slop = 10;   // units
    static constexpr float wheel_step = 48; // units per notch
    static constexpr std::uint32_t scroll_bar_ms = 700;

    PointerInput(Runtime& runtime, Layout& layout) : runtime_(runtime), layout_(layout) {}

    // Each returns true when the screen may have changed.
    bool down(float x, float y, std::uint32_t now);
    bool move(float x, float y, std::uint32_t now);
    bool up(float x, float y, std::uint32_t now);
    bool wheel(float x, float y, float notches, std::uint32_t now);
    // Moves on what runs by itself (momentum, the scroll bar's fading).
    bool tick(std::uint32_t now);

    // The control under a finger that is down, drawn pressed.
    std::optional<std::uint32_t> pressed() const;
    // The scroll view whose bar shows, if any.
    std::optional<std::uint32_t> scrolling(std::uint32_t now) const;
    // Milliseconds until tick() has work, or -1 when nothing runs by itself.
    int next_wake(std::uint32_t now) const;
    float momentum() const { return momentum_; }

private:
    struct Press {
        std::optional<std::uint32_t> control;
        std::optional<std::uint32_t> scroll;
        float x0 = 0, y0 = 0, x = 0, y = 0;
        std::uint32_t time = 0;
        bool dragging = false;
        float velocity = 0; // units per second, for the momentum
    };
    void scrolled(std::uint32_t scroll, std::uint32_t now);

    Runtime& runtime_;
    Layout& layout_;
    std::optional<Press> press_;
    std::optional<std::uint32_t> scroll_;
    float momentum_ = 0;
    std::uint32_t bar_until_ = 0;
    std::uint32_t last_tick_ = 0;
};

} // namespace cradle
