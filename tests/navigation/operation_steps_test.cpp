// Every operation of every component, with the exact platform calls it makes,
// in order, against a platform that only records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/admob_mannager.h"
#include "navigation/game_manager.h"
#include "navigation/menu_pannel.h"
#include "navigation/side_menu_pannel.h"
#include "navigation/week_by_week.h"
#include "tests/support/recording_platform.h"

namespace cradle {
namespace {

using testing::RecordingPlatform;
using Steps = std::vector<std::string>;

Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The orders in which the main screen sweeps its titles and panels.
const std::vector<std::string> title_sweep = {
    "WeekByWeekText",      "ParentalCareText",    "ChildBirthText",    "BirthControlText",
    "NewBornText",         "BabyDevelopmentText", "ChildHealth",       "PregnancyPlanningText",
    "TenTipsForWomenText", "SignsSymptomsText",   "PregnancyDietText", "ExercisesText",
    "InfertilityText"};
const std::vector<std::string> panel_sweep = {
    "WeekByWeek_Pannel",    "PrentalCrare_Pannel",      "ChildBirth_Pannel",
    "BirthControle_Pannel", "NewBabyBorn_Pannel",       "BabyDevelopment_Pannel",
    "ChiledHealth_Pannel",  "Infertility_Pannel",       "Exercises_Pannel",
    "PregnancyDiet_Pannel", "PregnancyPlanning_Pannel", "TenTipsForWomen_pANNEL",
    "SignsSymptoms_pannel"};

// Shows `shown` (possibly none) and hides the rest, in the order given.
Steps sweep(const std::vector<std::string>& names, const std::string& shown,
            const std::string& prefix = "") {
    Steps steps;
    for (const std::string& name : names)
        steps.push_back((name == shown ? "show " : "hide ") + prefix + name);
    return steps;
}

std::vector<std::string> week_pages() {
    std::vector<std::string> pages;
    for (int k = 1; k <= 39; ++k) pages.push_back("week" + std::to_string(k));
    return pages;
}

const Steps side_home_reset = {"hide side.PannelOne", "hide side.PannelTwo", "show side.ButtonOne",
                               "hide side.ButtonTwo"};
const Steps interstitial_not_ready = {"ads request-interstitial", "ads interstitial-ready no"};
const Steps interstitial_shown = {"ads request-interstitial", "ads interstitial-ready yes",
                                  "ads show-interstitial"};
const Steps banner = {"ads banner 320x50 bottom-center 5 defaultBanner"};

Steps topic(const std::string& title, const std::string& panel) {
    return Steps{"hide HomeMenu_Pannel", "show Categories_Pannel"} + sweep(title_sweep, title) +
           Steps{"alive empty no"} + sweep(panel_sweep, panel) +
           Steps{"hide PannelTwo", "hide PannelOne", "show ButtonTwo", "hide ButtonOne"};
}

// One of each component, every reference pointing at an element named after
// its field (the side menu's prefixed "side."), both registries filled.
struct Rig {
    RecordingPlatform platform;
    admob_mannager ads;
    BannerAd banner_ad;
    GameManager main;
    SideMenuPannel side;
    WeekByWeek weeks;
    MenuPannel menu;

    Rig() {
        platform.attach(ads, admob_mannager::registration(), "ads.");
        ads.banner_id = "banner-unit";
        ads.Instant_id = "interstitial-unit";
        platform.attach(banner_ad, BannerAd::registration(), "banner.");
        platform.attach(main, GameManager::registration(), "");
        platform.attach(side, SideMenuPannel::registration(), "side.");
        platform.attach(weeks, WeekByWeek::registration(), "");
        platform.attach(menu, MenuPannel::registration(), "");
        admob_mannager::Instance.set(ads);
        SideMenuPannel::SideMenuScript.set(side);
    }

