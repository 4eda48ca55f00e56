// Taps and drags as SDL delivers them, through the same translation and
// screen the window uses.
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/screen/screen.h"
#include "runtime/sdl/platform/event_translation.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/input/pointer_input.h"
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
            label: 'B1'
          - id: B2
            type: button
            label: 'B2'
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
        screen = std::make_unique<Screen>(app->runtime(), fonts);
        screen->lay_out(360, 720);
        view = &screen->view();
        layout = &view->layout();
        input = &screen->pointer();
        open = layout->at(app->runtime().graph().find("Open").index).rect;
        list = app->runtime().graph().find("List").index;
    }

    // Feeds SDL events as the window would; returns the ops they ran.
    Lines feed(const std::vector<SDL_Event>& events) {
        std::uint32_t now = 1000;
        for (const SDL_Event& e : events) {
            now += 16;
            screen->apply(translate(e, 360, 720), now);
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
    // A finger of the touch screen (device 7), as SDL reports it.
    static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 0) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 360;
        e.tfinger.y = y / 720;
        return e;
    }

    FontLibrary fonts{default_font_folder()};
    std::unique_ptr<testing::AppHarness> app;
    std::unique_ptr<Screen> screen;
    View* view = nullptr;
    Layout* layout = nullptr;
    PointerInput* input = nullptr;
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
        EXPECT_EQ(translate(key, 360, 720).kind, InputEvent::Kind::back);
        key.key.repeat = 1;
        EXPECT_EQ(translate(key, 360, 720).kind, InputEvent::Kind::none);
    }
    // Space is a focus key now; a key of no use to the app is nothing.
    key.key.keysym.sym = SDLK_SPACE;
    key.key.repeat = 0;
    EXPECT_EQ(translate(key, 360, 720).kind, InputEvent::Kind::key);
    key.key.keysym.sym = SDLK_a;
    EXPECT_EQ(translate(key, 360, 720).kind, InputEvent::Kind::none);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translate(quit, 360, 720).kind, InputEvent::Kind::close);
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

