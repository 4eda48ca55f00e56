// The keyboard on the shipped screens, laid out with the real fonts as the
// window lays them out: where Tab goes, what Enter and Space tap, what the
// scroll keys move, and what a tap opened coming into view.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <variant>

#include "runtime/screen/screen.h"
#include "runtime/sdl/platform/event_translation.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/pictures.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/display/palette.h"
#include "runtime/view/input/keyboard_focus.h"
#include "runtime/view/input/pointer_input.h"
#include "runtime/view/layout.h"
#include "runtime/view/view.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

// The app with its input as the window has it: a screen at a phone's size.
struct Phone {
    Phone(FontLibrary& fonts, std::unique_ptr<testing::AppHarness> harness, float width = 360,
          float height = 720)
        : app(std::move(harness)), w(width), h(height), screen(app->runtime(), fonts),
          view(screen.view()), layout(view.layout()), pointer(screen.pointer()),
          focus(screen.focus()) {
        app->start();
        frame();
        app->take();
    }

    // A frame as the window runs it: the app's steps, the layout brought up
    // to date, what a tap opened brought into view, the focus checked.
    void frame() {
        app->frame();
        screen.lay_out(w, h);
    }

    std::uint32_t id(std::string_view name) const {
        const ElementHandle e = app->runtime().graph().find(name);
        EXPECT_FALSE(e.is_none()) << name;
        return e.index;
    }
    std::string name(std::optional<std::uint32_t> e) const {
        return e ? app->runtime().graph().at({*e}).id : "none";
    }
    Lines names(const std::vector<std::uint32_t>& es) const {
        Lines out;
        for (std::uint32_t e : es) out.push_back(name(e));
        return out;
    }
    const Rect& rect(std::string_view name) const { return layout.at(id(name)).rect; }
    // What of a scroll view shows its content.
    Rect view_box(std::string_view scroll) const { return layout.at(id(scroll)).content; }
    float offset(std::string_view scroll) { return layout.scroll_state(id(scroll))->offset; }

    // Presses Tab (or Shift+Tab) until the focus is on `control`; false if
    // it goes round without getting there.
    bool tab_to(std::string_view control, FocusKey key = FocusKey::next) {
        for (int i = 0; i < 100; ++i) {
            focus.key(key, 0);
            if (name(focus.focused()) == control) return true;
        }
        return false;
    }

    // The focus after each of `n` presses of `key`.
    Lines walk(FocusKey key, int n) {
        Lines out;
        for (int i = 0; i < n; ++i) {
            focus.key(key, 0);
            out.push_back(name(focus.focused()));
        }
        return out;
    }

    std::unique_ptr<testing::AppHarness> app;
    float w, h;
    Screen screen;
    View& view;
    Layout& layout;
    PointerInput& pointer;
    KeyboardFocus& focus;
};

// Reading order on the home screen at 360 x 720: "Aa" and the side menu's
// control in the top row, "Get help now" and Search under the welcome line,
// the week card, "New here?", the topic tiles row by row (two a row), then
// the guide's controls under them, which sit below the fold. In each
// two-option control the side whose own button is hidden is reached through
// its option.
const Lines home_order = {"HomeReadingButton",
                          "SideMenuButtonTwo",
                          "HomeHelpButton",
                          "HomeSearchButton",
                          "WeekAdd",
                          "MainPairOptionOne",
                          "MainPairButtonTwo",
                          "Topic_WeekByWeek",
                          "Topic_ParentalCare",
                          "Topic_ChildBirth",
                          "Topic_BirthControl",
                          "Topic_NewBorn",
                          "Topic_BabyDevelopment",
                          "Topic_ChildHealth",
                          "Topic_Infertility",
                          "Topic_Exercises",
                          "Topic_PregnancyDiet",
                          "Topic_PregnancyPlanning",
                          "Topic_TenTips",
                          "Topic_Symptoms",
                          "MenuButtonOne",
                          "MenuOptionTwo",
                          "ExitButton"};

class KeyboardFocusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    std::unique_ptr<Phone> home(float w = 360, float h = 720) {
        return std::make_unique<Phone>(fonts, testing::AppHarness::shipped(), w, h);
    }

    FontLibrary fonts{default_font_folder()};
};