    Component& component(const std::string& name) {
        if (name == "admob_mannager") return ads;
        if (name == "BannerAd") return banner_ad;
        if (name == "GameManager") return main;
        if (name == "SideMenuPannel") return side;
        if (name == "WeekByWeek") return weeks;
        return menu;
    }
};

const ComponentType& type_named(const std::string& name) {
    static const std::vector<ComponentType> types = {
        admob_mannager::registration(), BannerAd::registration(),   GameManager::registration(),
        SideMenuPannel::registration(), WeekByWeek::registration(), MenuPannel::registration()};
    for (const ComponentType& t : types) {
        if (t.name == name) return t;
    }
    throw std::runtime_error("no component type " + name);
}

struct Row {
    std::string component; // type name
    std::string operation; // an operation of the table, or "start" / "frame"
    std::function<void(RecordingPlatform&)> setup;
    Steps expected;
};

void run_row(Rig& rig, const Row& row) {
    const ComponentType& type = type_named(row.component);
    Component& component = rig.component(row.component);
    ComponentType::Operation op = nullptr;
    if (row.operation == "start")
        op = type.start;
    else if (row.operation == "frame")
        op = type.frame;
    else if (const ComponentType::NamedOperation* named = type.find_operation(row.operation))
        op = named->call;
    ASSERT_NE(op, nullptr) << row.component << " registers no " << row.operation;
    op(component);
}

std::vector<Row> rows() {
    auto none = [](RecordingPlatform&) {};
    auto ready = [](RecordingPlatform& p) { p.interstitial_ready = true; };
    std::vector<Row> r = {
        {"GameManager", "start", none,
         banner + Steps{"hide PannelOne", "hide PannelTwo", "show ButtonTwo", "hide ButtonOne"}},
        {"GameManager", "frame", none, {"find-tag LevelPannels none", "key-down back no"}},
        {"GameManager",
         "frame",
         [](RecordingPlatform& p) { p.back_down = true; },
         {"find-tag LevelPannels none", "key-down back yes", "show quitPanel"}},
        {"GameManager", "WeekByWeek_Buttn", none, topic("WeekByWeekText", "WeekByWeek_Pannel")},
        {"GameManager", "Parental_Care_Buttn", none,
         topic("ParentalCareText", "PrentalCrare_Pannel")},
        {"GameManager", "ChildBirth_Button", none, topic("ChildBirthText", "ChildBirth_Pannel")},
        {"GameManager", "BirthControll_Button", none,
         topic("BirthControlText", "BirthControle_Pannel")},
        {"GameManager", "NewBorn_Button", none, topic("NewBornText", "NewBabyBorn_Pannel")},
        {"GameManager", "BabyDvelopment_Button", none,
         topic("BabyDevelopmentText", "BabyDevelopment_Pannel")},
        {"GameManager", "ChildHealth_Button", none, topic("ChildHealth", "ChiledHealth_Pannel")},
        {"GameManager", "Infertility_Button", none, topic("InfertilityText", "Infertility_Pannel")},
        {"GameManager", "Exercises_Button", none, topic("ExercisesText", "Exercises_Pannel")},
        {"GameManager", "PregDiet_Button", none,
         topic("PregnancyDietText", "PregnancyDiet_Pannel")},
        {"GameManager", "PregPlanning_Button", none,
         topic("PregnancyPlanningText", "PregnancyPlanning_Pannel")},
        {"GameManager", "TenTips_Button", none,
         topic("TenTipsForWomenText", "TenTipsForWomen_pANNEL")},
        {"GameManager", "Symptoms_Button", none,
         topic("SignsSymptomsText", "SignsSymptoms_pannel")},
        {"GameManager", "BackToHome_Button", none,
         Steps{"show HomeMenu_Pannel", "hide Categories_Pannel"} + side_home_reset +
             sweep(title_sweep, "") + Steps{"alive empty no"} + sweep(panel_sweep, "") +
             interstitial_not_ready},
        {"GameManager", "BackToHome_Button", ready,
         Steps{"show HomeMenu_Pannel", "hide Categories_Pannel"} + side_home_reset +
             sweep(title_sweep, "") + Steps{"alive empty no"} + sweep(panel_sweep, "") +
             interstitial_shown},
        {"GameManager",
         "WeekByWeekBack_Buttn",
         none,
         {"show HomeMenu_Pannel", "hide WeekByWeek_Pannel"}},
        {"GameManager",
         "Button_One",
         none,
         {"show PannelOne", "hide PannelTwo", "hide ButtonOne", "show ButtonTwo"}},
        {"GameManager", "Button_Two", none,
         Steps{"hide PannelOne", "show PannelTwo", "show ButtonOne", "hide ButtonTwo"} +
             interstitial_not_ready},
        {"GameManager", "Button_Two", ready,
         Steps{"hide PannelOne", "show PannelTwo", "show ButtonOne", "hide ButtonTwo"} +
             interstitial_shown},
        {"GameManager", "YesBtnCLicked", none, {"quit"}},
        {"GameManager", "NoBtnClicked", none, {"cancel-quit", "hide quitPanel"}},
        {"GameManager", "AppExitButton", none, {"quit"}},

        {"SideMenuPannel",
         "start",
         none,
         {"hide side.PannelOne", "hide side.PannelTwo", "show side.ButtonTwo",
          "hide side.ButtonOne"}},
        {"SideMenuPannel",
         "Button_One",
         none,
         {"show side.PannelOne", "hide side.PannelTwo", "hide side.ButtonOne",
          "show side.ButtonTwo"}},
        {"SideMenuPannel",
         "Button_Two",
         none,
         {"hide side.PannelOne", "show side.PannelTwo", "show side.ButtonOne",
          "hide side.ButtonTwo"}},

        {"WeekByWeek", "BackButton", none,
         side_home_reset + sweep(week_pages(), "") + interstitial_not_ready},
        {"WeekByWeek", "BackButton", ready,
         side_home_reset + sweep(week_pages(), "") + interstitial_shown},

        {"MenuPannel",
         "start",
         none,
         {"hide MenuButton_2", "show MenuButton_1", "hide menuPannel_1", "hide MenuPannel_2"}},
        {"MenuPannel",
         "MenuButtonONE",
         none,
         {"hide MenuButton_1", "show MenuButton_2", "hide MenuPannel_2", "show menuPannel_1"}},
        {"MenuPannel",
         "MenuButtonTWO",
         none,
         {"show MenuButton_1", "hide MenuButton_2", "show MenuPannel_2", "hide menuPannel_1"}},

        {"admob_mannager",
         "start",
         none,
         {"keep ads.host", "ads initialize banner-unit interstitial-unit",
          "ads request-interstitial"}},
        {"admob_mannager", "Showbanner", none, banner},
        {"admob_mannager", "ShowInstantiate", none, interstitial_not_ready},
        {"admob_mannager", "ShowInstantiate", ready, interstitial_shown},
        {"admob_mannager", "ShowVideo", none, {"ads interstitial-ready no"}},
        {"admob_mannager",
         "ShowVideo",
         ready,
         {"ads interstitial-ready yes", "ads show-interstitial"}},
        {"BannerAd", "start", none, banner + Steps{"log info Banner is showing"}},
    };
    // A week selector shows its own page and hides the 38 others; weeks 40
    // and 41 have no page, so all 39 are hidden.
    for (int n = 1; n <= 41; ++n)
        r.push_back({"WeekByWeek", "Week" + std::to_string(n) + "Button", none,
                     sweep(week_pages(), "week" + std::to_string(n))});
    return r;
}

TEST(OperationSteps, EveryOperationMakesItsCallsInOrder) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.component + "." + row.operation);
        Rig rig;
        row.setup(rig.platform);
        run_row(rig, row);
        EXPECT_EQ(rig.platform.take(), row.expected);
    }
}

