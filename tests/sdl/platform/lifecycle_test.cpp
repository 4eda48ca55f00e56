// The phone's app lifecycle as SDL reports it: what the window may draw and
// what it must make again.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/sdl/platform/ad_load_delay.h"
#include "runtime/sdl/platform/event_translation.h"
#include "runtime/sdl/render/painter.h"
#include "tests/support/app_harness.h"
#include "tests/support/paint_view.h"

namespace cradle {
namespace {

SDL_Event event_of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(Lifecycle, DrawingStopsInTheBackgroundAndResumesInTheForeground) {
    struct Case {
        std::vector<Uint32> events;
        bool may_draw;
    };
    const Case cases[] = {
        {{}, true},
        {{SDL_APP_WILLENTERBACKGROUND}, false},
        {{SDL_APP_DIDENTERBACKGROUND}, false},
        {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}, false},
        {{SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND}, false},
        {{SDL_APP_DIDENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}, true},
        // Nothing else brings drawing back while away.
        {{SDL_APP_DIDENTERBACKGROUND, SDL_APP_LOWMEMORY, SDL_RENDER_DEVICE_RESET, SDL_WINDOWEVENT,
          SDL_MOUSEBUTTONDOWN},
         false},
        {{SDL_APP_DIDENTERFOREGROUND}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.events));
        LifecycleState state;
        for (Uint32 type : c.events) state.note(translate(event_of(type), 360, 720));
        EXPECT_EQ(state.may_draw(), c.may_draw);
    }
}

TEST(Lifecycle, EventsTranslateToWhatTheWindowActsOn) {
    using Kind = InputEvent::Kind;
    const std::pair<Uint32, Kind> cases[] = {
        {SDL_APP_WILLENTERBACKGROUND, Kind::background},
        {SDL_APP_DIDENTERBACKGROUND, Kind::background},
        {SDL_APP_DIDENTERFOREGROUND, Kind::foreground},
        {SDL_APP_LOWMEMORY, Kind::low_memory},
        {SDL_RENDER_DEVICE_RESET, Kind::device_reset},
        {SDL_RENDER_TARGETS_RESET, Kind::device_reset},
    };
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(translate(event_of(type), 360, 720).kind, kind);
    }
}

// After a reset or a low-memory drop the painter has no textures left, and
// the next paint must make every one again and still draw the screen.
TEST(Lifecycle, TexturesAreMadeAgainAfterADeviceReset) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        FontLibrary fonts(default_font_folder());
        auto app = testing::AppHarness::shipped();
        app->start();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 360, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        auto checksum = [&] {
            std::uint64_t sum = 0;
            const auto* px = static_cast<const std::uint32_t*>(surface->pixels);
            for (int i = 0; i < surface->w * surface->h; ++i) sum = sum * 31 + px[i];
            return sum;
        };
        {
            View view(app->runtime().description(), fonts);
            view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
            Painter painter(renderer, fonts);
            testing::paint_view(painter, view, app->runtime().ads(), fonts.scale());
            const int first = painter.text_cache().rendered();
            ASSERT_GT(first, 0);
            const std::uint64_t before = checksum();

            for (Uint32 type :
                 {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET, SDL_APP_LOWMEMORY}) {
                SCOPED_TRACE(type);
                const int rendered = painter.text_cache().rendered();
                // What the window does with each of these.
                const InputEvent p = translate(event_of(type), 360, 720);
                ASSERT_TRUE(p.kind == InputEvent::Kind::device_reset ||
                            p.kind == InputEvent::Kind::low_memory);
                painter.drop_textures();
                if (p.kind == InputEvent::Kind::low_memory) fonts.drop_widths();
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                testing::paint_view(painter, view, app->runtime().ads(), fonts.scale());
                EXPECT_EQ(painter.text_cache().rendered(), rendered + first);
                EXPECT_EQ(checksum(), before) << "the screen is drawn as before";
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    TTF_Quit();
}

// The window's simulated network loads a requested ad 400 ms after it first
// sees it pending; a request that goes meanwhile starts the wait over.
TEST(Lifecycle, ARequestedAdLoadsFourHundredMillisecondsAfterItIsFirstSeen) {
    struct Step {
        bool pending;
        std::uint32_t now;
        bool due; // tick()
        int wait; // wait() after the tick
    };
    const Step steps[] = {
        {false, 0, false, -1},    {true, 1000, false, 400}, {true, 1399, false, 1},
        {true, 1400, true, -1},   {true, 1500, false, 400}, {false, 1600, false, -1},
        {true, 1700, false, 400}, {true, 2500, true, -1},
    };
    AdLoadDelay delay;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.now) + (step.pending ? " pending" : " none"));
        EXPECT_EQ(delay.tick(step.pending, step.now), step.due);
        EXPECT_EQ(delay.wait(step.pending, step.now), step.wait);
    }
}

} // namespace
} // namespace cradle
