// What a person sees after each kind of step on the shipped screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/app_components.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using testing::AppHarness;
using Flags = std::map<std::string, bool>;

class ShippedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        app = AppHarness::shipped();
        app->start();
        app->frame();
    }

    // Every element's own flag.
    Flags flags() const {
        Flags out;
        const SceneGraph& graph = app->runtime().graph();
        for (std::uint32_t i = 0; i < graph.size(); ++i)
            out[graph.at({i}).id] = graph.at({i}).own_flag;
        return out;
    }

    // The elements whose flags differ between two snapshots.
    static std::vector<std::string> changed(const Flags& before, const Flags& after) {
        std::vector<std::string> out;
        for (const auto& [id, on] : after) {
            if (before.at(id) != on) out.push_back(id);
        }
        return out;
    }

    std::vector<std::string> shown_of(std::initializer_list<const char*> ids) const {
        std::vector<std::string> out;
        for (const char* id : ids) {
            if (app->flag(id)) out.push_back(id);
        }
        return out;
    }

    std::unique_ptr<AppHarness> app;
};

TEST_F(ShippedScreens, LaunchShowsTheHomeMenuWithBothPairsAtRest) {
    EXPECT_TRUE(app->active("HomeMenu"));
    EXPECT_FALSE(app->active("Categories"));
    EXPECT_FALSE(app->active("QuitPanel"));
    EXPECT_EQ(shown_of({"MainPairPanelOne", "MainPairPanelTwo", "MainPairButtonOne",
                        "MainPairButtonTwo"}),
              std::vector<std::string>{"MainPairButtonTwo"});
    EXPECT_EQ(shown_of({"SideMenuPanelOne", "SideMenuPanelTwo", "SideMenuButtonOne",
                        "SideMenuButtonTwo"}),
              std::vector<std::string>{"SideMenuButtonTwo"});
    // The menu panel starts the other way round: only its first button.
    EXPECT_EQ(shown_of({"MenuPanelOne", "MenuPanelTwo", "MenuButtonOne", "MenuButtonTwo"}),
              std::vector<std::string>{"MenuButtonOne"});
}

TEST_F(ShippedScreens, EachTopicShowsOnlyItsTitleAndPanel) {
    const char* topics[] = {"WeekByWeek", "ParentalCare",    "ChildBirth",        "BirthControl",
                            "NewBorn",    "BabyDevelopment", "ChildHealth",       "Infertility",
                            "Exercises",  "PregnancyDiet",   "PregnancyPlanning", "TenTips",
                            "Symptoms"};
    for (const char* topic : topics) {
        SCOPED_TRACE(topic);
        app->press(std::string("Topic_") + topic);
        EXPECT_FALSE(app->active("HomeMenu"));
        EXPECT_TRUE(app->active("Categories"));
        for (const char* other : topics) {
            EXPECT_EQ(app->active(std::string("Title_") + other), other == topic) << other;
            EXPECT_EQ(app->active(std::string("Content_") + other), other == topic) << other;
        }
        app->press("HomeButton");
        app->runtime().ads().close();
        EXPECT_TRUE(app->active("HomeMenu"));
        EXPECT_FALSE(app->active("Categories"));
    }
}

TEST_F(ShippedScreens, SameTopicTwiceLooksLikeOnce) {
    app->press("Topic_Exercises");
    const Flags once = flags();
    // The home menu is gone, so a second tap on the topic cannot land; the
    // operation itself, run again, changes nothing.
    EXPECT_EQ(app->press("Topic_Exercises"),
              std::vector<std::string>{"note tap-ignored Topic_Exercises hidden"});
    app->call("Main.Exercises_Button");
    EXPECT_EQ(flags(), once);
}

TEST_F(ShippedScreens, BackKeyOnlyOpensTheQuitPanelWherever) {
    const std::vector<std::vector<std::string>> paths = {
        {},                                    // home menu
        {"Topic_ChildHealth"},                 // a topic
        {"Topic_WeekByWeek", "Week20_Select"}, // a week page
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.empty() ? "home" : path.back());
        SetUp();
        for (const std::string& control : path) app->press(control);
        app->frame();
        const Flags before = flags();
        app->press_back();
        app->frame();
        EXPECT_EQ(changed(before, flags()), std::vector<std::string>{"QuitPanel"});
        app->press_back();
        app->frame();
        EXPECT_TRUE(app->active("QuitPanel"));
        app->press("QuitNo");
        EXPECT_EQ(changed(before, flags()), std::vector<std::string>{});
    }
}

