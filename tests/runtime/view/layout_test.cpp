// Where the layout puts things, on small scenes, with a measurer whose every
// character is 8 units wide and every line 20 units high.
#include <gtest/gtest.h>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/even_measurer.h"

namespace cradle {
namespace {

using testing::EvenMeasurer;

struct Laid {
    std::unique_ptr<testing::AppHarness> app;
    EvenMeasurer measurer;
    std::unique_ptr<View> view;
    Layout* layout = nullptr;

    Rect rect(const char* id) const { return layout->at(index(id)).rect; }
    bool visible(const char* id) const { return layout->at(index(id)).visible; }
    std::uint32_t index(const char* id) const { return app->runtime().graph().find(id).index; }
    void update(float w = 360, float h = 720, float strip = 0) {
        layout->update(app->runtime().graph(), w, h, strip);
    }
};

std::unique_ptr<Laid> lay_out(const std::string& elements, float w = 360, float h = 720,
                              float strip = 0) {
    auto laid = std::make_unique<Laid>();
    laid->app = testing::AppHarness::from_text("elements:\n" + elements);
    if (!laid->app) return nullptr;
    laid->view = std::make_unique<View>(laid->app->runtime().description(), laid->measurer);
    laid->layout = &laid->view->layout();
    laid->update(w, h, strip);
    return laid;
}

void expect_rect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

TEST(Layout, ColumnStacksAndSharesWhatIsLeftAmongFillChildren) {
    auto l = lay_out(R"(
  - id: Root
    type: panel
    arrange: column
    padding: 10
    spacing: 5
    children:
      - {id: Head, type: panel, height: 40}
      - {id: A, type: panel}
      - {id: Gone, type: panel, height: 100, shown: no}
      - {id: B, type: panel}
      - {id: Foot, type: text, text: "abc"}
)",
                     360, 720, 60);
    ASSERT_NE(l, nullptr);
    expect_rect(l->rect("Root"), 0, 0, 360, 660); // the banner's strip is kept free
    expect_rect(l->rect("Head"), 10, 10, 340, 40);
    // 640 inner - 40 - 28 (one line at 1.4) - 3 gaps of 5 = 557, shared by two;
    // the hidden child takes no room and no gap.
    expect_rect(l->rect("A"), 10, 55, 340, 278.5f);
    expect_rect(l->rect("B"), 10, 338.5f, 340, 278.5f);
    expect_rect(l->rect("Foot"), 10, 622, 340, 28);
    EXPECT_FALSE(l->visible("Gone"));
}

TEST(Layout, RowGridAndOverlayPlaceTheirChildren) {
    auto l = lay_out(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - id: Row
        type: panel
        arrange: row
        height: 50
        spacing: 10
        children:
          - {id: R1, type: panel, width: 100}
          - {id: R2, type: panel}
          - {id: R3, type: button, text: "ok", width: content, anchor: top}
      - id: Grid
        type: panel
        arrange: grid
        columns: 3
        spacing: 6
        height: content
        children:
          - {id: G1, type: panel, height: 30}
          - {id: G2, type: panel, height: 50}
          - {id: G3, type: panel, height: 10}
          - {id: G4, type: panel, height: 20}
      - id: Over
        type: panel
        children:
          - {id: Corner, type: panel, width: 48, height: 48, anchor: bottom-right, offset: [-8, -8]}
          - {id: Middle, type: panel, width: 100, height: 20, anchor: center}
)");
    ASSERT_NE(l, nullptr);
    // R3 is as wide as its label with padding (16 + 2 * 8 + 16), and as tall
    // as the row lets it be (28 + 24 wanted, 50 there).
    expect_rect(l->rect("R1"), 0, 0, 100, 50);
    expect_rect(l->rect("R3"), 312, 0, 48, 50);
    expect_rect(l->rect("R2"), 110, 0, 192, 50);
    // Cells of (360 - 12) / 3; each row as tall as its tallest child.
    expect_rect(l->rect("G1"), 0, 50, 116, 50);
    expect_rect(l->rect("G3"), 244, 50, 116, 50);
    expect_rect(l->rect("G4"), 0, 106, 116, 20);
    const Rect over = l->rect("Over");
    expect_rect(l->rect("Corner"), over.right() - 56, over.bottom() - 56, 48, 48);
    expect_rect(l->rect("Middle"), 130, over.y + (over.h - 20) / 2, 100, 20);
}

// A row with wrap_below puts its fill children on a line of their own when
// one would get less than that (times the text size) and less than it needs
// on one line; the others keep their places, so what sits at the row's right
// end stays there.
TEST(Layout, ARowPutsASqueezedFillChildOnALineOfItsOwn) {
    struct Case {
        const char* name;
        float wrap_below;
        const char* title; // 8 units a character
        float text_scale;
        bool wraps;
    };
    // 360 across: Lead 100, End 80 and two gaps of 10 leave the title 160.
    const Case cases[] = {
        {"room enough", 150, "Signs and symptoms at last", 1, false},
        {"less than wrap_below and than it needs", 170, "Signs and symptoms at last", 1, true},
        {"less than wrap_below, but all it needs", 170, "Childbirth", 1, false},
        {"wrap_below counts in text at its own size", 100, "Signs and symptoms at last", 2, true},
        {"never without wrap_below", 0, "Signs and symptoms at last", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = lay_out(std::string(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - id: Bar
        type: panel
        arrange: row
        height: content
        padding: [6, 0]
        spacing: 10
        wrap_below: )") + std::to_string(c.wrap_below) +
                         R"(
        children:
          - {id: Lead, type: panel, width: 100, height: 40}
          - {id: Title, type: text, text: ")" +
                         c.title +
                         R"("}
          - {id: End, type: panel, width: 80}
)");
        ASSERT_NE(l, nullptr);
        if (c.text_scale != 1) {
            l->layout->set_text_scale(c.text_scale);
            l->update();
        }
        const float title_w = 8.0f * static_cast<float>(std::string(c.title).size());
        // A line of text is 28 units (20 at 1.4); it wraps in a 160 slot.
        const float one_line = 28, title_h = title_w > 160 ? 56 : 28;
        if (c.wraps) {
            expect_rect(l->rect("Lead"), 0, 6, 100, 40);
            expect_rect(l->rect("End"), 280, 6, 80, 40); // as tall as its line
            expect_rect(l->rect("Title"), 0, 56, 360, one_line);
            expect_rect(l->rect("Bar"), 0, 0, 360, 6 + 40 + 10 + one_line + 6);
        } else {
            // One line as tall as the title's two lines, or the lead.
            const float row_h = std::max(40.0f, title_h);
            expect_rect(l->rect("Lead"), 0, 6 + (row_h - 40) / 2, 100, 40);
            expect_rect(l->rect("End"), 280, 6, 80, row_h);
            EXPECT_FLOAT_EQ(l->rect("Title").x, 110);
            EXPECT_FLOAT_EQ(l->rect("Title").w, 160);
            EXPECT_FLOAT_EQ(l->rect("Title").h, title_h);
            EXPECT_FLOAT_EQ(l->rect("Bar").h, 6 + row_h + 6);
        }
    }
    // With nothing but fill children there is nothing to move them from.
    auto only = lay_out(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - id: Bar
        type: panel
        arrange: row
        height: content
        spacing: 10
        wrap_below: 300
        children:
          - {id: A, type: text, text: "Signs and symptoms at last"}
          - {id: B, type: text, text: "Signs and symptoms at last"}
)");
    ASSERT_NE(only, nullptr);
    expect_rect(only->rect("A"), 0, 0, 175, 56);
    expect_rect(only->rect("B"), 185, 0, 175, 56);
}

TEST(Layout, WrapBelowIsANumberOfUnits) {
    auto good = testing::AppHarness::from_text(
        "elements:\n  - {id: A, type: panel, arrange: row, wrap_below: 120}\n");
    ASSERT_NE(good, nullptr);
    EXPECT_FLOAT_EQ(good->runtime().description().elements[0].style.wrap_below, 120);
    const LoadResult loaded = load_scene_text(
        "elements:\n  - {id: A, type: panel, wrap_below: -1}\n  - {id: B, type: panel, "
        "wrap_below: wide}\n",
        "case.yaml", testing::shipped_screens().string(), app_components());
    std::string errors;
    for (const LoadError& e : loaded.errors) errors += e.format() + "\n";
    EXPECT_EQ(errors, "case.yaml:2:38: element A: 'wrap_below' must be a number of units\n"
                      "case.yaml:3:38: element B: 'wrap_below' must be a number of units\n");
}

TEST(Layout, TextWrapsToItsWidthAndIsLaidOutAgainOnlyWhenThatChanges) {
    auto l = lay_out(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - id: T
        type: text
        text: "aaaa bbbb cccc dddd"
        width: 80
)");
    ASSERT_NE(l, nullptr);
    const Layout::Placed& p = l->layout->at(l->index("T"));
    ASSERT_NE(p.text, nullptr);
    // 9 characters fit in 80 units: two words a line.
    ASSERT_EQ(p.text->runs.size(), 2u);
    EXPECT_EQ(p.text->runs[0].text, "aaaa bbbb");
    EXPECT_EQ(p.text->runs[1].text, "cccc dddd");
    EXPECT_FLOAT_EQ(p.rect.h, 56);
    const int wrapped = l->layout->text_layouts();
    l->update();
    l->update(360, 500); // a new height, the same width
    EXPECT_EQ(l->layout->text_layouts(), wrapped);
}

TEST(Layout, AWordWiderThanTheLineIsBrokenBetweenCharacters) {
    WrapStyle style;
    EvenMeasurer m;
    const TextBlock block = wrap_text("abcdefghij", style, 32, m);
    ASSERT_EQ(block.runs.size(), 3u);
    EXPECT_EQ(block.runs[0].text, "abcd");
    EXPECT_EQ(block.runs[2].text, "ij");
    // UTF-8 is never cut inside a character.
    const TextBlock accents = wrap_text("\xC3\xA9\xC3\xA9\xC3\xA9", style, 16, m);
    for (const PlacedRun& run : accents.runs) EXPECT_EQ(run.text.size() % 2, 0u) << run.text;
}

TEST(Layout, ScrollingMovesAndClipsTheContentAndTapsFollowIt) {
    std::string items;
    for (int i = 0; i < 20; ++i)
        items += "          - {id: Item" + std::to_string(i) +
                 ", type: button, text: \"x\", height: 50}\n";
    auto l = lay_out(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Top, type: button, text: "top", height: 100}
      - id: List
        type: scroll
        children:
)" + items + R"(      - {id: Cover, type: panel, height: 100, fill: "#ffffff"}
)");
    ASSERT_NE(l, nullptr);
    const std::uint32_t list = l->index("List");
    Layout::ScrollState* state = l->layout->scroll_state(list);
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->viewport_height, 520);
    EXPECT_FLOAT_EQ(state->max_offset(), 1000 - 520);
    EXPECT_EQ(l->view->hit(10, 110), l->index("Item0"));
    EXPECT_TRUE(l->layout->scroll_by(list, 75));
    EXPECT_FLOAT_EQ(l->rect("Item0").y, 25);
    // Item0 now starts above the list: only its lower part shows and taps.
    EXPECT_EQ(l->view->hit(10, 110), l->index("Item1"));
    EXPECT_EQ(l->view->hit(10, 60), l->index("Top"));
    EXPECT_FALSE(l->layout->scroll_by(list, -500) && l->layout->scroll_by(list, -1));
    EXPECT_FLOAT_EQ(state->offset, 0);
    // A filled panel drawn above takes the tap.
    EXPECT_FALSE(l->view->hit(10, 650).has_value());
    EXPECT_EQ(l->view->scroll_at(10, 300), list);
    EXPECT_FALSE(l->view->scroll_at(10, 650).has_value());
}

