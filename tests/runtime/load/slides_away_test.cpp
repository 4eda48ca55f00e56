// slides_away names the view whose reading slides an element away: a scroll
// view, or an element that holds some. Anything else is refused at load with
// the file, the line and what is wrong, and a scene that names one well has
// the name bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"

namespace cradle {
namespace {

const std::filesystem::path screens = std::filesystem::path(CRADLE_SOURCE_DIR) / "screens";

// A bar over a body that holds a page's scroll view, with `bar_key` on the
// bar (line 7) and `body_key` on the body (line 10).
std::string scene_with(const std::string& bar_key, const std::string& inside_page = "",
                       const std::string& body_key = "fill: \"#ffffff\"") {
    return "elements:\n"
           "  - id: Screen\n    type: panel\n    children:\n"
           "      - id: Bar\n        type: panel\n        " +
           bar_key +
           "\n"
           "      - id: Body\n        type: panel\n        " +
           body_key +
           "\n        children:\n"
           "          - id: Page\n            type: scroll\n            children:\n"
           "              - id: Words\n                type: text\n                text: \"Hi\"\n" +
           inside_page;
}

TEST(SlidesAway, ANameThatIsNoViewIsRefusedAtItsPlace) {
    const struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
    } cases[] = {
        {"the scroll view", scene_with("slides_away: Page"), {}},
        {"an element holding it", scene_with("slides_away: Body"), {}},
        {"nothing of that name",
         scene_with("slides_away: Nowhere"),
         {"case.yaml:7:22: element Screen/Bar: slides_away names element 'Nowhere', which does "
          "not exist"}},
        {"no scroll view in it",
         scene_with("slides_away: Words"),
         {"case.yaml:7:22: element Screen/Bar: slides_away names element 'Words', which is no "
          "scroll view and holds none"}},
        {"an element around it that holds the view", scene_with("slides_away: Screen"), {}},
        {"a view inside the element",
         scene_with("fill: \"#ffffff\"", "", "slides_away: Page"),
         {"case.yaml:10:22: element Screen/Body: slides_away names element 'Page', which is the "
          "element itself or inside it"}},
        {"inside a scroll view itself",
         scene_with("fill: \"#ffffff\"", "              - id: Inner\n                type: panel\n"
                                         "                slides_away: Page\n"),
         {"case.yaml:20:30: element Screen/Body/Page/Inner: slides_away names element 'Page', "
          "but the element lies in scroll view 'Page'"}},
        {"not a name", scene_with("slides_away: [Page]"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult loaded = load_scene_text(c.text, "case.yaml", screens, app_components());
        std::vector<std::string> got;
        for (const LoadError& e : loaded.errors) got.push_back(e.format());
        if (std::string(c.name) == "not a name") {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_NE(got[0].find("case.yaml:7:"), std::string::npos) << got[0];
            continue;
        }
        EXPECT_EQ(got, c.errors);
        if (c.errors.empty()) {
            const SceneDescription& scene = loaded.scene;
            EXPECT_NE(scene.elements[1].slides_away, ElementDescription::no_parent);
        }
    }
}

} // namespace
} // namespace cradle
