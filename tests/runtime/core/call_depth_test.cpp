// Operations that call operations (a search result opens its page through
// the guide's own) are bounded: a loop of them stops with one error line
// instead of running out of stack, and the app goes on. Search refuses, at
// load, an opener that would loop through its own operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_components.h"
#include "platform/component.h"
#include "platform/registration.h"
#include "runtime/load/screen_loader.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

// Calls its own operation again, as a scene's wiring could make one do.
class Echo : public Component {
public:
    void again() { platform().operations().call("Echo", "again"); }
    static ComponentType registration() {
        return ComponentTable<Echo>("Echo").op<&Echo::again>("again");
    }
};

TEST(CallDepth, AnOperationThatCallsItselfStopsWithOneErrorAndTheAppGoesOn) {
    const ComponentCatalog catalog({Echo::registration()});
    LoadResult loaded = load_scene_text(R"(elements:
  - id: Root
    type: panel
    children:
      - id: Again
        type: button
        text: "Again"
        tap: Echo.again
components:
  - id: Echo
    type: Echo
    element: Root
)",
                                        "loop.yaml", testing::shipped_screens(), catalog);
    ASSERT_TRUE(loaded.ok());
    auto app = testing::AppHarness::from_scene(std::move(loaded.scene));
    app->start();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Lines trace = app->tap("Again");
        const Lines ops = testing::lines_starting(trace, "op ");
        // The tap's own, then as many as may run inside one another.
        EXPECT_EQ(ops.size(), 1u + Runtime::max_call_depth);
        EXPECT_EQ(testing::lines_starting(trace, "error "), Lines{"error too-deep Echo.again"});
        EXPECT_EQ(trace.back(), "error too-deep Echo.again");
    }
    EXPECT_EQ(testing::lines_starting(app->frame(), "error "), Lines{});
}

// The crash this guards against: a search result whose opener is search's
// own operation opens that result again, for ever.
TEST(CallDepth, AnOpenerThroughSearchsOwnOperationsIsALoadError) {
    const std::string shipped =
        testing::read_file((testing::shipped_screens() / scene_file_name).string());
    const std::string good = "Guide_ChildBirth: Main.ChildBirth_Button";
    const std::size_t at = shipped.find(good);
    ASSERT_NE(at, std::string::npos);
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += shipped[i] == '\n';
    for (const char* looping : {"Guide_ChildBirth: Search.open_result_1",
                                "Guide_ChildBirth: Main.ChildBirth_Button Search.open"}) {
        SCOPED_TRACE(looping);
        std::string text = shipped;
        text.replace(at, good.size(), looping);
        const LoadResult loaded =
            load_scene_text(text, "scene.yaml", testing::shipped_screens(), app_components());
        ASSERT_EQ(loaded.errors.size(), 1u);
        const std::string message = loaded.errors[0].format();
        EXPECT_EQ(message.rfind("scene.yaml:" + std::to_string(line) + ":", 0), 0u) << message;
        EXPECT_NE(message.find("is search's own operation"), std::string::npos) << message;
    }
}

} // namespace
} // namespace cradle
