// The phone's lifecycle through the real window loop: SDL's own events,
// pushed into its queue while the window runs under a private X server,
// and what the window holds and draws after each.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/sdl/platform/desktop_loop.h"
#include "tests/support/app_harness.h"
#include "tests/support/window_test.h"

namespace cradle {
namespace {

void push(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = SDL_WINDOWEVENT_EXPOSED;
    if (type == SDL_KEYDOWN) e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

std::string name_of(const WindowMoment& m) {
    switch (m.event_type) {
    case 0: return "frame " + std::to_string(m.presented);
    case SDL_APP_WILLENTERBACKGROUND: return "will-enter-background";
    case SDL_APP_DIDENTERBACKGROUND: return "did-enter-background";
    case SDL_APP_DIDENTERFOREGROUND: return "did-enter-foreground";
    case SDL_APP_LOWMEMORY: return "low-memory";
    case SDL_APP_TERMINATING: return "terminating";
    case SDL_KEYDOWN: return "key";
    case SDL_QUIT: return "quit";
    default: return "event " + std::to_string(m.event_type);
    }
}

class WindowLifecycle : public testing::WindowTest {};

TEST_F(WindowLifecycle, BackgroundForegroundLowMemoryAndTheEnd) {
    FontLibrary fonts(default_font_folder());
    auto app = testing::AppHarness::shipped();
    app->start();
    const Uint32 marker = SDL_RegisterEvents(2);
    ASSERT_NE(marker, static_cast<Uint32>(-1));

    std::vector<WindowMoment> moments;
    bool in_front_again = false, redrawn = false;
    WindowOptions options;
    options.watch = [&](const WindowMoment& m) {
        moments.push_back(m);
        if (m.event_type == 0 && m.presented == 1) {
            // Away, with what would otherwise draw: an exposed window and a key.
            push(SDL_APP_WILLENTERBACKGROUND);
            push(SDL_APP_DIDENTERBACKGROUND);
            push(SDL_WINDOWEVENT);
            push(SDL_KEYDOWN, SDLK_TAB);
            push(marker);
        } else if (m.event_type == marker) {
            push(SDL_APP_DIDENTERFOREGROUND);
            in_front_again = true;
        } else if (m.event_type == 0 && in_front_again && !redrawn) {
            redrawn = true;
            push(SDL_APP_LOWMEMORY);
            push(marker + 1);
        } else if (m.event_type == marker + 1) {
            // What comes after the end must not be acted on; the quit ends
            // the loop all the same, should the end be missed.
            push(SDL_APP_TERMINATING);
            push(SDL_KEYDOWN, SDLK_ESCAPE);
            push(SDL_QUIT);
        }
    };
    app->take();
    ASSERT_EQ(run_window(app->runtime(), fonts, options), 0);

    std::string seen;
    for (const WindowMoment& m : moments) seen += name_of(m) + "\n";
    SCOPED_TRACE(seen);
    auto find = [&](Uint32 type) {
        for (std::size_t i = 0; i < moments.size(); ++i)
            if (moments[i].event_type == type) return i;
        ADD_FAILURE() << "no " << type;
        return moments.size();
    };
    ASSERT_FALSE(moments.empty());
    EXPECT_TRUE(moments[0].holds_textures) << "the first frame drew text";

    const std::size_t will = find(SDL_APP_WILLENTERBACKGROUND);
    const std::size_t away = find(SDL_APP_DIDENTERBACKGROUND);
    const std::size_t back = find(SDL_APP_DIDENTERFOREGROUND);
    const std::size_t low = find(SDL_APP_LOWMEMORY);
    const std::size_t end = find(SDL_APP_TERMINATING);
    ASSERT_LT(end, moments.size());
    for (const std::size_t i : {will, away}) {
        EXPECT_FALSE(moments[i].drawing);
        EXPECT_FALSE(moments[i].holds_textures) << name_of(moments[i]) << " kept its textures";
    }
    // Nothing is drawn in the background, whatever asks for it.
    for (std::size_t i = will; i < back; ++i)
        EXPECT_NE(moments[i].event_type, 0u) << "drawn in the background at " << i;
    EXPECT_EQ(moments[back].presented, 1);
    // In front again the screen is drawn at once, textures and all.
    ASSERT_LT(back + 1, moments.size());
    EXPECT_EQ(moments[back + 1].event_type, 0u) << "no frame after coming to the front";
    EXPECT_TRUE(moments[back + 1].holds_textures);
    EXPECT_FALSE(moments[low].holds_textures) << "low memory kept the caches";
    // The end is the last thing the window acts on, and it ends cleanly.
    EXPECT_EQ(end, moments.size() - 1) << "acted on events after the end";
    // The app's own frames stop too: one for each frame on the screen.
    int presented = 0;
    for (const WindowMoment& m : moments) presented = std::max(presented, m.presented);
    EXPECT_EQ(app->runtime().frames_run(), presented);
}

} // namespace
} // namespace cradle