TEST_F(PointerInputTest, WithLessMotionTheSameFlingStopsWhereTheFingerLifts) {
    input->reduce_motion();
    Layout::ScrollState* state = layout->scroll_state(list);
    ASSERT_NE(state, nullptr);
    const float x = 180, y = 500;
    std::uint32_t now = 0;
    input->down(x, y, now);
    for (int i = 1; i <= 10; ++i) input->move(x, y - 15.0f * static_cast<float>(i), now += 16);
    input->up(x, y - 150, now += 16);
    EXPECT_EQ(input->momentum(), 0);
    for (int i = 0; i < 20; ++i) input->tick(now += 16);
    EXPECT_NEAR(state->offset, 150, 0.5);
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

// Two fingers: each is followed by its id, and the first one down drives.
TEST_F(PointerInputTest, ASecondFingerDoesNotTakeOverTheFirst) {
    Layout::ScrollState* state = layout->scroll_state(list);
    // One finger rests on the list, a second comes down far from it, and
    // the first moves a little: with SDL's mouse copy of the first, as SDL
    // sends it.
    feed({finger(SDL_FINGERDOWN, 180, 400, 1),
          mouse(SDL_MOUSEBUTTONDOWN, 180, 400, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 180, 700, 2), finger(SDL_FINGERMOTION, 180, 398, 1),
          mouse(SDL_MOUSEMOTION, 180, 398, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(state->offset, 0); // 2 units is no drag, and nothing jumps
    // The first finger drags: the list follows it, not the second (from
    // where it was when the drag began, 398).
    feed({finger(SDL_FINGERMOTION, 180, 380, 1), finger(SDL_FINGERMOTION, 180, 300, 1)});
    EXPECT_NEAR(state->offset, 98, 0.01);
    // The second finger moving, or lifting, does nothing.
    feed({finger(SDL_FINGERMOTION, 180, 100, 2), finger(SDL_FINGERUP, 180, 100, 2)});
    EXPECT_NEAR(state->offset, 98, 0.01);
    // The first drives until it lifts; after that, nothing of it is left.
    feed({finger(SDL_FINGERMOTION, 180, 250, 1), finger(SDL_FINGERUP, 180, 250, 1),
          finger(SDL_FINGERMOTION, 180, 600, 1)});
    EXPECT_NEAR(state->offset, 148, 0.01);
}

TEST_F(PointerInputTest, ASecondFingerCancelsTheFirstFingersTap) {
    const float x = open.x + open.w / 2, y = open.y + open.h / 2;
    const std::uint32_t open_id = app->runtime().graph().find("Open").index;
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        Lines taps;
    };
    const Case cases[] = {
        {"the second lifts first",
         {finger(SDL_FINGERDOWN, x, y, 1), finger(SDL_FINGERDOWN, 180, 500, 2),
          finger(SDL_FINGERUP, 180, 500, 2), finger(SDL_FINGERUP, x, y, 1)},
         {}},
        {"the first lifts first",
         {finger(SDL_FINGERDOWN, x, y, 1), finger(SDL_FINGERDOWN, x + 20, y, 2),
          finger(SDL_FINGERUP, x, y, 1), finger(SDL_FINGERUP, x + 20, y, 2)},
         {}},
        // The same finger id on another device is another finger.
        {"on two devices",
         [&] {
             SDL_Event other = finger(SDL_FINGERDOWN, x, y, 1);
             other.tfinger.touchId = 8;
             return std::vector<SDL_Event>{finger(SDL_FINGERDOWN, x, y, 1), other,
                                           finger(SDL_FINGERUP, x, y, 1)};
         }(),
         {}},
        // The mouse is one more pointer.
        {"a finger and the mouse",
         {finger(SDL_FINGERDOWN, x, y, 1), mouse(SDL_MOUSEBUTTONDOWN, x, y),
          mouse(SDL_MOUSEBUTTONUP, x, y), finger(SDL_FINGERUP, x, y, 1)},
         {}},
        // Once both are up, the next touch taps again.
        {"one after the other",
         {finger(SDL_FINGERDOWN, x, y, 1), finger(SDL_FINGERUP, x, y, 1),
          finger(SDL_FINGERDOWN, x, y, 2), finger(SDL_FINGERUP, x, y, 2)},
         {"op Menu.MenuButtonONE", "op Menu.MenuButtonONE"}},
        // A phone sends a mouse as touches too; those copies are dropped.
        {"a mouse with its touch copy",
         [&] {
             SDL_Event down = finger(SDL_FINGERDOWN, x, y, 0), up = finger(SDL_FINGERUP, x, y, 0);
             down.tfinger.touchId = up.tfinger.touchId = SDL_MOUSE_TOUCHID;
             return std::vector<SDL_Event>{mouse(SDL_MOUSEBUTTONDOWN, x, y), down,
                                           mouse(SDL_MOUSEBUTTONUP, x, y), up};
         }(),
         {"op Menu.MenuButtonONE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(feed(c.events), c.taps);
        EXPECT_FALSE(input->pressed().has_value());
    }
    // The press look ends as the second finger comes down.
    feed({finger(SDL_FINGERDOWN, x, y, 1)});
    EXPECT_EQ(input->pressed(), open_id);
    feed({finger(SDL_FINGERDOWN, 180, 500, 2)});
    EXPECT_FALSE(input->pressed().has_value());
}

// A page the screen is larger than, as a browser scrolls one: within its
// ends, and the screen moving under a pointer that stays where it is on the
// glass. Positions on the glass become positions on the screen by adding
// how far the page has scrolled.
class ScrolledPage final : public EnclosingScroll {
public:
    ScrolledPage(float most_x, float most_y) : most_x_(most_x), most_y_(most_y) {}
    Moved scroll_by(float dx, float dy) override {
        const float x = std::clamp(x_ + dx, 0.0f, most_x_);
        const float y = std::clamp(y_ + dy, 0.0f, most_y_);
        const Moved moved{x - x_, y - y_};
        x_ = x;
        y_ = y;
        return moved;
    }
    float x() const { return x_; }
    float y() const { return y_; }

private:
    float most_x_, most_y_;
    float x_ = 0, y_ = 0;
};

class EnclosedPointerInputTest : public PointerInputTest {
protected:
    void SetUp() override {
        PointerInputTest::SetUp();
        input->enclose_in(&page);
    }
    // A finger on the glass at gx, gy: where that is on the screen now.
    void down(float gx, float gy) { input->down(gx + page.x(), gy + page.y(), now += 16); }
    void move(float gx, float gy) { input->move(gx + page.x(), gy + page.y(), now += 16); }
    void up(float gx, float gy) { input->up(gx + page.x(), gy + page.y(), now += 16); }

    ScrolledPage page{40, 60};
    std::uint32_t now = 1000;
};

TEST_F(EnclosedPointerInputTest, WhatTheListLeavesOfADragMovesThePageAndTheListGoesFirst) {
    Layout::ScrollState* state = layout->scroll_state(list);
    layout->scroll_by(list, state->max_offset() - 30); // 30 units from its end
    // 150 units up the glass: the list takes its last 30, the page its 60,
    // and the rest is past both ends.
    down(180, 500);
    for (int i = 1; i <= 10; ++i) move(180, 500 - 15.0f * static_cast<float>(i));
    EXPECT_NEAR(state->offset, state->max_offset(), 0.01);
    EXPECT_NEAR(page.y(), 60, 0.01);
    EXPECT_EQ(page.x(), 0);
    // Back down 45: the list under the finger moves first, and the page stays.
    for (int i = 1; i <= 3; ++i) move(180, 350 + 15.0f * static_cast<float>(i));
    EXPECT_NEAR(state->offset, state->max_offset() - 45, 0.01);
    EXPECT_NEAR(page.y(), 60, 0.01);
    up(180, 395);
    EXPECT_TRUE(testing::lines_starting(app->take(), "op ").empty());
}

TEST_F(EnclosedPointerInputTest, ThePageFollowsTheFingerOneForOneSidewaysAndWhereNoListIs) {
    Layout::ScrollState* state = layout->scroll_state(list);
    const float x = open.x + open.w / 2, y = open.y + open.h / 2;
    // A wobble inside the tap's slop is still a tap, and moves nothing.
    down(x, y);
    move(x + 4, y + 3);
    up(x + 4, y + 3);
    EXPECT_EQ(testing::lines_starting(app->take(), "op "), Lines{"op Menu.MenuButtonONE"});
    EXPECT_EQ(page.x(), 0);
    EXPECT_EQ(page.y(), 0);
    // Up the glass from the control, which scrolls nothing, 12 units a move:
    // the page takes all of it.
    down(x, open.bottom() - 5);
    for (int i = 1; i <= 4; ++i) move(x, open.bottom() - 5 - 12.0f * static_cast<float>(i));
    EXPECT_NEAR(page.y(), 48, 0.01);
    EXPECT_EQ(page.x(), 0);
    up(x, open.bottom() - 53);
    // Sideways over the list, 8 units a move: the first is inside the slop,
    // and each after it moves the page by as much as the finger, though the
    // screen moved under the finger each time.
    down(180, 500);
    for (int i = 1; i <= 5; ++i) move(180 - 8.0f * static_cast<float>(i), 500);
    EXPECT_NEAR(page.x(), 32, 0.01);
    EXPECT_NEAR(page.y(), 48, 0.01);
    EXPECT_EQ(state->offset, 0);
    up(140, 500);
    EXPECT_TRUE(testing::lines_starting(app->take(), "op ").empty()); // drags tap nothing
}

TEST_F(EnclosedPointerInputTest, TheWheelMovesThePageWithWhatTheListsEndsLeaveOver) {
    Layout::ScrollState* state = layout->scroll_state(list);
    const float x = open.x + 5, y = open.y + 5;
    // Down over the list: the list alone.
    EXPECT_TRUE(input->wheel(180, 500, -1, now));
    EXPECT_NEAR(state->offset, PointerInput::wheel_step, 0.01);
    EXPECT_EQ(page.y(), 0);
    // Over the control: the page, within its end; the screen is as it was.
    EXPECT_FALSE(input->wheel(x, y, -1, now));
    EXPECT_NEAR(page.y(), PointerInput::wheel_step, 0.01);
    EXPECT_FALSE(input->wheel(x, y, -1, now));
    EXPECT_NEAR(page.y(), 60, 0.01);
    // Two notches up over the list, one notch from its top: one for the
    // list, one for the page.
    EXPECT_TRUE(input->wheel(180, 500, 2, now));
    EXPECT_EQ(state->offset, 0);
    EXPECT_NEAR(page.y(), 60 - PointerInput::wheel_step, 0.01);
    // With the list at its top, up is the page's alone.
    EXPECT_FALSE(input->wheel(180, 500, 1, now));
    EXPECT_EQ(page.y(), 0);
}

// The window's other events, between a press on a control and its release,
// as the screen takes them: what each may change, and whether the press
// still taps.
TEST_F(PointerInputTest, TheWindowsOtherEventsBetweenAPressAndItsRelease) {
    using Kind = InputEvent::Kind;
    struct Case {
        const char* name;
        Kind kind;
        bool changes;  // a frame is due
        bool taps;     // the release still taps
        bool may_draw; // afterwards
    };
    const Case cases[] = {
        {"background", Kind::background, false, false, false},
        {"foreground", Kind::foreground, true, true, true},
        {"low memory", Kind::low_memory, false, true, true},
        {"redraw", Kind::redraw, true, true, true},
        {"device reset", Kind::device_reset, true, true, true},
        {"close", Kind::close, false, true, true},
        {"paste with no field edited", Kind::paste, false, true, true},
        {"text with no field edited", Kind::text, false, true, true},
        {"nothing", Kind::none, false, true, true},
    };
    const float x = open.x + open.w / 2, y = open.y + open.h / 2;
    std::uint32_t now = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->apply({Kind::foreground}, now);
        screen->apply({Kind::down, x, y}, now += 1000);
        InputEvent event{c.kind};
        event.text = "words";
        EXPECT_EQ(screen->apply(event, now += 16), c.changes);
        EXPECT_EQ(screen->may_draw(), c.may_draw);
        screen->apply({Kind::up, x, y}, now += 16);
        EXPECT_EQ(testing::lines_starting(app->take(), "op "),
                  c.taps ? Lines{"op Menu.MenuButtonONE"} : Lines{});
        EXPECT_FALSE(input->pressed().has_value());
    }
}

} // namespace
} // namespace cradle