// A container as tall as its content must be exactly as tall as what it
// places: measured shorter, its last children spill out of it and are cut
// off; measured taller, it leaves a gap. Checked against the rects the
// layout gives the children, the container padded by 7.
TEST(Layout, AContainerAsTallAsItsContentHoldsExactlyWhatItPlaces) {
    struct Case {
        const char* name;
        const char* container; // its type and arrange
        const char* children;
    };
    const Case cases[] = {
        {"column", "type: panel, arrange: column, spacing: 10",
         "{id: K1, type: panel, height: 20}, {id: K2, type: text, text: \"a b c\"}"},
        {"row", "type: panel, arrange: row, spacing: 10",
         "{id: K1, type: panel, height: 20}, {id: K2, type: panel, height: 45}"},
        // 346 across: the text would get 176 of its 248, so it takes a line
        // of its own under the others (45 tall), at the whole width.
        {"row that wraps", "type: panel, arrange: row, spacing: 10, wrap_below: 200",
         "{id: K1, type: panel, width: 100, height: 20}, {id: K2, type: text, text: \"a few "
         "words that need more room\"}, {id: K3, type: panel, width: 50, height: 45}"},
        {"overlay", "type: panel",
         "{id: K1, type: panel, height: 20, anchor: top}, {id: K2, type: panel, height: 45, "
         "anchor: top}"},
        {"grid", "type: panel, arrange: grid, columns: 2, spacing: 10",
         "{id: K1, type: panel, height: 20}, {id: K2, type: panel, height: 30}, "
         "{id: K3, type: panel, height: 40}"},
        // Rows of nothing still take their gap below, as they are placed.
        {"grid under empty cells", "type: panel, arrange: grid, columns: 2, spacing: 10",
         "{id: K1, type: panel}, {id: K2, type: panel}, {id: K3, type: panel, height: 40}"},
        // A scroll view stacks its children whatever its arrange says, and is
        // measured as it stacks them.
        {"scroll arranged as a row", "type: scroll, arrange: row, spacing: 10",
         "{id: K1, type: panel, height: 20}, {id: K2, type: panel, height: 45}"},
        {"scroll arranged as a grid", "type: scroll, arrange: grid, columns: 2",
         "{id: K1, type: panel, height: 20}, {id: K2, type: panel, height: 45}, "
         "{id: K3, type: panel, height: 5}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = lay_out(std::string(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - {id: Box, )") + c.container +
                         R"(, height: content, padding: 7, children: [)" + c.children + "]}\n");
        ASSERT_NE(l, nullptr);
        const Rect box = l->rect("Box");
        float lowest = box.y + 7;
        for (const char* kid : {"K1", "K2", "K3"}) {
            if (l->app->runtime().graph().find(kid).index == ElementHandle::none) continue;
            ASSERT_TRUE(l->visible(kid)) << kid;
            lowest = std::max(lowest, l->rect(kid).bottom());
        }
        EXPECT_FLOAT_EQ(box.bottom(), lowest + 7);
        if (const Layout::ScrollState* state = l->layout->scroll_state(l->index("Box"))) {
            EXPECT_FLOAT_EQ(state->max_offset(), 0) << "all of it is in view";
        }
    }
}

