// Taps and drags as SDL delivers them, through the same translation and
// pointer handling the window uses.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/input/pointer_input.h"
#include "runtime/layout/ad_geometry.h"
#include "runtime/sdl/event_translation.h"
#include "runtime/sdl/fonts.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

// A control above a long scroll view, and the ad manager for interstitials.
std::string scene_text() {
    std::string text = R"(elements:
  - id: Root
    type: panel
    arrange: column
    children:
      - id: Open
        type: button
        text: "Open"
        height: 60
        tap: Menu.MenuButtonONE
      - id: List
        type: scroll
        spacing: 8
        children:
)";
    for (int i = 0; i < 40; ++i)
        text += "          - id: Line" + std::to_string(i) +
                "\n            type: text\n            text: \"Line " + std::to_string(i) + "\"\n";
    text += R"(      - id: Host
        type: panel
        height: 10
        children:
          - id: P1
            type: panel
          - id: P2
            type: panel
          - id: B1
            type: button
          - id: B2
            type: button
components:
  - id: Ads
    type: admob_mannager
    element: Root
  - id: Menu
    type: MenuPannel
    element: Host
    refs: {menuPannel_1: P1, MenuPannel_2: P2, MenuButton_1: B1, MenuButton_2: B2}
)";
    return text;
}

class PointerInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        app = testing::AppHarness::from_text(scene_text());
        ASSERT_NE(app, nullptr);
        app->start();
        layout = std::make_unique<Layout>(app->runtime().description(), fonts);
        layout->update(app->runtime().graph(), 360, 720, 0);
        input = std::make_unique<PointerInput>(app->runtime(), *layout);
        open = layout->at(app->runtime().graph().find("Open").index).rect;
        list = app->runtime().graph().find("List").index;
    }

    // Feeds SDL events as the window would; returns the ops they ran.
    Lines feed(const std::vector<SDL_Event>& events) {
        std::uint32_t now = 1000;
        for (const SDL_Event& e : events) {
            const PointerEvent p = translate(e, 360, 720);
            now += 16;
            switch (p.kind) {
            case PointerEvent::Kind::down: input->down(p.x, p.y, now); break;
            case PointerEvent::Kind::move: input->move(p.x, p.y, now); break;
            case PointerEvent::Kind::up: input->up(p.x, p.y, now); break;
            case PointerEvent::Kind::back: app->runtime().press_back(); break;
            default: break;
            }
        }
        return testing::lines_starting(app->take(), "op ");
    }

    static SDL_Event mouse(Uint32 type, float x, float y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
        }
        return e;
    }
    static SDL_Event finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x / 360;
        e.tfinger.y = y / 720;
        return e;
    }

    FontLibrary fonts{default_font_folder()};
    std::unique_ptr<testing::AppHarness> app;
    std::unique_ptr<Layout> layout;
    std::unique_ptr<PointerInput> input;
    Rect open;
    std::uint32_t list = 0;
};

TEST_F(PointerInputTest, AClickAndATouchEachTapOnce) {
    const float x = open.x + open.w / 2, y = open.y + open.h / 2;
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, x, y), mouse(SDL_MOUSEBUTTONUP, x, y)}),
              Lines{"op Menu.MenuButtonONE"});
    // A touch comes with SDL's mouse copy of it; only the touch counts.
    EXPECT_EQ(
        feed({finger(SDL_FINGERDOWN, x, y), mouse(SDL_MOUSEBUTTONDOWN, x, y, SDL_TOUCH_MOUSEID),
              finger(SDL_FINGERUP, x, y), mouse(SDL_MOUSEBUTTONUP, x, y, SDL_TOUCH_MOUSEID)}),
        Lines{"op Menu.MenuButtonONE"});
}

TEST_F(PointerInputTest, APressThatMovesOrEndsElsewhereIsNoTap) {
    const float x = open.x + open.w / 2, y = open.y + open.h / 2;
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, x, y), mouse(SDL_MOUSEMOTION, x + 30, y),
                    mouse(SDL_MOUSEBUTTONUP, x + 30, y)}),
              Lines{});
    // A small wobble is still a tap.
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, x, y), mouse(SDL_MOUSEMOTION, x + 4, y + 3),
                    mouse(SDL_MOUSEBUTTONUP, x + 4, y + 3)}),
              Lines{"op Menu.MenuButtonONE"});
    // Pressed on the control, let go over the list: nothing.
    EXPECT_EQ(
        feed({mouse(SDL_MOUSEBUTTONDOWN, x, y), mouse(SDL_MOUSEBUTTONUP, x, open.bottom() + 100)}),
        Lines{});
    EXPECT_FALSE(input->pressed().has_value());
}

