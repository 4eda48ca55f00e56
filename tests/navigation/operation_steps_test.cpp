// Every operation of every component, with the platform calls it makes, in
// order, against a platform that only records. A sweep over titles, panels
// or week pages is checked for what it must do (each page once, only the
// chosen one shown); the order it goes in is checked against the whole
// visit's golden trace, which the shipped screens print.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/admob_mannager.h"
#include "navigation/game_manager.h"
#include "navigation/menu_pannel.h"
#include "navigation/side_menu_pannel.h"
#include "navigation/week_by_week.h"
#include "tests/support/app_harness.h"
#include "tests/support/recording_platform.h"

namespace cradle {
namespace {

using testing::RecordingPlatform;
using Steps = std::vector<std::string>;

Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each topic control, the title it shows and the panel it shows.
struct Topic {
    const char* operation;
    const char* title;
    const char* panel;
};
const Topic topics[] = {
    {"WeekByWeek_Buttn", "WeekByWeekText", "WeekByWeek_Pannel"},
    {"Parental_Care_Buttn", "ParentalCareText", "PrentalCrare_Pannel"},
    {"ChildBirth_Button", "ChildBirthText", "ChildBirth_Pannel"},
    {"BirthControll_Button", "BirthControlText", "BirthControle_Pannel"},
    {"NewBorn_Button", "NewBornText", "NewBabyBorn_Pannel"},
    {"BabyDvelopment_Button", "BabyDevelopmentText", "BabyDevelopment_Pannel"},
    {"ChildHealth_Button", "ChildHealth", "ChiledHealth_Pannel"},
    {"Infertility_Button", "InfertilityText", "Infertility_Pannel"},
    {"Exercises_Button", "ExercisesText", "Exercises_Pannel"},
    {"PregDiet_Button", "PregnancyDietText", "PregnancyDiet_Pannel"},
    {"PregPlanning_Button", "PregnancyPlanningText", "PregnancyPlanning_Pannel"},
    {"TenTips_Button", "TenTipsForWomenText", "TenTipsForWomen_pANNEL"},
    {"Symptoms_Button", "SignsSymptomsText", "SignsSymptoms_pannel"},
};
// Weeks 1 to 39 have a page each; the selectors for 40 and 41 have none.
constexpr int paged_weeks = 39;
constexpr int week_selectors = 41;

using Group = std::set<std::string>;
Group topic_members(const char* Topic::*member) {
    Group g;
    for (const Topic& t : topics) g.insert(t.*member);
    return g;
}
Group week_page_names() {
    Group g;
    for (int k = 1; k <= paged_weeks; ++k) g.insert("week" + std::to_string(k));
    return g;
}
// Made after the tables above, in this file's order.
const Group titles = topic_members(&Topic::title);
const Group panels = topic_members(&Topic::panel);
const Group week_pages = week_page_names();

// A part of what an operation does: exact steps, or a sweep that shows or
// hides every member of a group once, in an order of its own, showing only
// `shown` (none when empty).
struct Piece {
    Steps steps;
    const Group* group = nullptr;
    std::string shown;
};
using Shape = std::vector<Piece>;

Piece exactly(Steps steps) { return {std::move(steps), nullptr, ""}; }
Piece sweep(const Group& group, std::string shown = "") { return {{}, &group, std::move(shown)}; }

// Why `steps` does not have `shape`; empty when it does.
std::string mismatch(const Steps& steps, const Shape& shape) {
    std::size_t at = 0;
    for (const Piece& piece : shape) {
        if (piece.group == nullptr) {
            for (const std::string& want : piece.steps) {
                if (at >= steps.size()) return "ends before '" + want + "'";
                if (steps[at] != want)
                    return "step " + std::to_string(at) + " is '" + steps[at] + "', not '" + want +
                           "'";
                ++at;
            }
            continue;
        }
        std::set<std::string> seen;
        int shows = 0;
        for (std::size_t n = 0; n < piece.group->size(); ++n, ++at) {
            if (at >= steps.size()) return "ends inside a sweep";
            const std::string& step = steps[at];
            const bool show = step.starts_with("show ");
            if (!show && !step.starts_with("hide ")) return "'" + step + "' inside a sweep";
            const std::string name = step.substr(5);
            if (piece.group->count(name) == 0) return "'" + step + "' is not of the sweep";
            if (!seen.insert(name).second) return "'" + name + "' swept twice";
            if (show != (name == piece.shown))
                return "'" + step + "' in a sweep for '" + piece.shown + "'";
            shows += show ? 1 : 0;
        }
        if (!piece.shown.empty() && shows != 1) return "'" + piece.shown + "' is not shown";
    }
    if (at != steps.size()) return "more steps from '" + steps[at] + "'";
    return "";
}
const Steps side_home_reset = {"hide side.PannelOne", "hide side.PannelTwo", "show side.ButtonOne",
                               "hide side.ButtonTwo"};
const Steps interstitial_not_ready = {"ads request-interstitial", "ads interstitial-ready no"};
const Steps interstitial_shown = {"ads request-interstitial", "ads interstitial-ready yes",
                                  "ads show-interstitial"};
const Steps banner = {"ads banner 320x50 bottom-center 5 defaultBanner"};

const Steps main_pair_reset = {"hide PannelTwo", "hide PannelOne", "show ButtonTwo",
                               "hide ButtonOne"};

// A topic with no week page found before it.
Shape topic(const Topic& t) {
    return {exactly({"hide HomeMenu_Pannel", "show Categories_Pannel"}), sweep(titles, t.title),
            exactly({"alive empty no"}), sweep(panels, t.panel), exactly(main_pair_reset)};
}

Shape home(Steps asks_for_ad) {
    return {exactly(Steps{"show HomeMenu_Pannel", "hide Categories_Pannel"} + side_home_reset),
            sweep(titles), exactly({"alive empty no"}), sweep(panels),
            exactly(std::move(asks_for_ad))};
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
    Steps expected;   // exactly these steps, where there is no sweep
    Shape shape = {}; // else this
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
        {"GameManager", "BackToHome_Button", none, {}, home(interstitial_not_ready)},
        {"GameManager", "BackToHome_Button", ready, {}, home(interstitial_shown)},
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

        {"WeekByWeek",
         "BackButton",
         none,
         {},
         {exactly(side_home_reset), sweep(week_pages), exactly(interstitial_not_ready)}},
        {"WeekByWeek",
         "BackButton",
         ready,
         {},
         {exactly(side_home_reset), sweep(week_pages), exactly(interstitial_shown)}},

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
    for (const Topic& t : topics) r.push_back({"GameManager", t.operation, none, {}, topic(t)});
    // A week selector shows its own page and hides the others; the weeks
    // without a page hide them all.
    for (int n = 1; n <= week_selectors; ++n)
        r.push_back({"WeekByWeek",
                     "Week" + std::to_string(n) + "Button",
                     none,
                     {},
                     {sweep(week_pages, n <= paged_weeks ? "week" + std::to_string(n) : "")}});
    return r;
}

TEST(OperationSteps, EveryOperationMakesItsCallsInOrder) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.component + "." + row.operation);
        Rig rig;
        row.setup(rig.platform);
        run_row(rig, row);
        const Steps steps = rig.platform.take();
        if (row.shape.empty())
            EXPECT_EQ(steps, row.expected);
        else
            EXPECT_EQ(mismatch(steps, row.shape), "") << ::testing::PrintToString(steps);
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
    // The week component's operations are its selectors and its back button.
    std::set<std::string> wanted = {"BackButton"};
    for (int n = 1; n <= week_selectors; ++n) wanted.insert("Week" + std::to_string(n) + "Button");
    std::set<std::string> registered;
    for (const auto& op : WeekByWeek::registration().operations) registered.insert(op.name);
    EXPECT_EQ(registered, wanted);
}