// A grid as wide as its content gives every cell the room of its widest
// child, so no label has to wrap; each button alone at its own width beside
// it is the measure.
TEST(Layout, AGridAsWideAsItsContentHoldsItsChildrenAtTheirWidth) {
    auto l = lay_out(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - id: Grid
        type: panel
        arrange: grid
        columns: 2
        spacing: 10
        width: content
        height: content
        anchor: left
        children:
          - {id: G1, type: button, text: "one"}
          - {id: G2, type: button, text: "three"}
          - {id: G3, type: button, text: "seventeen"}
      - id: Alone
        type: panel
        arrange: row
        height: content
        children:
          - {id: A1, type: button, text: "seventeen", width: content}
)");
    ASSERT_NE(l, nullptr);
    const float widest = l->rect("A1").w;
    for (const char* id : {"G1", "G2", "G3"}) {
        SCOPED_TRACE(id);
        const Layout::Placed& p = l->layout->at(l->index(id));
        ASSERT_NE(p.text, nullptr);
        EXPECT_EQ(p.text->runs.size(), 1u) << "the label stays on one line";
        EXPECT_GE(p.rect.w, widest);
    }
    // Two columns and one gap, nothing more.
    EXPECT_FLOAT_EQ(l->rect("Grid").w, l->rect("G2").right() - l->rect("G1").x);
}

