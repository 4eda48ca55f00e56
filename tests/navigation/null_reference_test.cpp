// A reference the screens leave empty stops the operation at the step that
// uses it: the steps before stay done, one error line names the component,
// the operation and the field, and the app goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/app_components.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;
using Lines = std::vector<std::string>;

std::string shipped_scene_text() {
    std::ifstream in(testing::shipped_screens() / scene_file_name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string without_line(const std::string& text, int line_number) {
    std::istringstream in(text);
    std::string out, line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n != line_number) out += line + "\n";
    }
    return out;
}

SceneDescription load_text(const std::string& text) {
    LoadResult loaded =
        load_scene_text(text, "scene.yaml", testing::shipped_screens(), app_components());
    for (const LoadError& e : loaded.errors) ADD_FAILURE() << e.format();
    return std::move(loaded.scene);
}

// What a person can do, as operations to call; start-up and the per-frame
// step (with the back key down) are driven separately.
std::vector<std::string> every_operation(const SceneDescription& scene) {
    std::vector<std::string> ops;
    for (const ComponentDescription& c : scene.components)
        for (const auto& op : c.type->operations) ops.push_back(c.id + "." + op.name);
    return ops;
}

Lines run(AppHarness& app, const std::string& what) {
    if (what == "frame") {
        app.press_back();
        return app.frame();
    }
    return app.call(what);
}

bool uses(const std::string& line, const std::string& element) {
    return line == "show " + element || line == "hide " + element;
}

// The steps of `intact` up to the first that uses one of `elements`, then the error.
Lines cut_at_first_use(const Lines& intact, const std::vector<std::string>& elements,
                       const std::string& error) {
    Lines expected;
    for (const std::string& line : intact) {
        if (std::any_of(elements.begin(), elements.end(),
                        [&](const std::string& e) { return uses(line, e); })) {
            expected.push_back(error);
            return expected;
        }
        expected.push_back(line);
    }
    return {};
}

TEST(NullReference, EachEmptyFieldStopsEachOperationThatUsesItAtThatStep) {
    const std::string text = shipped_scene_text();
    const SceneDescription intact_scene = load_text(text);
    std::vector<std::string> operations = every_operation(intact_scene);
    operations.push_back("frame");

    // Each operation's steps in the intact scene, right after start-up.
    std::map<std::string, Lines> intact;
    for (const std::string& op : operations) {
        auto app = AppHarness::from_scene(intact_scene);
        app->start();
        intact[op] = run(*app, op);
    }

    int cases = 0;
    for (const ComponentDescription& c : intact_scene.components) {
        for (const ReferenceSetting& setting : c.references) {
            const std::string field = c.id + "." + setting.field->name;
            SCOPED_TRACE("empty " + field);
            const SceneDescription broken = load_text(without_line(text, setting.position.line));
            for (const std::string& op : operations) {
                const std::string op_name = op == "frame" ? "Main.frame" : op;
                std::vector<std::string> elements{intact_scene.elements[setting.element].id};
                std::string what = field;
                // The side menu's start-up stops before it registers itself, so
                // whoever reaches it through the registry finds the registry empty.
                if (c.id == "Side" && !op.starts_with("Side.")) {
                    what = "SideMenuPannel.SideMenuScript";
                    elements.clear();
                    for (const ReferenceSetting& r : c.references)
                        elements.push_back(intact_scene.elements[r.element].id);
                }
                const Lines expected = cut_at_first_use(
                    intact[op], elements, "error null-reference " + op_name + " " + what);
                if (expected.empty()) continue;
                SCOPED_TRACE(op);
                auto app = AppHarness::from_scene(broken);
                app->start();
                EXPECT_EQ(run(*app, op), expected);
                // The app goes on: an operation that does not use the field works.
                const std::string next =
                    field == "Main.quitPanel" ? "Main.Button_One" : "Main.NoBtnClicked";
                EXPECT_EQ(app->call(next), intact[next]);
                ++cases;
            }
        }
    }
    // Every field of the shipped scene is used by at least one operation or start-up.
    EXPECT_GT(cases, 100);
}

