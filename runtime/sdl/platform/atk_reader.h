#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/sdl/platform/atk_tree.h"
#include "runtime/sdl/platform/desktop_reader.h"

namespace cradle {

// The screen's semantics tree as AT-SPI objects, for Orca and the other
// readers of a Linux desktop.
//
// ATK and its bridge run on a thread of their own, over GLib's main
// context, in a GMainLoop that sleeps in poll() until the bus has
// something. The window's loop sleeps in SDL_WaitEvent, and the two
// cannot share one wait without SDL waking on a timer, which would cost
// CPU and frames while nothing happens. So the threads meet at two
// places only: the window hands over a copy of each new tree (and what
// to say) under the mutex and wakes the ATK thread, which alone touches
// the objects; a reader's request is queued under the mutex and the
// window is woken with an SDL event of the bridge's own (SDL_PushEvent is
// safe from any thread), after which the window's turn performs it
// (take_requests()) on the window's thread.
class AtspiReader final : public DesktopReader, private ReaderBridge, private AtkTreeOwner {
public:
    AtspiReader();
    ~AtspiReader() override;
    AtspiReader(const AtspiReader&) = delete;
    AtspiReader& operator=(const AtspiReader&) = delete;

    ReaderBridge& bridge() override { return *this; }
    void follow(const SDL_Event& event) override;

private:
    struct Request {
        int node;
        SemanticAction action;
        unsigned generation;
    };

    // The window's thread.
    void connect(ReaderRequests& requests) override { requests_ = &requests; }
    void tree_changed(const SemanticsTree& tree) override;
    void announce(std::string_view text) override;
    void take_requests() override;
    void wake_atk();

    // The ATK thread.
    void run_atk();
    void take_handed();
    bool request(int node, SemanticAction action) override;
    void window_position(int& x, int& y) const override;

    ReaderRequests* requests_ = nullptr;
    std::uint32_t event_type_ = 0;
    std::atomic<int> window_x_{0}, window_y_{0};

    std::mutex mutex_; // over what follows, up to the thread
    std::optional<SemanticsTree> handed_;
    std::vector<std::string> to_say_;
    std::vector<Request> requests_waiting_;
    unsigned generation_ = 0;     // of the last tree handed over
    unsigned atk_generation_ = 0; // of the tree the objects show
    struct Loop;
    std::unique_ptr<Loop> loop_;
    std::unique_ptr<AtkTree> tree_; // the ATK thread's alone
    std::thread thread_;
};

} // namespace cradle
