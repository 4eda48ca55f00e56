// A page asked for at a heading is scrolled there by the view when it is
// next laid out: the heading's line at the top of its scroll view, or as near
// as the view scrolls; a request for a page not on screen waits for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/even_measurer.h"

namespace cradle {
namespace {

// A view of `height` units over a long page, 20 units a line.
std::string scene(int height) {
    return R"(elements:
  - id: Screen
    type: panel
    height: )" +
           std::to_string(height) + R"(
    children:
      - id: Scroll
        type: scroll
        children:
          - id: Before
            type: text
            height: 100
            text: "Above the page"
          - id: Page
            type: richtext
            content: content/topics/childbirth.md
  - id: Cover
    type: panel
    shown: no
)";
}

struct Scrolled {
    explicit Scrolled(int height = 200) : app(testing::AppHarness::from_text(scene(height))) {}
    std::unique_ptr<testing::AppHarness> app;
    testing::EvenMeasurer measurer;
    View view{app->runtime().description(), measurer};
    std::uint32_t page = app->runtime().graph().find("Page").index;
    std::uint32_t scroll = app->runtime().graph().find("Scroll").index;

    void ask(std::string_view heading) {
        app->runtime().graph().ask_for_heading({page}, heading);
        view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
    }
    float offset() { return view.layout().scroll_state(scroll)->offset; }
    // Where the first run of the line reading `words` is on screen; not a
    // link of the page's list of sections, which reads as its heading does.
    float line_top(std::string_view words) {
        const Layout::Placed& p = view.layout().at(page);
        for (const PlacedRun& run : p.text->runs) {
            if (run.text.starts_with(words) && !run.underline) return p.content.y + run.y;
        }
        ADD_FAILURE() << "no line " << words;
        return -1;
    }
};

TEST(HeadingScroll, TheHeadingsLineComesToTheTopOfTheScrollView) {
    Scrolled s;
    s.app->start();
    s.view.update(s.app->runtime().graph(), s.app->runtime().ads(), 360, 720);
    EXPECT_EQ(s.offset(), 0);
    const float top = s.view.layout().at(s.scroll).content.y;
    for (const char* heading : {"Group B strep", "Signs that labour is starting"}) {
        SCOPED_TRACE(heading);
        s.ask(heading);
        EXPECT_GT(s.offset(), 100);
        // The words sit in their line by half its extra leading.
        const float words = s.line_top(std::string(heading).substr(0, 5));
        EXPECT_GE(words, top);
        EXPECT_LT(words, top + 4);
        EXPECT_EQ(s.app->runtime().graph().heading_request().page, ElementHandle::none);
    }
    // No such heading: the page's own top.
    s.ask("Not a heading of this page");
    EXPECT_NEAR(s.offset(), 100, 0.01f);
}

TEST(HeadingScroll, TheLastHeadingScrollsAsFarAsTheViewGoes) {
    Scrolled s(3000); // taller than what follows the last heading
    s.app->start();
    s.view.update(s.app->runtime().graph(), s.app->runtime().ads(), 360, 720);
    const RichDocument& doc = s.app->runtime().description().elements[s.page].content.document();
    std::string last;
    for (const RichBlock& b : doc.blocks) {
        if (b.kind == RichBlock::Kind::heading) last = b.plain_text();
    }
    s.ask(last);
    const Layout::ScrollState* state = s.view.layout().scroll_state(s.scroll);
    EXPECT_GT(state->offset, 0);
    EXPECT_EQ(state->offset, state->max_offset());
    // The view is at its end: the heading is below its top, and the page's
    // last line at its bottom.
    const Rect view = s.view.layout().at(s.scroll).content;
    EXPECT_GT(s.line_top(last.substr(0, 4)), view.y + 4);
    const Layout::Placed& page = s.view.layout().at(s.page);
    EXPECT_NEAR(page.rect.bottom(), view.bottom(), 0.01f);
}

TEST(HeadingScroll, ARequestForAPageNotOnScreenWaitsUntilItIsShown) {
    Scrolled s;
    s.app->start();
    s.app->runtime().graph().set_flag({s.scroll}, false);
    s.ask("Group B strep");
    EXPECT_EQ(s.app->runtime().graph().heading_request().page, s.page) << "kept";
    s.app->runtime().graph().set_flag({s.scroll}, true);
    s.view.update(s.app->runtime().graph(), s.app->runtime().ads(), 360, 720);
    EXPECT_EQ(s.app->runtime().graph().heading_request().page, ElementHandle::none);
    const float top = s.view.layout().at(s.scroll).content.y;
    EXPECT_GE(s.line_top("Group"), top);
    EXPECT_LT(s.line_top("Group"), top + 4);
}

} // namespace
} // namespace cradle