TEST(NullReference, EmptyFieldStopsOneStartUpAndTheOthersStillRun) {
    const std::string text = shipped_scene_text();
    const SceneDescription intact_scene = load_text(text);
    auto intact_app = AppHarness::from_scene(intact_scene);
    const Lines intact = intact_app->start();

    struct Case {
        std::string component;
        std::string field;
        std::string element;
    };
    const Case cases[] = {
        {"Main", "PannelTwo", "MainPairPanelTwo"},
        {"Side", "ButtonTwo", "SideMenuButtonTwo"},
        {"Menu", "menuPannel_1", "MenuPanelOne"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.component + "." + k.field);
        const ComponentDescription* c = nullptr;
        for (const ComponentDescription& d : intact_scene.components) {
            if (d.id == k.component) c = &d;
        }
        ASSERT_NE(c, nullptr);
        int line = 0;
        for (const ReferenceSetting& r : c->references) {
            if (r.field->name == k.field) line = r.position.line;
        }
        auto app = AppHarness::from_scene(load_text(without_line(text, line)));
        const Lines got = app->start();

        // The failing start-up's later steps are replaced by the error line;
        // every other start-up runs in full.
        Lines expected;
        bool skipping = false;
        for (const std::string& l : intact) {
            if (skipping && l.starts_with("start ")) skipping = false;
            if (skipping) continue;
            if (uses(l, k.element)) {
                expected.push_back("error null-reference " + k.component + ".start " + k.component +
                                   "." + k.field);
                skipping = true;
                continue;
            }
            expected.push_back(l);
        }
        EXPECT_EQ(got, expected);
        // A side menu that stopped before registering leaves its registry empty.
        if (k.component == "Side") {
            EXPECT_EQ(app->call("Weeks.BackButton").back(),
                      "error null-reference Weeks.BackButton SideMenuPannel.SideMenuScript");
        }
    }
}

// Removes the component block that starts with "  - id: <id>" from the scene text.
std::string without_component(const std::string& text, const std::string& id) {
    const std::string start = "\n  - id: " + id + "\n";
    const std::size_t begin = text.find(start);
    EXPECT_NE(begin, std::string::npos);
    std::size_t end = text.find("\n  - id: ", begin + start.size() - 1);
    if (end == std::string::npos) end = text.size() - 1;
    const std::string rest = text.substr(0, begin) + text.substr(end);
    // Controls bound to the removed component lose their binding too, and
    // search no longer opens the pages it opened through it.
    std::istringstream in(rest);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.find(": " + id + ".") == std::string::npos) out += line + "\n";
    }
    return out;
}

// Scene files without a side menu or without an ad manager, run through the
// program as a user would: the registry that nothing filled is named.
TEST(NullReference, EmptyRegistriesAreNamedAndTheAppGoesOn) {
    struct Case {
        std::string removed_component;
        std::string script;
        Lines expected_errors;
    };
    const Case cases[] = {
        {"Side",
         "tap Topic_WeekByWeek\ntap Week03_Select\ntap Week03_Back\ntap HomeButton\ntap Topic_Exercises\n",
         {"error null-reference Weeks.BackButton SideMenuPannel.SideMenuScript",
          "error null-reference Main.BackToHome_Button SideMenuPannel.SideMenuScript"}},
        {"AdManager",
         "tap MainPairButtonTwo\ntap Topic_ChildBirth\ntap HomeButton\ntap Topic_WeekByWeek\ntap Week03_Select\ntap Week03_Back\n",
         {"error null-reference Main.start admob_mannager.Instance",
          "error null-reference Banner.start admob_mannager.Instance",
          "error null-reference Main.Button_Two admob_mannager.Instance",
          "error null-reference Main.BackToHome_Button admob_mannager.Instance",
          "error null-reference Weeks.BackButton admob_mannager.Instance"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("without " + k.removed_component);
        const std::string dir = testing::make_temp_folder(k.removed_component);
        // Everything the scene names comes along; the scene file is replaced.
        std::filesystem::copy(testing::shipped_screens(), dir,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        testing::write_file(dir + "/scene.yaml",
                            without_component(shipped_scene_text(), k.removed_component));
        testing::write_file(dir + "/run.script", k.script);
        const testing::ProgramResult result =
            testing::run_cradle({"--headless", "--screens", dir, "--script", dir + "/run.script"});
        ASSERT_EQ(result.exit_code, 0) << result.err;

        Lines trace;
        std::istringstream in(result.out);
        for (std::string line; std::getline(in, line);) trace.push_back(line);
        EXPECT_EQ(testing::lines_starting(trace, "error "), k.expected_errors);
        // Each stopped operation left its earlier steps done and the next one ran.
        auto after = [&](const std::string& line) {
            auto it = std::find(trace.begin(), trace.end(), line);
            return it == trace.end() ? std::string("(missing)") : *(it - 1);
        };
        if (k.removed_component == "Side") {
            EXPECT_EQ(after(k.expected_errors[0]), "op Weeks.BackButton");
            EXPECT_EQ(after(k.expected_errors[1]), "hide Categories");
            EXPECT_NE(std::find(trace.begin(), trace.end(), "op Main.Exercises_Button"),
                      trace.end());
            EXPECT_EQ(trace.back(), "hide MainPairButtonOne");
        } else {
            EXPECT_EQ(after(k.expected_errors[2]), "hide MainPairButtonTwo");
            EXPECT_EQ(after(k.expected_errors[3]), "hide Content_Symptoms");
            EXPECT_EQ(after(k.expected_errors[4]), "hide Week39_Page");
        }
    }
}

} // namespace
} // namespace cradle
