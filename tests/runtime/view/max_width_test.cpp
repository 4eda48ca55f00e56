// The two width limits: max_width holds an element narrower than its room,
// max_content_width holds what is inside it to a centred column. Small
// scenes, with a measurer whose every character is 8 units wide and every
// line 20 units high, so wrapping can be counted.
#include <gtest/gtest.h>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "runtime/view/layout.h"
#include "tests/support/app_harness.h"
#include "tests/support/even_measurer.h"

namespace cradle {
namespace {

using testing::EvenMeasurer;

struct Laid {
    std::unique_ptr<testing::AppHarness> app;
    EvenMeasurer measurer;
    std::unique_ptr<Layout> layout;

    const Layout::Placed& at(const char* id) const {
        return layout->at(app->runtime().graph().find(id).index);
    }
};

std::unique_ptr<Laid> lay_out(const std::string& elements, float w, float h = 600) {
    auto laid = std::make_unique<Laid>();
    laid->app = testing::AppHarness::from_text("elements:\n" + elements);
    if (!laid->app) return nullptr;
    laid->layout = std::make_unique<Layout>(laid->app->runtime().description(), laid->measurer);
    laid->layout->update(laid->app->runtime().graph(), w, h, 0);
    return laid;
}

void expect_span(const Rect& r, float x, float w) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.w, w);
}

// Each arrangement, in a window wider than the limit and in one narrower.
TEST(MaxWidth, HoldsAnElementNarrowerAndPlacesItByItsAnchor) {
    const std::string scene = R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Middle, type: panel, height: 10, max_width: 400}
      - {id: Left, type: panel, height: 10, max_width: 400, anchor: left}
      - {id: Right, type: panel, height: 10, max_width: 400, anchor: top-right}
      - {id: AtLeast, type: panel, height: 10, max_width: 100, min_width: 150}
      - id: Row
        type: panel
        arrange: row
        height: 10
        children:
          - {id: Fixed, type: panel, width: 100}
          - {id: Share, type: panel, max_width: 200}
      - id: Over
        type: panel
        height: 10
        children:
          - {id: Inside, type: panel, max_width: 300, anchor: bottom-left}
)";
    struct Case {
        float window;
        const char* id;
        float x, w;
    };
    const Case cases[] = {
        // wide: held to the limit and placed in the room left
        {1000, "Middle", 300, 400},
        {1000, "Left", 0, 400},
        {1000, "Right", 600, 400},
        {1000, "AtLeast", 425, 150}, // min_width wins over max_width
        {1000, "Fixed", 0, 100},
        {1000, "Share", 450, 200}, // centred in its 900-unit share of the row
        {1000, "Inside", 0, 300},
        // narrow: the limit does not count, the room does
        {320, "Middle", 0, 320},
        {320, "Left", 0, 320},
        {320, "Right", 0, 320},
        {320, "Share", 110, 200},
        {180, "Share", 100, 80},
        {320, "Inside", 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(static_cast<int>(c.window)));
        auto l = lay_out(scene, c.window);
        ASSERT_NE(l, nullptr);
        expect_span(l->at(c.id).rect, c.x, c.w);
    }
}

// Text is wrapped at the width it is held to, and what it needs down is
// measured at that width, also where a scroll view adds up its content.
TEST(MaxWidth, TextWrapsAtTheHeldWidthAndScrollsByIt) {
    auto l = lay_out(R"(
  - id: Scroll
    type: scroll
    children:
      - {id: Words, type: text, max_width: 80, line_height: 1, text: "aaaa bbbb cccc dddd"}
      - {id: Label, type: text, width: content, max_width: 40, line_height: 1, text: "eeee ffff"}
)",
                     400, 30);
    ASSERT_NE(l, nullptr);
    // Two words a line at 80 units, one at 40.
    EXPECT_FLOAT_EQ(l->at("Words").text->width, 72);
    EXPECT_FLOAT_EQ(l->at("Words").rect.h, 40);
    expect_span(l->at("Label").rect, 180, 40);
    EXPECT_FLOAT_EQ(l->at("Label").rect.h, 40);
    EXPECT_FLOAT_EQ(
        l->layout->scroll_state(l->app->runtime().graph().find("Scroll").index)->content_height,
        80);
}

TEST(MaxWidth, ATopLevelElementIsCentredAcrossTheScreen) {
    auto l = lay_out("  - {id: Root, type: panel, max_width: 500}\n", 800);
    ASSERT_NE(l, nullptr);
    expect_span(l->at("Root").rect, 150, 500);
}

// The element and its fill keep their width; the children keep to the column.
TEST(MaxContentWidth, KeepsTheChildrenToACentredColumnInsideThePadding) {
    const std::string scene = R"(
  - id: Page
    type: panel
    arrange: column
    padding: [0, 20]
    max_content_width: 600
    fill: "#ffffff"
    children:
      - {id: Text, type: text, text: "hello"}
      - {id: Tag, type: text, width: content, anchor: left, text: "ab"}
)";
    struct Case {
        float window;
        const char* id;
        float x, w;
    };
    const Case cases[] = {
        {1000, "Page", 0, 1000}, {1000, "Text", 200, 600}, {1000, "Tag", 200, 16},
        {400, "Page", 0, 400},   {400, "Text", 20, 360},   {400, "Tag", 20, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(static_cast<int>(c.window)));
        auto l = lay_out(scene, c.window);
        ASSERT_NE(l, nullptr);
        expect_span(l->at(c.id).rect, c.x, c.w);
    }
    auto wide = lay_out(scene, 1000);
    expect_span(wide->at("Page").content, 200, 600);
}

TEST(MaxWidth, BadValuesAreReportedWhereTheyAre) {
    const LoadResult loaded =
        load_scene_text(R"yaml(styles:
  column:
    max_width: 0
elements:
  - id: A
    type: panel
    style: column
    max_content_width: wide
  - {id: B, type: panel, max_width: -5}
)yaml",
                        "case.yaml", testing::shipped_screens().string(), app_components());
    std::string errors;
    for (const LoadError& e : loaded.errors) errors += e.format() + "\n";
    EXPECT_EQ(errors,
              "case.yaml:3:16: style column: 'max_width' must be a number of units above 0\n"
              "case.yaml:8:24: element A: 'max_content_width' must be a number of units above 0\n"
              "case.yaml:9:37: element B: 'max_width' must be a number of units above 0\n");
}

} // namespace
} // namespace cradle