TEST_F(KeyboardFocusTest, TabGoesThroughHomeInReadingOrderAndShiftTabGoesBack) {
    auto s = home();
    EXPECT_EQ(s->focus.focused(), std::nullopt);
    Lines forward = s->walk(FocusKey::next, static_cast<int>(home_order.size()) + 1);
    EXPECT_EQ(forward.back(), home_order.front()); // round again from the top
    forward.pop_back();
    EXPECT_EQ(forward, home_order);

    Lines back = s->walk(FocusKey::previous, static_cast<int>(home_order.size()));
    Lines expected(home_order.rbegin(), home_order.rend());
    // From the first control, Shift+Tab goes round to the last.
    expected.erase(expected.end() - 1);
    expected.insert(expected.begin(), home_order.front());
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(back, expected);

    // With nothing focused, Shift+Tab starts from the end.
    auto fresh = home();
    EXPECT_EQ(fresh->walk(FocusKey::previous, 1), Lines{home_order.back()});
}

TEST_F(KeyboardFocusTest, EachControlTabReachesIsOneATapAtItsCentreReaches) {
    const struct { float w, h; } sizes[] = {{320, 568}, {360, 720}, {412, 915}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.w)) + "x" +
                     std::to_string(static_cast<int>(size.h)));
        auto s = home(size.w, size.h);
        const std::size_t n = s->focus.order().size();
        ASSERT_GE(n, home_order.size());
        float last_y = -1e9f;
        std::uint32_t last = 0;
        for (std::size_t i = 0; i < n; ++i) {
            s->focus.key(FocusKey::next, 0);
            ASSERT_TRUE(s->focus.focused());
            const std::uint32_t e = *s->focus.focused();
            const Rect r = s->layout.at(e).rect;
            // In view (with room for the ring) and reached by a tap there.
            const Rect view = s->layout.at(e).clip;
            EXPECT_NEAR(view.w, r.w, 0.01) << s->name(e);
            EXPECT_NEAR(view.h, r.h, 0.01) << s->name(e);
            EXPECT_EQ(s->view.hit(r.x + r.w / 2, r.y + r.h / 2), e) << s->name(e);
            // Reading order, in the scroll content's own terms.
            const float y = r.y + s->offset("HomeScroll");
            if (i > 1) {
                const Rect p = s->layout.at(last).rect;
                const float py = p.y + s->offset("HomeScroll");
                const bool same_line = y + r.h / 2 < py + p.h && py + p.h / 2 < y + r.h;
                EXPECT_TRUE(same_line ? r.x > p.x : y > last_y)
                    << s->name(last) << " then " << s->name(e);
            }
            last_y = y;
            last = e;
        }
    }
}

TEST_F(KeyboardFocusTest, NothingHiddenOrCoveredIsVisited) {
    auto s = home();
    const Lines order = s->names(s->focus.order());
    // Hidden: the other half of each pair, and everything off the home screen.
    for (const char* hidden : {"MainPairButtonOne", "MenuButtonTwo", "HomeButton", "QuitYes",
                               "SideMenuButtonOne", "Week01_Select"})
        EXPECT_EQ(std::count(order.begin(), order.end(), hidden), 0) << hidden;

    // The quit question's dim layer covers the screen: only its answers.
    s->tab_to("Topic_ChildBirth");
    s->app->press_back();
    s->frame();
    ASSERT_TRUE(s->app->active("QuitPanel"));
    EXPECT_EQ(s->focus.focused(), std::nullopt); // its control went under the layer
    EXPECT_EQ(s->walk(FocusKey::next, 3), (Lines{"QuitYes", "QuitNo", "QuitYes"}));

    // The side menu's sheet lies over the home screen under the top bar.
    auto m = home();
    m->app->tap("SideMenuButtonTwo");
    m->frame();
    for (const std::string& c : m->names(m->focus.order())) {
        const std::vector<std::uint32_t> views =
            scroll_views_holding(m->app->runtime().description(), m->id(c));
        EXPECT_TRUE(views.empty() || m->name(views.front()) != "HomeScroll") << c;
    }
    EXPECT_TRUE(m->tab_to("SupportButton"));
}

