#pragma once

#include <cstdint>

namespace cradle {

// A requested ad takes this long to load in the window, as a network would:
// the window's frame that lets the network finish the load comes this many
// milliseconds after the request was first seen pending.
class AdLoadDelay {
public:
    static constexpr std::uint32_t load_ms = 400;

    // True when the load that is pending is due now; `pending` as the ad
    // network says, at `now`.
    bool tick(bool pending, std::uint32_t now) {
        if (!pending) {
            ready_at_ = 0;
            return false;
        }
        if (ready_at_ == 0) ready_at_ = now + load_ms;
        if (now < ready_at_) return false;
        ready_at_ = 0;
        return true;
    }
    // Milliseconds until tick() will say the load is due; -1 for never.
    int wait(bool pending, std::uint32_t now) const {
        if (!pending || ready_at_ == 0) return -1;
        return ready_at_ > now ? static_cast<int>(ready_at_ - now) : 0;
    }

private:
    std::uint32_t ready_at_ = 0;
};

} // namespace cradle