// The shown week page, once found by the per-frame lookup, is hidden by the
// next topic or home step, between the title and panel sweeps; one destroyed
// since is skipped after its test.
TEST(OperationSteps, WeekPageFoundByTheFrameIsHiddenByTheNextTopic) {
    Rig rig;
    rig.platform.tag_result = "week5";
    type_named("GameManager").frame(rig.main);
    rig.platform.take();
    rig.main.ChildBirth_Button();
    const Steps calls = rig.platform.take();
    const Shape topic_after_page = {exactly({"hide HomeMenu_Pannel", "show Categories_Pannel"}),
                                    sweep(titles, "ChildBirthText"),
                                    exactly({"alive week5 yes", "hide week5"}),
                                    sweep(panels, "ChildBirth_Pannel"), exactly(main_pair_reset)};
    EXPECT_EQ(mismatch(calls, topic_after_page), "") << ::testing::PrintToString(calls);

    rig.platform.destroy("week5");
    rig.main.BackToHome_Button();
    const Steps steps = rig.platform.take();
    const Shape home_after_destroy = {
        exactly(Steps{"show HomeMenu_Pannel", "hide Categories_Pannel"} + side_home_reset),
        sweep(titles), exactly({"alive week5 no"}), sweep(panels), exactly(interstitial_not_ready)};
    EXPECT_EQ(mismatch(steps, home_after_destroy), "") << ::testing::PrintToString(steps);
}