// A control drawn over another hides it from Tab as from a tap.
TEST_F(KeyboardFocusTest, AControlUnderAnotherIsNotVisited) {
    auto s = std::make_unique<Phone>(fonts, testing::AppHarness::from_text(R"(elements:
  - id: Root
    type: panel
    arrange: overlay
    children:
      - id: Under
        type: button
        text: "Under"
        width: 200
        height: 60
        tap: Menu.MenuButtonONE
      - id: Over
        type: button
        text: "Over"
        width: 200
        height: 60
        tap: Menu.MenuButtonTWO
      - id: Hidden
        type: button
        text: "Hidden"
        anchor: top
        shown: no
      - id: Beside
        type: button
        text: "Beside"
        anchor: bottom
        height: 60
      - id: P1
        type: panel
      - id: P2
        type: panel
components:
  - id: Menu
    type: MenuPannel
    element: Root
    refs: {menuPannel_1: P1, MenuPannel_2: P2}
)"));
    EXPECT_EQ(s->names(s->focus.order()), (Lines{"Over", "Beside"}));
    EXPECT_FALSE(s->focus.reachable(s->id("Under")));
    EXPECT_FALSE(s->focus.reachable(s->id("Hidden")));
}

TEST_F(KeyboardFocusTest, EnterAndSpaceTapTheFocusedControlAsATapWould) {
    // The same control tapped with the pointer, for comparison, in a window
    // tall enough to show it unscrolled.
    auto by_pointer = home(360, 915);
    const Rect r = by_pointer->rect("Topic_ParentalCare");
    by_pointer->pointer.down(r.x + r.w / 2, r.y + r.h / 2, 0);
    by_pointer->pointer.up(r.x + r.w / 2, r.y + r.h / 2, 10);
    const Lines tapped = by_pointer->app->take();
    ASSERT_FALSE(tapped.empty());
    EXPECT_EQ(tapped.front(), "op Main.Parental_Care_Buttn");

    for (SDL_Keycode sym : {SDLK_RETURN, SDLK_SPACE, SDLK_KP_ENTER}) {
        SCOPED_TRACE(SDL_GetKeyName(sym));
        auto s = home();
        ASSERT_TRUE(s->tab_to("Topic_ParentalCare"));
        s->app->take();
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        const InputEvent p = translate(key, 360, 720);
        ASSERT_EQ(p.kind, InputEvent::Kind::key);
        EXPECT_TRUE(s->focus.key(p.key, 0));
        EXPECT_EQ(s->app->take(), tapped);
        // A second press before the screen is laid out again meets a hidden
        // control, and is ignored as a tap on it would be.
        s->focus.key(p.key, 0);
        EXPECT_EQ(s->app->take(), Lines{"note tap-ignored Topic_ParentalCare hidden"});
        // Once laid out the focus has gone with its control; Tab starts at
        // the top of the topic page.
        s->frame();
        EXPECT_EQ(s->focus.focused(), std::nullopt);
        EXPECT_EQ(s->walk(FocusKey::next, 1), Lines{"HomeButton"});
        // A held key taps once.
        key.key.repeat = 1;
        EXPECT_EQ(translate(key, 360, 720).kind, InputEvent::Kind::none);
    }
}

TEST_F(KeyboardFocusTest, EscapeIsTheBackKeyAndLeavesTheFocusAlone) {
    auto s = home();
    s->tab_to("Topic_NewBorn");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_EQ(translate(key, 360, 720).kind, InputEvent::Kind::back);
    EXPECT_EQ(s->name(s->focus.focused()), "Topic_NewBorn");
}

TEST_F(KeyboardFocusTest, TheScrollKeysMoveTheViewUnderFocus) {
    auto s = home();
    const Layout::ScrollState& home_scroll = *s->layout.scroll_state(s->id("HomeScroll"));
    const float page = home_scroll.viewport_height - KeyboardFocus::line_step;
    const float end = home_scroll.max_offset();
    ASSERT_GT(end, 2 * KeyboardFocus::line_step);
    struct Case {
        SDL_Keycode sym;
        float offset;
    };
    // Nothing focused: the view under the window's centre.
    const Case cases[] = {{SDLK_DOWN, 48},      {SDLK_DOWN, 96},
                          {SDLK_UP, 48},        {SDLK_PAGEUP, 0},
                          {SDLK_UP, 0},         {SDLK_PAGEDOWN, std::min(page, end)},
                          {SDLK_HOME, 0},       {SDLK_END, end},
                          {SDLK_PAGEDOWN, end}, {SDLK_PAGEUP, std::max(0.0f, end - page)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = c.sym;
        const InputEvent p = translate(key, 360, 720);
        ASSERT_EQ(p.kind, InputEvent::Kind::key);
        s->focus.key(p.key, 0);
        EXPECT_NEAR(s->offset("HomeScroll"), c.offset, 0.01);
    }
    // Focus in a scroll view: that one moves, and the bar shows.
    auto page_screen = home();
    page_screen->app->tap("Topic_ParentalCare");
    page_screen->frame();
    ASSERT_TRUE(page_screen->tab_to("HomeButton"));
    page_screen->focus.key(FocusKey::line_down, 100);
    EXPECT_EQ(page_screen->offset("Scroll_ParentalCare"), 48);
    EXPECT_EQ(page_screen->pointer.scrolling(100), page_screen->id("Scroll_ParentalCare"));
    // Under the quit question nothing scrolls.
    page_screen->app->press_back();
    page_screen->frame();
    EXPECT_FALSE(page_screen->focus.key(FocusKey::line_down, 200));
    EXPECT_EQ(page_screen->offset("Scroll_ParentalCare"), 48);
}

TEST_F(KeyboardFocusTest, FocusOnAControlOutOfViewScrollsItIn) {
    auto s = home();
    const Rect box = s->view_box("HomeScroll");
    ASSERT_GT(s->rect("ExitButton").y, box.bottom()); // below the fold
    ASSERT_TRUE(s->tab_to("ExitButton"));
    const Rect exit = s->rect("ExitButton");
    const float ring = focus_ring_gap + focus_ring_width;
    EXPECT_GT(s->offset("HomeScroll"), 0);
    EXPECT_GE(exit.y - ring, box.y - 0.01f);
    EXPECT_LE(exit.bottom() + ring, box.bottom() + 0.01f);
    // The least distance: the ring's edge lands on the view's bottom.
    EXPECT_NEAR(exit.bottom() + ring, box.bottom(), 0.01f);
    // Round again to the first tile: the view comes back up to show it.
    EXPECT_TRUE(s->tab_to("Topic_WeekByWeek"));
    EXPECT_GE(s->rect("Topic_WeekByWeek").y - ring, box.y - 0.01f);
    // Walking it did not move anything it only looked at.
    const float before = s->offset("HomeScroll");
    s->focus.order();
    EXPECT_EQ(s->offset("HomeScroll"), before);
}

// What a tap opens inside a scroll view comes into view, at each phone size.
TEST_F(KeyboardFocusTest, ACardATapOpensBelowTheFoldIsScrolledIntoView) {
    auto s = home();
    const Rect box = s->view_box("HomeScroll");
    // Scroll the pair's control just into view at the bottom, and tap it.
    const Rect button = s->rect("MenuOptionTwo");
    ASSERT_GT(button.bottom(), box.bottom());
    s->pointer.scroll(s->id("HomeScroll"), button.bottom() - box.bottom() + 4, 0);
    const float before = s->offset("HomeScroll");
    const Rect at = s->rect("MenuOptionTwo");
    s->pointer.down(at.x + at.w / 2, at.y + at.h / 2, 0);
    s->pointer.up(at.x + at.w / 2, at.y + at.h / 2, 10);
    EXPECT_EQ(s->app->take().front(), "op Menu.MenuButtonTWO");
    s->frame();
    ASSERT_TRUE(s->app->active("MenuPanelTwo"));
    const Rect card = s->rect("MenuPanelTwo");
    EXPECT_GT(s->offset("HomeScroll"), before);
    // The card is much taller than the view: it shows from its top, moved
    // the least distance there is to that.
    ASSERT_GT(card.h, box.h);
    EXPECT_NEAR(card.y, box.y, 0.01);

    // By the keyboard the same.
    auto k = home();
    ASSERT_TRUE(k->tab_to("MenuButtonOne"));
    k->focus.key(FocusKey::activate, 0);
    k->frame();
    ASSERT_TRUE(k->app->active("MenuPanelOne"));
    EXPECT_NEAR(k->rect("MenuPanelOne").y, box.y, 0.01);
    // The focused control was swapped out: the focus went with it.
    EXPECT_EQ(k->focus.focused(), std::nullopt);
}

// A tap that shows what is already in view, or shows a whole screen, moves
// nothing.
TEST_F(KeyboardFocusTest, ATapThatOpensNothingOutOfViewScrollsNothing) {
    auto s = home();
    s->app->tap("Topic_ParentalCare");
    s->frame();
    s->app->tap("HomeButton"); // the home screen comes back as a whole
    s->frame();
    EXPECT_EQ(s->offset("HomeScroll"), 0);
}

} // namespace
} // namespace cradle