TEST_F(ShippedScreens, QuitEndsTheAppAtTheEndOfTheFrameUnlessCancelledFirst) {
    app->press_back();
    app->frame();
    app->press("QuitYes");
    EXPECT_FALSE(app->runtime().ended());
    app->press("QuitNo"); // cancels the pending quit before the frame ends
    app->frame();
    EXPECT_FALSE(app->runtime().ended());

    app->press("ExitButton");
    EXPECT_FALSE(app->runtime().ended());
    const auto last = app->frame();
    EXPECT_TRUE(app->runtime().ended());
    EXPECT_EQ(last.back(), "ended");
    EXPECT_TRUE(app->frame().empty()); // no frame runs once the app has ended
}

TEST_F(ShippedScreens, WeekSelectionShowsOnePageAndWeeksFortyAndFortyOneNone) {
    app->press("Topic_WeekByWeek");
    auto shown_pages = [&] {
        std::vector<int> weeks;
        for (int k = 1; k <= 39; ++k) {
            char id[16];
            std::snprintf(id, sizeof id, "Week%02d_Page", k);
            if (app->active(id)) weeks.push_back(k);
        }
        return weeks;
    };
    for (int n : {1, 2, 20, 39, 12, 12, 40, 41, 5}) {
        SCOPED_TRACE(n);
        char id[16];
        std::snprintf(id, sizeof id, "Week%02d_Select", n);
        // By name: a shown page covers the list, so a finger would need
        // the way back to it between weeks.
        app->tap(id);
        EXPECT_EQ(shown_pages(), n <= 39 ? std::vector<int>{n} : std::vector<int>{});
    }
    // Leaving the pages hides them all, resets the side menu and asks for an ad.
    const auto steps = app->press("Week05_Back");
    EXPECT_EQ(shown_pages(), std::vector<int>{});
    EXPECT_EQ(shown_of({"SideMenuPanelOne", "SideMenuPanelTwo", "SideMenuButtonOne",
                        "SideMenuButtonTwo"}),
              std::vector<std::string>{"SideMenuButtonOne"});
    EXPECT_EQ(steps.back(), "ads show-interstitial");
    // The week list stays where it was: the back step touches no main panel.
    EXPECT_TRUE(app->active("Content_WeekByWeek"));
}

TEST_F(ShippedScreens, BackFromTheWeekListGoesHomeAndTheNextTopicHidesTheShownPage) {
    // By name: the state under test (a page left shown under the list) is
    // one a finger cannot reach, since the page covers the list's back.
    app->press("Topic_WeekByWeek");
    app->press("Week08_Select");
    app->frame();
    app->tap("WeekByWeekBack");
    EXPECT_TRUE(app->active("HomeMenu"));
    // Only the home menu and the week list changed.
    EXPECT_TRUE(app->flag("Categories"));
    EXPECT_TRUE(app->flag("Title_WeekByWeek"));
    EXPECT_FALSE(app->flag("Content_WeekByWeek"));
    EXPECT_TRUE(app->flag("Week08_Page"));

    const auto frame = app->frame();
    EXPECT_NE(std::find(frame.begin(), frame.end(), "find-tag LevelPannels Week08_Page"),
              frame.end());
    const auto steps = app->tap("Topic_Infertility");
    EXPECT_FALSE(app->flag("Week08_Page"));
    // The page goes before the panels are swept.
    const auto hide_page = std::find(steps.begin(), steps.end(), "hide Week08_Page");
    const auto sweep = std::find(steps.begin(), steps.end(), "hide Content_WeekByWeek");
    EXPECT_LT(hide_page, sweep);
}

