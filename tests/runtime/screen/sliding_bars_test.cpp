// The bars over a week page as the reader moves through it, with the real
// fonts at a phone's size and 200% text: they slide away a frame at a time
// and then ask for no more frames, they do so without a single show or hide
// in the trace (or, where the reader asked for less motion, go at once), and
// the keyboard's focus is never left where it cannot be seen: Tab through the
// page and round onto the bar brings the bar back.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "runtime/screen/screen.h"
#include "runtime/sdl/render/fonts.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

class SlidingBarsOnAWeekPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        app_ = testing::AppHarness::shipped();
        app_->start();
        app_->runtime().reading().set_text_size(200);
        app_->frame();
        app_->tap("Topic_WeekByWeek");
        app_->tap("Week05_Select");
        app_->frame();
        app_->take();
        screen_ = std::make_unique<Screen>(app_->runtime(), fonts_);
        screen_->lay_out(360, 720);
    }

    std::uint32_t id(const char* name) const { return app_->runtime().graph().find(name).index; }
    const Layout& layout() const { return screen_->view().layout(); }

    void wheel_down_over_page() {
        const Rect shows = layout().at(id("Week05_Scroll")).clip;
        now_ += 16;
        screen_->apply({InputEvent::Kind::wheel, shows.x + shows.w / 2, shows.y + shows.h / 2, -2},
                       now_);
        screen_->lay_out();
    }

    // Whole inside the window above the banner, and a tap at its centre
    // reaches it.
    bool in_sight(std::uint32_t control) const {
        const Rect r = layout().at(control).rect;
        const float bottom = layout().height() - layout().reserved_bottom();
        return r.y >= -0.5f && r.bottom() <= bottom + 0.5f && r.x >= -0.5f &&
               r.right() <= layout().width() + 0.5f &&
               screen_->view().hit(r.x + r.w / 2, r.y + r.h / 2) == control;
    }

    FontLibrary fonts_{default_font_folder()};
    std::unique_ptr<testing::AppHarness> app_;
    std::unique_ptr<Screen> screen_;
    std::uint32_t now_ = 1000;
};

TEST_F(SlidingBarsOnAWeekPage, SlideAFrameAtATimeThenAskForNoFramesAndTraceNothing) {
    EXPECT_LT(screen_->next_wake(now_), 0) << "frames asked for before anything moved";
    const float top = layout().at(id("CategoriesBar")).rect.y;
    wheel_down_over_page();
    int frames = 0;
    float last = top;
    // Frames come a frame apart while the bars move; the scroll bar's fade
    // after them wakes once, when it is due.
    while (screen_->next_wake(now_) == 16 && frames < 100) {
        now_ += 16;
        screen_->tick(now_);
        screen_->lay_out();
        const float y = layout().at(id("CategoriesBar")).rect.y;
        EXPECT_LE(y, last) << "the bar went back down at frame " << frames;
        last = y;
        ++frames;
    }
    // A fifth of a second or so, in several steps: neither a jump nor a crawl.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, static_cast<int>(SlidingBars::slide_ms / 16) + 2);
    const Rect bar = layout().at(id("CategoriesBar")).rect;
    EXPECT_LE(bar.bottom(), 0.5f) << "the bar is still in the window";
    EXPECT_LE(layout().at(id("Week05_Top")).rect.bottom(), 0.5f);
    const int fade = screen_->next_wake(now_);
    ASSERT_GT(fade, 16);
    now_ += static_cast<std::uint32_t>(fade);
    screen_->tick(now_);
    EXPECT_LT(screen_->next_wake(now_), 0) << "frames asked for once still";
    // Sliding is where the bars are: no element was shown or hidden.
    EXPECT_EQ(app_->take(), std::vector<std::string>{});
    EXPECT_TRUE(app_->flag("CategoriesBar"));
}

TEST_F(SlidingBarsOnAWeekPage, WithLessMotionTheBarsGoAtOnce) {
    screen_->pointer().reduce_motion();
    wheel_down_over_page();
    EXPECT_LE(layout().at(id("CategoriesBar")).rect.bottom(), 0.5f);
    EXPECT_NE(screen_->next_wake(now_), 16) << "frames asked for to move the bars";
}

TEST_F(SlidingBarsOnAWeekPage, TabKeepsTheFocusInSightAndBringsTheBarBackForItsControls) {
    wheel_down_over_page();
    for (int i = 0; i < 100 && screen_->next_wake(now_) >= 0; ++i) {
        now_ += 16;
        screen_->tick(now_);
        screen_->lay_out();
    }
    ASSERT_LE(layout().at(id("CategoriesBar")).rect.bottom(), 0.5f);
    // Round the page's controls and on to the bar's, with Shift held: back
    // up from the end of the page to its top and beyond, onto the bar.
    bool reached_bar = false;
    for (int i = 0; i < 12 && !reached_bar; ++i) {
        InputEvent tab{InputEvent::Kind::key};
        tab.key = FocusKey::previous;
        now_ += 500;
        screen_->apply(tab, now_);
        screen_->lay_out();
        const auto focused = screen_->focus().focused();
        ASSERT_TRUE(focused.has_value());
        SCOPED_TRACE(app_->runtime().graph().at({*focused}).id);
        EXPECT_TRUE(in_sight(*focused));
        reached_bar = *focused == id("HomeButton") || *focused == id("CategoriesHelpButton") ||
                      *focused == id("CategoriesSearchButton") ||
                      *focused == id("SideMenuButtonTwo");
    }
    EXPECT_TRUE(reached_bar) << "Tab never came to the bar";
    EXPECT_GE(layout().at(id("CategoriesBar")).rect.y, -0.5f) << "the bar is not back";
}

} // namespace
} // namespace cradle
