// A scene file cut short is reported once, for what it is, instead of once
// for every element and component its missing rest would have held. The
// errors of a whole file stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

const std::filesystem::path screens = std::filesystem::path(CRADLE_SOURCE_DIR) / "screens";

std::size_t count_with(const LoadErrors& errors, const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(errors.begin(), errors.end(), [&](const LoadError& e) {
            return e.message.find(text) != std::string::npos;
        }));
}

std::string all(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format().substr(0, 200) + "\n";
    return out;
}

// Where to cut `text` near `part` of its length so that what is left still
// reads as YAML: inside the value of the nearest `key: value` line at or
// before that point whose value is plain (no quotes, no [ ] or { }).
std::size_t cut_inside_a_plain_value(const std::string& text, double part) {
    std::size_t end = static_cast<std::size_t>(static_cast<double>(text.size()) * part);
    while (end > 0) {
        const std::size_t start = text.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::string line = text.substr(from, end - from);
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos && line.find_first_of("[]{}\"'#") == std::string::npos &&
            line.size() - colon > 4)
            return from + colon + 2 + (line.size() - colon - 2) / 2;
        if (start == std::string::npos) break;
        end = start;
    }
    return text.size() / 2;
}

TEST(CutShort, TheShippedSceneCutInsideALineIsOneError) {
    const std::string whole = testing::read_file((screens / "scene.yaml").string());
    ASSERT_GT(whole.size(), 100'000u);
    // Inside the elements, inside the components, near the end: each cut
    // is chosen to leave YAML that still reads, the case that misleads.
    for (const double part : {0.3, 0.5, 0.97}) {
        SCOPED_TRACE(part);
        std::string cut = whole.substr(0, cut_inside_a_plain_value(whole, part));
        const LoadResult loaded = load_scene_text(cut, "scene.yaml", screens, app_components());
        EXPECT_EQ(count_with(loaded.errors, "as if cut short"), 1u) << all(loaded.errors);
        EXPECT_EQ(count_with(loaded.errors, "which does not exist"), 0u) << all(loaded.errors);
        // Only what the cut line itself lacks may be told besides.
        EXPECT_LE(loaded.errors.size(), 2u) << all(loaded.errors);
        const LoadError& last = loaded.errors.back();
        EXPECT_EQ(last.position.line,
                  static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + 1);
    }
}

// Cut at the end of a line, the file reads as YAML to its last line: what
// tells the cut is how much of what it names is not there.
TEST(CutShort, TheShippedSceneCutAtALineEndIsOneError) {
    const std::string whole = testing::read_file((screens / "scene.yaml").string());
    for (const double part : {0.3, 0.5, 0.8, 0.97}) {
        SCOPED_TRACE(part);
        const std::size_t at =
            whole.rfind('\n', static_cast<std::size_t>(static_cast<double>(whole.size()) * part));
        ASSERT_NE(at, std::string::npos);
        const std::string cut = whole.substr(0, at + 1);
        const LoadResult loaded = load_scene_text(cut, "scene.yaml", screens, app_components());
        ASSERT_FALSE(loaded.ok());
        // One names the cut (or the components it left out); only what the
        // elements cut in half lack themselves may be told besides.
        EXPECT_LE(loaded.errors.size(), 3u) << all(loaded.errors);
        EXPECT_EQ(count_with(loaded.errors, "cut short") +
                      count_with(loaded.errors, "the scene file has no 'components'"),
                  1u)
            << all(loaded.errors);
    }
}

TEST(CutShort, TheShippedSceneWithoutItsComponentsSaysSoOnce) {
    const std::string whole = testing::read_file((screens / "scene.yaml").string());
    const std::size_t components = whole.find("\ncomponents:");
    ASSERT_NE(components, std::string::npos);
    const LoadResult loaded =
        load_scene_text(whole.substr(0, components + 1), "scene.yaml", screens, app_components());
    ASSERT_EQ(loaded.errors.size(), 1u) << all(loaded.errors);
    EXPECT_NE(loaded.errors[0].message.find("the scene file has no 'components', which "),
              std::string::npos)
        << loaded.errors[0].format();
}

TEST(CutShort, AWholeFileKeepsItsOwnErrors) {
    const struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
    } cases[] = {
        {"no line break at the end, nothing missing", "elements:\n  - id: A\n    type: panel", {}},
        {"one tap naming nothing, the file whole",
         "elements:\n  - id: A\n    type: button\n    tap: Ghost.Go\n  - id: B\n    type: panel\n",
         {"case.yaml:4:10: element A: tap names component 'Ghost', which does not exist"}},
        {"one tap, no components section",
         "elements:\n  - id: A\n    type: button\n    tap: Ghost.Go\n",
         {"case.yaml:4:10: element A: tap names component 'Ghost', which does not exist"}},
        {"two taps naming nothing and a component attached to nothing",
         "elements:\n  - id: A\n    type: button\n    tap: [Ghost.Go, M.MenuButtonONE]\n"
         "components:\n  - id: M\n    type: MenuPannel\n    element: Nowhere\n",
         {"case.yaml:4:11: element A: tap names component 'Ghost', which does not exist",
          "case.yaml:8:14: component M is attached to element 'Nowhere', which does not exist"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult loaded = load_scene_text(c.text, "case.yaml", screens, app_components());
        std::vector<std::string> got;
        for (const LoadError& e : loaded.errors) got.push_back(e.format());
        EXPECT_EQ(got, c.errors);
    }
}

} // namespace
} // namespace cradle
