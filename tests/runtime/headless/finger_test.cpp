// A script's press lands as a finger does: at the centre of the control as the
// real fonts lay it out, through the pointer handling the window uses.
#include "runtime/headless/finger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

// The menu component on a hidden host with its two buttons, opening the
// panels named; the scene's last root child and its components.
std::string menu_host(const std::string& first, const std::string& second) {
    return "      - id: Host\n        type: panel\n        shown: no\n        children:\n"
           "          - {id: B1, type: button, label: 'B1'}\n          - {id: B2, type: button, label: 'B2'}\n"
           "components:\n  - id: Menu\n    type: MenuPannel\n    element: Host\n"
           "    refs: {menuPannel_1: " +
           first + ", MenuPannel_2: " + second + ", MenuButton_1: B1, MenuButton_2: B2}\n";
}

// Two buttons, a scroll view whose last button starts below its fold, and a
// filled strip over the top button that the first button's operation shows.
std::string veiled_scene() {
    std::string text = R"(elements:
  - id: Root
    type: panel
    children:
      - id: Page
        type: panel
        arrange: column
        children:
          - id: Open
            type: button
            text: "Open"
            height: 60
            tap: Menu.MenuButtonONE
          - id: Shut
            type: button
            text: "Shut"
            height: 60
            tap: Menu.MenuButtonTWO
          - id: List
            type: scroll
            height: 200
            children:
)";
    for (int i = 0; i < 30; ++i)
        text += "              - id: Line" + std::to_string(i) +
                "\n                type: text\n                text: \"Line " + std::to_string(i) +
                "\"\n";
    text += R"(              - id: Deep
                type: button
                text: "Deep"
                height: 60
                tap: Menu.MenuButtonTWO
          - id: Room
            type: panel
            height: 600
          - id: Below
            type: button
            text: "Below"
            height: 60
            tap: Menu.MenuButtonTWO
      - id: Veil
        type: panel
        height: 60
        anchor: top
        fill: "#ffffff"
      - id: Spare
        type: panel
        shown: no
)" + menu_host("Veil", "Spare");
    return text;
}

// A button drawn over another that fills the same place.
const std::string stacked_scene = R"(elements:
  - id: Root
    type: panel
    children:
      - id: Under
        type: button
        text: "Under"
        tap: Menu.MenuButtonONE
      - id: Over
        type: button
        text: "Over"
        tap: Menu.MenuButtonTWO
      - id: P1
        type: panel
        shown: no
      - id: P2
        type: panel
        shown: no
)" + menu_host("P1", "P2");

TEST(FingerTest, WhatIsDrawnOverAControlTakesThePress) {
    auto app = testing::AppHarness::from_text(veiled_scene());
    ASSERT_NE(app, nullptr);
    app->start();
    // Nothing over it yet: the press is the control's tap. Its operation
    // shows the strip over it.
    EXPECT_EQ(testing::lines_starting(app->press("Open"), "op "), Lines{"op Menu.MenuButtonONE"});
    ASSERT_TRUE(app->active("Veil"));
    EXPECT_EQ(app->press("Open"), Lines{"note tap-ignored Open covered-by Veil"});
    // The control beside it is still reached, and a tap by name still lands.
    EXPECT_EQ(testing::lines_starting(app->press("Shut"), "op "), Lines{"op Menu.MenuButtonTWO"});
    EXPECT_EQ(testing::lines_starting(app->tap("Open"), "op "), Lines{"op Menu.MenuButtonONE"});
}

// Below the scroll view's fold, a control is scrolled into view first, as a
// person scrolls to it.
TEST(FingerTest, AControlBelowTheFoldIsScrolledToAndPressed) {
    auto app = testing::AppHarness::from_text(veiled_scene());
    ASSERT_NE(app, nullptr);
    app->start();
    // Thirty lines of text come before it in a view 200 units tall.
    EXPECT_EQ(app->press("Deep"),
              (Lines{"op Menu.MenuButtonTWO", "show B1", "hide B2", "show Spare", "hide Veil"}));
}

TEST(FingerTest, APressOutsideWhatCanBeTappedReachesNothing) {
    auto app = testing::AppHarness::from_text(veiled_scene());
    ASSERT_NE(app, nullptr);
    app->start();
    struct Case {
        const char* control;
        Lines lines;
    };
    const Case cases[] = {
        // Past the bottom of the window, where no scrolling brings it.
        {"Below", {"note tap-ignored Below out-of-view"}},
        // Not on screen at all (MenuPannel's start-up hid it).
        {"B2", {"note tap-ignored B2 hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(app->press(c.control), c.lines);
    }
}

TEST(FingerTest, AButtonDrawnOverAnotherIsTheOneTapped) {
    auto app = testing::AppHarness::from_text(stacked_scene);
    ASSERT_NE(app, nullptr);
    app->start();
    const Lines lines = app->press("Under");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "note tap-ignored Under covered-by Over");
    EXPECT_EQ(testing::lines_starting(lines, "op "), Lines{"op Menu.MenuButtonTWO"});
}

// Where nothing is over the controls, pressing them is tapping them: a
// walk through the shipped screens prints the same trace both ways.
TEST(FingerTest, OnTheShippedScreensAPressIsATap) {
    const char* walk[] = {"Topic_ParentalCare", "HomeButton",       "MainPairButtonTwo",
                          "MainPairButtonOne",  "Topic_WeekByWeek", "Week08_Select",
                          "Week08_Back"};
    // One app after the other: the ad manager and the side menu are found
    // through registries the whole process shares.
    std::vector<Lines> by_tap;
    {
        auto tapped = testing::AppHarness::shipped();
        tapped->start();
        for (const char* control : walk) by_tap.push_back(tapped->tap(control));
    }
    auto pressed = testing::AppHarness::shipped();
    pressed->start();
    for (std::size_t i = 0; i < std::size(walk); ++i) {
        SCOPED_TRACE(walk[i]);
        EXPECT_EQ(pressed->press(walk[i]), by_tap[i]);
        EXPECT_FALSE(testing::lines_starting(by_tap[i], "op ").empty());
    }
}

// An interstitial covers the whole screen: the press is noted as covered,
// as a tap is, and runs nothing.
TEST(FingerTest, UnderAnInterstitialAPressIsCovered) {
    auto app = testing::AppHarness::shipped();
    app->start();
    app->frame(); // the first interstitial loads
    app->tap("Topic_Exercises");
    const Lines home = app->tap("HomeButton");
    ASSERT_EQ(testing::lines_starting(home, "ads show-interstitial").size(), 1u);
    ASSERT_TRUE(app->runtime().ads().covering());
    EXPECT_EQ(app->press("Topic_ParentalCare"),
              Lines{"note tap-ignored Topic_ParentalCare covered"});
}

} // namespace
} // namespace cradle
