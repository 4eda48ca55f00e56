// The runtime's own rules, on small scenes: what is active, what the tag
// lookup finds, start-up order, frames, taps, destruction and the ad network.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/admob_mannager.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using testing::AppHarness;
using Lines = std::vector<std::string>;

// Two nested pages under a hidden parent, a tagged pair, a menu and a main
// controller that only needs its quit panel for the per-frame step.
constexpr const char* small_scene = R"(
elements:
  - id: Root
    type: panel
    children:
      - id: Outer
        type: panel
        shown: no
        children:
          - id: Inner
            type: button
            text: "Inner"
            tap: Menu.MenuButtonONE
          - id: TaggedHidden
            type: panel
            tags: [LevelPannels]
      - id: TaggedFirst
        type: panel
        shown: no
        tags: [LevelPannels, Other]
      - id: TaggedSecond
        type: panel
        tags: LevelPannels
      - id: Quit
        type: panel
        shown: no
      - id: Open
        type: button
        text: "Open"
        tap: [Menu.MenuButtonONE, Menu.MenuButtonTWO]
      - id: MenuHost
        type: panel
        shown: no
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
    values:
      banner_id: b
      Instant_id: i
  - id: Menu
    type: MenuPannel
    element: MenuHost
    refs:
      menuPannel_1: P1
      MenuPannel_2: P2
      MenuButton_1: B1
      MenuButton_2: B2
  - id: Weeks
    type: WeekByWeek
    element: Root
  - id: Main
    type: GameManager
    element: Root
    refs:
      quitPanel: Quit
)";

std::unique_ptr<AppHarness> started() {
    auto app = AppHarness::from_text(small_scene);
    if (app) app->start();
    return app;
}

TEST(Runtime, ActiveNeedsTheElementAndEveryAncestorShown) {
    auto app = started();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->flag("Inner"));
    EXPECT_FALSE(app->active("Inner")); // Outer is hidden
    EXPECT_EQ(app->tap("Inner"), Lines{"note tap-ignored Inner hidden"});
    app->runtime().graph().set_flag(app->runtime().graph().find("Outer"), true);
    EXPECT_TRUE(app->active("Inner"));
    EXPECT_EQ(app->tap("Inner").front(), "op Menu.MenuButtonONE");
}

TEST(Runtime, StartUpsRunInListedOrderWhateverTheElementAndOnlyWhereThereIsOne) {
    auto app = AppHarness::from_text(small_scene);
    ASSERT_NE(app, nullptr);
    // MenuHost is hidden, yet its menu starts; the week pages have no start-up.
    const Lines starts = testing::lines_starting(app->start(), "start ");
    EXPECT_EQ(starts, (Lines{"start Ads", "start Menu", "start Main"}));
}

TEST(Runtime, PerFrameStepRunsOnlyWhileItsElementIsActive) {
    auto app = started();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->frame(),
              (Lines{"frame 1", "find-tag LevelPannels TaggedSecond", "key-down back no"}));
    app->runtime().graph().set_flag(app->runtime().graph().find("Root"), false);
    EXPECT_EQ(app->frame(), Lines{"frame 2"});
}

TEST(Runtime, TagLookupFindsTheFirstActiveBearerInDocumentOrder) {
    auto app = started();
    ASSERT_NE(app, nullptr);
    SceneGraph& graph = app->runtime().graph();
    auto found = [&] {
        const ElementHandle h = graph.first_active_with_tag("LevelPannels");
        return h.is_none() ? std::string("none") : graph.at(h).id;
    };
    // TaggedHidden is earlier but its parent is hidden.
    EXPECT_EQ(found(), "TaggedSecond");
    graph.set_flag(graph.find("TaggedFirst"), true);
    EXPECT_EQ(found(), "TaggedFirst");
    graph.set_flag(graph.find("Outer"), true);
    EXPECT_EQ(found(), "TaggedHidden");
    app->runtime().destroy(graph.find("Outer"));
    EXPECT_EQ(found(), "TaggedFirst");
    graph.set_flag(graph.find("TaggedFirst"), false);
    graph.set_flag(graph.find("TaggedSecond"), false);
    EXPECT_EQ(found(), "none");
    EXPECT_TRUE(graph.first_active_with_tag("NoSuchTag").is_none());
}