// Laying out a scene measures each element's content a bounded number of
// times, whatever its depth: twice the nesting takes about twice the
// measuring, not four or eight times as much.
TEST(Layout, MeasuringGrowsWithTheSceneNotWithItsNestingSquared) {
    auto measure_calls = [](int depth) {
        std::string elements =
            "  - id: Root\n    type: panel\n    arrange: column\n    children:\n";
        std::string indent = "      ";
        for (int i = 0; i < depth; ++i) {
            const std::string n = std::to_string(i);
            elements += indent + "- id: Row" + n + "\n" + indent + "  type: panel\n" + indent +
                        "  arrange: " + (i % 2 ? "row" : "column") + "\n" + indent +
                        "  width: content\n" + indent + "  height: content\n" + indent +
                        "  children:\n" + indent + "    - {id: T" + n +
                        ", type: text, text: \"a\", width: content}\n";
            indent += "    ";
        }
        auto l = lay_out(elements);
        EXPECT_NE(l, nullptr);
        if (!l) return 0;
        EXPECT_TRUE(l->visible(("T" + std::to_string(depth - 1)).c_str()));
        const int before = l->measurer.calls;
        l->update(300, 720);
        return l->measurer.calls - before;
    };
    const int shallow = measure_calls(8);
    const int deep = measure_calls(16);
    EXPECT_GT(shallow, 0);
    EXPECT_LE(deep, 3 * shallow) << shallow << " calls at depth 8, " << deep << " at 16";
}

