// A screen reader's requests through the real window loop when the
// platform makes them on a thread of its own (Android's UI thread): queued
// there, the loop woken with an event of SDL's, and done on the app's
// thread at the window's next turn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>
#include <thread>
#include <vector>

#include "runtime/sdl/platform/desktop_loop.h"
#include "tests/support/app_harness.h"
#include "tests/support/window_test.h"

namespace cradle {
namespace {

bool shows_heading(const SemanticsTree& tree, std::string_view name) {
    for (const SemanticNode& node : tree.nodes)
        if (node.role == SemanticRole::heading && node.name == name) return true;
    return false;
}

// Asks, from a thread of its own, for the first tree's button named
// `press` to be activated; ends the run once a tree shows `until`.
class ThreadedBridge final : public ReaderBridge {
public:
    ThreadedBridge(std::string press, std::string until, Uint32 wake)
        : press_(std::move(press)), until_(std::move(until)), wake_(wake) {}
    ~ThreadedBridge() override {
        if (asker_.joinable()) asker_.join();
    }

    void connect(ReaderRequests& requests) override { requests_ = &requests; }
    void tree_changed(const SemanticsTree& tree) override {
        trees.push_back(tree);
        if (trees.size() == 1) {
            const int node = tree.find_named(press_);
            ASSERT_GE(node, 0) << "no " << press_ << " on the first screen";
            asker_ = std::thread([this, node] {
                {
                    const std::lock_guard<std::mutex> hold(lock_);
                    queued_.push_back(node);
                }
                SDL_Event wake{};
                wake.type = wake_;
                SDL_PushEvent(&wake);
            });
        }
        if (shows_heading(tree, until_)) quit();
    }
    void announce(std::string_view) override {}
    void take_requests() override {
        std::vector<int> taken;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            taken.swap(queued_);
        }
        for (const int node : taken) {
            performed_on.push_back(std::this_thread::get_id());
            taken_.push_back(requests_->perform(node, action_activate));
        }
    }

    static void quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

    std::vector<SemanticsTree> trees;
    std::vector<std::thread::id> performed_on;
    std::vector<bool> taken_;

private:
    std::string press_, until_;
    Uint32 wake_;
    ReaderRequests* requests_ = nullptr;
    std::thread asker_;
    std::mutex lock_;
    std::vector<int> queued_; // under lock_
};

class ReaderWindow : public testing::WindowTest {};

TEST_F(ReaderWindow, ARequestFromAnotherThreadIsDoneOnTheAppsThread) {
    FontLibrary fonts(default_font_folder());
    auto app = testing::AppHarness::shipped();
    app->start();
    const Uint32 wake = SDL_RegisterEvents(1);
    ASSERT_NE(wake, static_cast<Uint32>(-1));
    ThreadedBridge bridge("Search", "Search", wake);
    WindowOptions options;
    options.reader = &bridge;
    // Should the request be lost, the loop would sleep on: the run ends
    // instead, and the checks below say what was missed.
    const SDL_TimerID give_up = SDL_AddTimer(
        10000,
        [](Uint32, void*) -> Uint32 {
            ThreadedBridge::quit();
            return 0;
        },
        nullptr);
    ASSERT_NE(give_up, 0) << SDL_GetError();
    app->take();
    ASSERT_EQ(run_window(app->runtime(), fonts, options), 0);
    SDL_RemoveTimer(give_up);

    ASSERT_FALSE(bridge.trees.empty());
    EXPECT_FALSE(shows_heading(bridge.trees.front(), "Search")) << "the home screen first";
    ASSERT_EQ(bridge.performed_on.size(), 1u) << "the request was not taken once";
    EXPECT_EQ(bridge.performed_on[0], std::this_thread::get_id()) << "done off the app's thread";
    EXPECT_TRUE(bridge.taken_[0]);
    // The window drew the search screen without any other event, and told the bridge.
    EXPECT_TRUE(shows_heading(bridge.trees.back(), "Search"));
}

} // namespace
} // namespace cradle
