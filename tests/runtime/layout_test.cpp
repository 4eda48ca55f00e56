// Where the layout puts things, on small scenes, with a measurer whose every
// character is 8 units wide and every line 20 units high.
#include <gtest/gtest.h>

#include "runtime/layout/layout.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

class EvenMeasurer final : public TextMeasurer {
public:
    float width(std::string_view text, const FontFace&) override {
        ++calls;
        return 8.0f * static_cast<float>(text.size());
    }
    float line_height(const FontFace&) override { return 20; }
    int calls = 0;
};

struct Laid {
    std::unique_ptr<testing::AppHarness> app;
    EvenMeasurer measurer;
    std::unique_ptr<Layout> layout;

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
    laid->layout = std::make_unique<Layout>(laid->app->runtime().description(), laid->measurer);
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
    EXPECT_EQ(l->layout->hit(10, 110), l->index("Item0"));
    EXPECT_TRUE(l->layout->scroll_by(list, 75));
    EXPECT_FLOAT_EQ(l->rect("Item0").y, 25);
    // Item0 now starts above the list: only its lower part shows and taps.
    EXPECT_EQ(l->layout->hit(10, 110), l->index("Item1"));
    EXPECT_EQ(l->layout->hit(10, 60), l->index("Top"));
    EXPECT_FALSE(l->layout->scroll_by(list, -500) && l->layout->scroll_by(list, -1));
    EXPECT_FLOAT_EQ(state->offset, 0);
    // A filled panel drawn above takes the tap.
    EXPECT_FALSE(l->layout->hit(10, 650).has_value());
    EXPECT_EQ(l->layout->scroll_at(10, 300), list);
    EXPECT_FALSE(l->layout->scroll_at(10, 650).has_value());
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