TEST(Runtime, ATapRunsItsBindingsInOrder) {
    auto app = started();
    ASSERT_NE(app, nullptr);
    const Lines ops = testing::lines_starting(app->tap("Open"), "op ");
    EXPECT_EQ(ops, (Lines{"op Menu.MenuButtonONE", "op Menu.MenuButtonTWO"}));
    EXPECT_TRUE(app->flag("P2"));
    EXPECT_FALSE(app->flag("P1"));
}

TEST(Runtime, DestroyedElementsAreNullReferencesAndNoLongerTappable) {
    auto app = started();
    ASSERT_NE(app, nullptr);
    app->runtime().destroy(app->runtime().graph().find("MenuHost"));
    // P1 went with its parent: the menu's operation stops at its first use.
    EXPECT_EQ(app->call("Menu.MenuButtonONE"),
              (Lines{"op Menu.MenuButtonONE",
                     "error null-reference Menu.MenuButtonONE Menu.MenuButton_1"}));
    EXPECT_EQ(app->tap("B1"), Lines{"note tap-ignored B1 hidden"});
    app->runtime().dump();
    const Lines states = app->take();
    EXPECT_EQ(std::count(states.begin(), states.end(), "state P1 on"), 0);
    EXPECT_EQ(states.front(), "state Root on");
}

TEST(Runtime, LivenessOfAnUnsetPageIsTracedAsEmpty) {
    auto app = started();
    ASSERT_NE(app, nullptr);
    // No frame yet: the main controller's week page was never looked up.
    const Lines steps = app->call("Main.NoBtnClicked");
    EXPECT_EQ(steps, (Lines{"op Main.NoBtnClicked", "cancel-quit", "hide Quit"}));
    const Lines topic = app->call("Main.Exercises_Button");
    // The first reference it uses is empty: stops at once, after the op line.
    EXPECT_EQ(topic, (Lines{"op Main.Exercises_Button",
                            "error null-reference Main.Exercises_Button Main.HomeMenu_Pannel"}));
}

TEST(Runtime, BackKeyIsSeenByTheNextFrameOnly) {
    auto app = started();
    ASSERT_NE(app, nullptr);
    app->press_back();
    EXPECT_FALSE(app->flag("Quit"));
    const Lines frame = app->frame();
    EXPECT_NE(std::find(frame.begin(), frame.end(), "key-down back yes"), frame.end());
    EXPECT_TRUE(app->flag("Quit"));
    const Lines next = app->frame();
    EXPECT_NE(std::find(next.begin(), next.end(), "key-down back no"), next.end());
}

TEST(Runtime, CoveringInterstitialTakesTapsAndTheBackKey) {
    auto app = started();
    ASSERT_NE(app, nullptr);
    app->frame(); // the start-up's request has loaded
    EXPECT_EQ(app->call("Ads.ShowVideo").back(), "ads show-interstitial");
    EXPECT_TRUE(app->runtime().ads().covering());
    EXPECT_EQ(app->tap("Open"), Lines{"note tap-ignored Open covered"});
    // A call is not a tap: it runs as a bound control's operation would.
    EXPECT_EQ(app->call("Menu.MenuButtonONE").front(), "op Menu.MenuButtonONE");

    EXPECT_EQ(app->press_back(), Lines{"note ads-closed"});
    EXPECT_FALSE(app->runtime().ads().covering());
    const Lines frame = app->frame();
    EXPECT_NE(std::find(frame.begin(), frame.end(), "key-down back no"), frame.end());
    EXPECT_FALSE(app->flag("Quit"));
    EXPECT_EQ(app->tap("Open").front(), "op Menu.MenuButtonONE");
}

TEST(Runtime, ComponentsLeaveTheirRegistriesWhenTheSceneGoes) {
    {
        auto app = started();
        ASSERT_NE(app, nullptr);
        EXPECT_FALSE(admob_mannager::Instance.empty());
    }
    // A later scene without an ad manager must not reach the old one.
    EXPECT_TRUE(admob_mannager::Instance.empty());
    EXPECT_THROW(admob_mannager::Instance.get(), NullReference);
}

} // namespace
} // namespace cradle