// The whole visit's trace, split at each operation: the lines each first
// run of an operation printed, up to the next operation or frame.
std::map<std::string, Steps> first_runs_in_the_visit() {
    std::ifstream in(std::string(CRADLE_SOURCE_DIR) + "/tests/scripts/tour.trace");
    std::map<std::string, Steps> runs;
    Steps* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("op ")) {
            const auto [at, added] = runs.try_emplace(line.substr(3));
            current = added ? &at->second : nullptr;
        } else if (line.starts_with("frame ")) {
            current = nullptr;
        } else if (current != nullptr) {
            current->push_back(line);
        }
    }
    return runs;
}

// Each operation the visit runs shows and hides the elements its component
// (and the side menu it resets) points at in the same order as it does
// against the recording platform, names turned into the shipped screens'
// elements through the scene's references. The sweeps' orders are held
// here, against the golden trace, and nowhere else.
TEST(OperationSteps, OrdersMatchTheWholeVisit) {
    const auto shipped = testing::AppHarness::shipped();
    const SceneDescription& scene = shipped->runtime().description();
    const std::map<std::string, Steps> visit = first_runs_in_the_visit();
    ASSERT_FALSE(visit.empty());
    auto component_of_type = [&](const std::string& type) -> const ComponentDescription* {
        for (const ComponentDescription& c : scene.components) {
            if (c.type->name == type) return &c;
        }
        return nullptr;
    };
    const ComponentDescription* side = component_of_type("SideMenuPannel");
    ASSERT_NE(side, nullptr);
    int compared = 0;
    std::set<std::string> swept_operations;
    for (const Row& row : rows()) {
        const ComponentDescription* component = component_of_type(row.component);
        ASSERT_NE(component, nullptr) << row.component;
        const auto run = visit.find(component->id + "." + row.operation);
        if (run == visit.end()) continue;
        SCOPED_TRACE(run->first);
        // The rig's names for the elements, and the screens' ids for them.
        std::map<std::string, std::string> element_of;
        std::set<std::string> mapped;
        for (const auto& [description, prefix] :
             {std::pair{component, std::string()}, std::pair{side, std::string("side.")}}) {
            for (const ReferenceSetting& r : description->references) {
                element_of[prefix + r.field->name] = scene.elements[r.element].id;
                mapped.insert(scene.elements[r.element].id);
            }
        }
        Rig rig;
        row.setup(rig.platform);
        run_row(rig, row);
        Steps ours;
        for (const std::string& step : rig.platform.take()) {
            if (!step.starts_with("show ") && !step.starts_with("hide ")) continue;
            const auto element = element_of.find(step.substr(5));
            ASSERT_NE(element, element_of.end()) << step;
            ours.push_back(step.substr(0, 5) + element->second);
        }
        Steps visited;
        for (const std::string& line : run->second) {
            if ((line.starts_with("show ") || line.starts_with("hide ")) &&
                mapped.count(line.substr(5)) != 0)
                visited.push_back(line);
        }
        EXPECT_EQ(ours, visited);
        ++compared;
        if (!row.shape.empty()) swept_operations.insert(run->first);
    }
    // Every topic, the way home, the week back button and every selector.
    EXPECT_EQ(swept_operations.size(), std::size(topics) + 1 + 1 + week_selectors);
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace cradle