namespace cradle {
namespace {

// Under an interstitial the app draws, Tab reaches its close control (and
// nothing under it), the ring is drawn round it, and Enter closes it; Tab
// then goes on through the screen as before.
TEST_F(KeyboardFocusTest, TabReachesTheInterstitialsCloseAndEnterClosesIt) {
    auto phone = home();
    phone->app->call("AdManager.ShowVideo");
    phone->frame();
    ASSERT_TRUE(phone->app->runtime().ads().covering());
    phone->app->take();

    EXPECT_TRUE(phone->focus.key(FocusKey::next, 0));
    EXPECT_TRUE(phone->focus.ad_close_focused());
    EXPECT_EQ(phone->focus.focused(), std::nullopt) << "nothing under the ad takes the focus";
    EXPECT_FALSE(phone->focus.key(FocusKey::previous, 0)) << "the one control: the focus stays";
    EXPECT_EQ(phone->app->take(), Lines{"focus ad-close"});

    // The ring: a stroke in the focus ring's colour around the close control.
    DisplayList list;
    PictureCache pictures(nullptr);
    phone->screen.draw(1, pictures, list);
    const Rect close = interstitial_close(phone->layout);
    const auto ringed = [&](const DisplayList& l) {
        return std::any_of(l.commands.begin(), l.commands.end(), [&](const DrawCommand& c) {
            const auto* s = std::get_if<StrokeShape>(&c);
            return s != nullptr && s->color == Palette().focus_ring() &&
                   static_cast<float>(
                       s->rect.x)<close.x&& static_cast<float>(s->rect.x + s->rect.w)>
                       close.right();
        });
    };
    EXPECT_TRUE(ringed(list));

    EXPECT_TRUE(phone->focus.key(FocusKey::activate, 0));
    EXPECT_FALSE(phone->app->runtime().ads().covering());
    EXPECT_EQ(phone->app->take(), Lines{"note ads-closed"});
    EXPECT_FALSE(phone->focus.ad_close_focused());
    phone->frame();
    DisplayList after;
    phone->screen.draw(1, pictures, after);
    EXPECT_FALSE(ringed(after));
    EXPECT_TRUE(phone->tab_to("HomeHelpButton"));
}

// The week card is tagged keeps_focus: when the control the keyboard is on
// goes with the part of the card it was in (the entry after Done, Forget's
// question after its answer), the focus goes to the card's first control,
// not back to the top of the screen.
TEST_F(KeyboardFocusTest, EnterOnTheWeekCardLeavesTheFocusOnTheCard) {
    auto harness = testing::AppHarness::shipped();
    harness->runtime().set_today({2027, 1, 15});
    harness->runtime().region().set_country("GB");
    Phone s(fonts, std::move(harness));
    // Enter, then a frame as the window runs it; what the two traced.
    auto enter = [&] {
        s.focus.key(FocusKey::activate, 0);
        Lines lines = s.app->take();
        s.frame();
        const Lines framed = s.app->take();
        lines.insert(lines.end(), framed.begin(), framed.end());
        return lines;
    };
    ASSERT_TRUE(s.tab_to("WeekAdd"));
    enter();
    EXPECT_EQ(s.name(s.focus.focused()), "WeekKindDue");
    ASSERT_TRUE(s.tab_to("WeekEntryTyped"));
    EXPECT_EQ(s.screen.entry().focused(), s.id("WeekEntryTyped"));
    s.screen.entry().commit("01/06/2027");
    // Enter in the field ends the typing and stays on the field.
    enter();
    EXPECT_EQ(s.screen.entry().focused(), std::nullopt);
    EXPECT_EQ(s.name(s.focus.focused()), "WeekEntryTyped");
    ASSERT_TRUE(s.tab_to("WeekEntryDone"));
    EXPECT_EQ(testing::lines_starting(enter(), "pregnancy "), Lines{"pregnancy 20+3"});
    EXPECT_EQ(s.name(s.focus.focused()), "WeekOpen");

    // Forget's question: its first answer, then after Forget the Undo.
    ASSERT_TRUE(s.tab_to("WeekForget"));
    enter();
    EXPECT_EQ(s.name(s.focus.focused()), "WeekForgetCancel");
    EXPECT_EQ(s.walk(FocusKey::next, 1), Lines{"WeekForgetConfirm"});
    EXPECT_EQ(testing::lines_starting(enter(), "week-card "), Lines{"week-card empty"});
    EXPECT_EQ(s.name(s.focus.focused()), "WeekUndoButton");
    EXPECT_EQ(testing::lines_starting(enter(), "pregnancy "), Lines{"pregnancy 20+3"});
    EXPECT_EQ(s.name(s.focus.focused()), "WeekOpen");
}

} // namespace
} // namespace cradle