TEST_F(PointerInputTest, TheControlShowsPressedWhileTheFingerIsDown) {
    const float x = open.x + open.w / 2, y = open.y + open.h / 2;
    input->down(x, y, 10);
    EXPECT_EQ(input->pressed(), app->runtime().graph().find("Open").index);
    input->move(x, y + 40, 20); // becomes a drag
    EXPECT_FALSE(input->pressed().has_value());
}

TEST_F(PointerInputTest, BackKeysAreEscapeAndAndroidBackButNotRepeats) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        key.key.keysym.sym = sym;
        key.key.repeat = 0;
        EXPECT_EQ(translate(key, 360, 720).kind, PointerEvent::Kind::back);
        key.key.repeat = 1;
        EXPECT_EQ(translate(key, 360, 720).kind, PointerEvent::Kind::none);
    }
    key.key.keysym.sym = SDLK_SPACE;
    key.key.repeat = 0;
    EXPECT_EQ(translate(key, 360, 720).kind, PointerEvent::Kind::none);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translate(quit, 360, 720).kind, PointerEvent::Kind::close);
}

TEST_F(PointerInputTest, DraggingScrollsAndAFlingSlowsToAStop) {
    Layout::ScrollState* state = layout->scroll_state(list);
    ASSERT_NE(state, nullptr);
    ASSERT_GT(state->max_offset(), 200);
    const float line0 = layout->at(app->runtime().graph().find("Line0").index).rect.y;
    const float x = 180, y = 500;
    std::uint32_t now = 0;
    input->down(x, y, now);
    for (int i = 1; i <= 10; ++i) input->move(x, y - 15.0f * static_cast<float>(i), now += 16);
    EXPECT_NEAR(state->offset, 150, 0.5);
    EXPECT_NEAR(layout->at(app->runtime().graph().find("Line0").index).rect.y, line0 - 150, 0.5);
    EXPECT_EQ(input->scrolling(now), list);
    input->up(x, y - 150, now += 16);
    EXPECT_TRUE(testing::lines_starting(app->take(), "op ").empty()); // a drag taps nothing
    ASSERT_GT(input->momentum(), 0);
    const float released = state->offset;
    for (int i = 0; i < 400 && input->momentum() != 0; ++i) input->tick(now += 16);
    EXPECT_EQ(input->momentum(), 0);
    EXPECT_GT(state->offset, released);
    EXPECT_LE(state->offset, state->max_offset());
    // Once the bar has faded nothing is left to run.
    input->tick(now += PointerInput::scroll_bar_ms + 1);
    EXPECT_EQ(input->next_wake(now), -1);
}

TEST_F(PointerInputTest, TheWheelScrollsTheViewUnderThePointerWithinItsEnds) {
    Layout::ScrollState* state = layout->scroll_state(list);
    EXPECT_TRUE(input->wheel(180, 500, -2, 0));
    EXPECT_NEAR(state->offset, 2 * PointerInput::wheel_step, 0.5);
    EXPECT_FALSE(input->wheel(open.x + 5, open.y + 5, -2, 0)); // not over the list
    EXPECT_TRUE(input->wheel(180, 500, 10, 0));
    EXPECT_EQ(state->offset, 0);
    EXPECT_FALSE(input->wheel(180, 500, 1, 0)); // already at the top
}

TEST_F(PointerInputTest, ACoveringInterstitialTakesTapsUntilItsCloseControl) {
    app->frame();
    app->call("Ads.ShowVideo");
    ASSERT_TRUE(app->runtime().ads().covering());
    app->take();
    const float x = open.x + open.w / 2, y = open.y + open.h / 2;
    input->down(x, y, 0);
    input->up(x, y, 10);
    EXPECT_EQ(app->take(), Lines{"note tap-ignored Open covered"});
    const Rect close = interstitial_close(*layout);
    input->down(close.x + 24, close.y + 24, 20);
    input->up(close.x + 24, close.y + 24, 30);
    EXPECT_EQ(app->take(), Lines{"note ads-closed"});
    EXPECT_FALSE(app->runtime().ads().covering());
}

} // namespace
} // namespace cradle