// What is measured in one layout is not taken for the next: a child hidden
// in between takes no room.
TEST(Layout, ALayoutAfterAHideMeasuresAgain) {
    auto l = lay_out(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - id: Box
        type: panel
        arrange: column
        height: content
        width: content
        children:
          - {id: K1, type: text, text: "abc", width: content}
          - {id: K2, type: text, text: "abcdefgh", width: content}
)");
    ASSERT_NE(l, nullptr);
    const Rect before = l->rect("Box");
    l->app->runtime().graph().set_flag(l->app->runtime().graph().find("K2"), false);
    l->update();
    const Rect after = l->rect("Box");
    EXPECT_FLOAT_EQ(after.h, l->rect("K1").h);
    EXPECT_FLOAT_EQ(after.w, l->rect("K1").w);
    EXPECT_LT(after.h, before.h);
}

// Which element a press reaches, where things sit inside each other.
TEST(Layout, APressReachesTheTopMostControlOrViewAndWhatIsInsideCountsAsPartOfIt) {
    auto l = lay_out(R"(
  - id: Root
    type: panel
    arrange: column
    children:
      - id: Outer
        type: button
        text: "outer"
        height: 100
        children:
          - {id: Inner, type: button, text: "inner", width: 40, height: 40, anchor: top-left}
          - {id: Spot, type: panel, width: 40, height: 40, anchor: top-right, fill: "#ff0000"}
      - id: List
        type: scroll
        height: 300
        children:
          - {id: Band, type: panel, height: 50, fill: "#00ff00"}
          - id: Nested
            type: scroll
            height: 100
            children:
              - {id: Deep, type: button, text: "deep", height: 300}
      - {id: Cover, type: panel, height: 100, fill: "#ffffff"}
      - {id: Clear, type: button, text: "clear", height: 100}
      - {id: Glass, type: panel, height: 100, fill: "#ffffff00", offset: [0, -100]}
)");
    ASSERT_NE(l, nullptr);
    struct Case {
        const char* where;
        float x, y;
        const char* control; // nullptr: nothing
        const char* view;
    };
    const Case cases[] = {
        {"a button inside a button is part of it", 10, 10, "Outer", nullptr},
        {"a fill inside a button does not cover it", 350, 10, "Outer", nullptr},
        {"a fill inside a view does not stop its drag", 10, 120, nullptr, "List"},
        {"a view inside a view takes the drag", 10, 180, "Deep", "Nested"},
        {"below the views, nothing", 10, 350, nullptr, "List"},
        {"a filled panel covers nothing of its own", 10, 450, nullptr, nullptr},
        {"a clear fill does not cover", 10, 550, "Clear", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto control = l->view->hit(c.x, c.y);
        const auto view = l->view->scroll_at(c.x, c.y);
        if (c.control) {
            EXPECT_EQ(control, l->index(c.control));
        } else {
            EXPECT_FALSE(control.has_value()) << *control;
        }
        if (c.view) {
            EXPECT_EQ(view, l->index(c.view));
        } else {
            EXPECT_FALSE(view.has_value()) << *view;
        }
    }
}

TEST(Layout, MarkdownBlocksStackWithMarkersAndIndents) {
    RichDocument doc;
    doc.blocks.push_back({RichBlock::Kind::heading, 1, 0, 0, 0, false, {TextSpan{"Title"}}, {}});
    doc.blocks.push_back({RichBlock::Kind::bullet_item, 0, 1, 0, 0, false, {TextSpan{"one"}}, {}});
    doc.blocks.push_back(
        {RichBlock::Kind::numbered_item, 0, 1, 3, 0, false, {TextSpan{"three"}}, {}});
    doc.blocks.push_back({RichBlock::Kind::paragraph, 0, 0, 0, 1, false, {TextSpan{"quoted"}}, {}});
    EvenMeasurer m;
    WrapStyle body;
    const TextBlock block = lay_out_document(doc, body, 300, m);
    std::vector<std::string> texts;
    for (const PlacedRun& run : block.runs) texts.push_back(run.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Title", "\xE2\x80\xA2", "one", "3.", "three", "quoted"}));
    EXPECT_EQ(block.runs[0].face.weight, FontWeight::bold);
    EXPECT_GT(block.runs[0].face.size, body.face.size);
    // The marker hangs left of its item's text, which is indented.
    EXPECT_LT(block.runs[1].x, block.runs[2].x);
    EXPECT_GT(block.runs[2].x, 0);
    // The quote is indented and has its bar.
    EXPECT_GT(block.runs[5].x, 0);
    ASSERT_EQ(block.boxes.size(), 1u);
    EXPECT_FLOAT_EQ(block.boxes[0].x, 0);
    for (std::size_t i = 1; i < block.runs.size(); ++i)
        EXPECT_GE(block.runs[i].y, block.runs[i - 1].y);
}

} // namespace
} // namespace cradle