TEST(OperationSteps, TableCoversEveryRegisteredOperation) {
    const std::vector<Row> all = rows();
    for (const std::string name : {"admob_mannager", "BannerAd", "GameManager", "SideMenuPannel",
                                   "WeekByWeek", "MenuPannel"}) {
        const ComponentType& type = type_named(name);
        std::vector<std::string> wanted;
        for (const auto& op : type.operations) wanted.push_back(op.name);
        if (type.start != nullptr) wanted.push_back("start");
        if (type.frame != nullptr) wanted.push_back("frame");
        for (const std::string& op : wanted) {
            bool found = false;
            for (const Row& row : all)
                found = found || (row.component == name && row.operation == op);
            EXPECT_TRUE(found) << name << "." << op << " has no row";
        }
    }
}

TEST(OperationSteps, ComponentsWithoutStartUpOrFrameStepRegisterNone) {
    EXPECT_EQ(WeekByWeek::registration().start, nullptr);
    for (const std::string name :
         {"admob_mannager", "BannerAd", "SideMenuPannel", "WeekByWeek", "MenuPannel"})
        EXPECT_EQ(type_named(name).frame, nullptr) << name;
    EXPECT_EQ(WeekByWeek::registration().operations.size(), 42u);
}

// The shown week page, once found by the per-frame lookup, is hidden by the
// next topic or home step; one destroyed since is skipped after its test.
TEST(OperationSteps, WeekPageFoundByTheFrameIsHiddenByTheNextTopic) {
    Rig rig;
    rig.platform.tag_result = "week5";
    type_named("GameManager").frame(rig.main);
    rig.platform.take();
    rig.main.ChildBirth_Button();
    const Steps calls = rig.platform.take();
    const Steps expected =
        Steps{"hide HomeMenu_Pannel", "show Categories_Pannel"} +
        sweep(title_sweep, "ChildBirthText") + Steps{"alive week5 yes", "hide week5"} +
        sweep(panel_sweep, "ChildBirth_Pannel") +
        Steps{"hide PannelTwo", "hide PannelOne", "show ButtonTwo", "hide ButtonOne"};
    EXPECT_EQ(calls, expected);

    rig.platform.destroy("week5");
    rig.main.BackToHome_Button();
    const Steps home = rig.platform.take();
    const Steps liveness(home.begin() + 2 + 4 + 13, home.begin() + 2 + 4 + 13 + 2);
    EXPECT_EQ(liveness, (Steps{"alive week5 no", "hide WeekByWeek_Pannel"}));
}

} // namespace
} // namespace cradle