TEST_F(ShippedScreens, HomeResetsTheSideMenuAndLeavesTheMainPair) {
    // By name: the open panels cover the controls tapped after them.
    app->tap("MainPairButtonTwo");
    app->runtime().ads().close();
    app->tap("SideMenuButtonTwo");
    app->tap("Topic_Symptoms");
    // A topic puts the main pair back at rest, whatever it was.
    EXPECT_EQ(shown_of({"MainPairPanelOne", "MainPairPanelTwo", "MainPairButtonOne",
                        "MainPairButtonTwo"}),
              std::vector<std::string>{"MainPairButtonTwo"});
    app->tap("MainPairButtonTwo"); // hidden: the home menu is not shown
    app->call("Main.Button_One");
    const Flags main_pair_before = flags();
    app->tap("HomeButton");
    EXPECT_EQ(shown_of({"SideMenuPanelOne", "SideMenuPanelTwo", "SideMenuButtonOne",
                        "SideMenuButtonTwo"}),
              std::vector<std::string>{"SideMenuButtonOne"});
    for (const char* id :
         {"MainPairPanelOne", "MainPairPanelTwo", "MainPairButtonOne", "MainPairButtonTwo"})
        EXPECT_EQ(app->flag(id), main_pair_before.at(id)) << id;
}

TEST_F(ShippedScreens, TogglePairsSwapTheirPanels) {
    struct Step {
        const char* control;
        std::vector<std::string> shown;
    };
    const std::vector<const char*> side = {"SideMenuPanelOne", "SideMenuPanelTwo",
                                           "SideMenuButtonOne", "SideMenuButtonTwo"};
    const std::vector<const char*> menu = {"MenuPanelOne", "MenuPanelTwo", "MenuButtonOne",
                                           "MenuButtonTwo"};
    auto shown = [&](const std::vector<const char*>& ids) {
        std::vector<std::string> out;
        for (const char* id : ids) {
            if (app->flag(id)) out.push_back(id);
        }
        return out;
    };
    const Step side_steps[] = {
        {"SideMenuButtonTwo", {"SideMenuPanelTwo", "SideMenuButtonOne"}},
        {"SideMenuButtonOne", {"SideMenuPanelOne", "SideMenuButtonTwo"}},
        {"SideMenuButtonTwo", {"SideMenuPanelTwo", "SideMenuButtonOne"}},
    };
    for (const Step& step : side_steps) {
        app->press(step.control);
        EXPECT_EQ(shown(side), step.shown) << step.control;
    }
    // Twice in a row keeps the second panel open.
    app->call("Side.Button_Two");
    EXPECT_EQ(shown(side), (std::vector<std::string>{"SideMenuPanelTwo", "SideMenuButtonOne"}));
    // After a home reset the first button opens the first panel.
    app->press("Topic_Exercises");
    app->press("HomeButton");
    app->runtime().ads().close();
    app->press("SideMenuButtonOne");
    EXPECT_EQ(shown(side), (std::vector<std::string>{"SideMenuPanelOne", "SideMenuButtonTwo"}));

    const Step menu_steps[] = {
        {"MenuButtonOne", {"MenuPanelOne", "MenuButtonTwo"}},
        {"MenuButtonTwo", {"MenuPanelTwo", "MenuButtonOne"}},
    };
    for (const Step& step : menu_steps) {
        // By name: the side panel left open above covers the menu's buttons.
        app->tap(step.control);
        EXPECT_EQ(shown(menu), step.shown) << step.control;
    }
}

// With two side menus, the one that starts last is the one reset on the way home.
TEST(SideMenuRegistry, TheSideMenuThatStartsLastIsTheOneReset) {
    std::ifstream in(testing::shipped_screens() / scene_file_name);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string second = R"(
  - id: SecondSide
    type: SideMenuPannel
    element: HomeMenu
    refs:
      PannelOne: MenuPanelOne
      PannelTwo: MenuPanelTwo
      ButtonOne: MenuButtonOne
      ButtonTwo: MenuButtonTwo
)";
    auto app = AppHarness::from_text(text.str() + second);
    ASSERT_NE(app, nullptr);
    app->start();
    app->press("Topic_Exercises");
    const auto steps = app->press("HomeButton");
    const std::vector<std::string> reset = {"hide MenuPanelOne", "hide MenuPanelTwo",
                                            "show MenuButtonOne", "hide MenuButtonTwo"};
    EXPECT_NE(std::search(steps.begin(), steps.end(), reset.begin(), reset.end()), steps.end());
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "hide SideMenuPanelOne"), steps.end());
}

} // namespace
} // namespace cradle
