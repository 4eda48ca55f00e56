// A long page's list of its sections: made from its headings as it is read,
// the warning section linked first; on the shipped screens with the real
// fonts, a link followed by a tap, by Tab and Enter, or by a screen reader
// brings its heading to the top of the page's view, as a search result
// does; the links are drawn as links; a short page has no list.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/load/markdown_reader.h"
#include "runtime/scene/page_contents.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/semantics/describe_screen.h"
#include "runtime/semantics/reader_actions.h"
#include "runtime/view/page_links.h"
#include "tests/support/app_harness.h"
#include "tests/support/contrast.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

// The pictures are not what these look at.
class NoPictures final : public PictureSizes {
public:
    bool size_of(const std::string&, int&, int&) override { return false; }
};

// A page of `words` words of body text under each of `headings`, each
// written with its marker ("## Feeding").
std::string page_of(const Lines& headings, int words) {
    std::string text = "# Title\n\nAn opening line.\n\n";
    for (const std::string& h : headings) {
        text += h + "\n\n";
        for (int i = 0; i < words; ++i) text += "word ";
        text += "\n\n";
    }
    return text;
}

RichDocument read(const std::string& markdown) {
    RichDocument doc;
    LoadErrors errors;
    EXPECT_TRUE(read_markdown(markdown, "page.md", doc, errors, {}, {}, true));
    EXPECT_TRUE(errors.empty());
    return doc;
}

// The list's heading and links, in order; empty when the page has none.
Lines contents_of(const RichDocument& doc) {
    Lines out;
    for (const RichBlock& b : doc.blocks) {
        if (!b.made) continue;
        if (b.kind == RichBlock::Kind::heading) {
            out.push_back("## " + b.plain_text());
            continue;
        }
        EXPECT_EQ(b.spans.size(), 1u);
        EXPECT_TRUE(b.spans[0].link);
        out.push_back(b.spans[0].target);
    }
    return out;
}

TEST(PageContents, ALongPageListsItsSectionsWithTheWarningFirst) {
    const struct Case {
        const char* name;
        Lines headings;
        int words; // under each heading
        Lines expected;
    } cases[] = {
        {"warning in the middle",
         {"## Feeding", "## Sleep", "## When to get help at once", "### Not a section",
          "## Sources"},
         200,
         {"## On this page", "When to get help at once", "Feeding", "Sleep", "Sources"}},
        {"a week's own warning last",
         {"## Your baby this week", "## Your body", "## When to call your midwife or doctor"},
         300,
         {"## On this page", "When to call your midwife or doctor", "Your baby this week",
          "Your body"}},
        {"no warning section: page order",
         {"## One", "## Two"},
         450,
         {"## On this page", "One", "Two"}},
        {"starts with When but warns of nothing",
         {"## When your test is positive", "## Get help at once"},
         450,
         {"## On this page", "Get help at once", "When your test is positive"}},
        {"short: 2 x 390 words and the rest under 800", {"## One", "## Two"}, 390, {}},
        {"one section only", {"## Only", "### Under it"}, 900, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RichDocument doc = read(page_of(c.headings, c.words));
        EXPECT_EQ(contents_of(doc), c.expected);
        if (c.expected.empty()) continue;
        // Under the title, before the page's first words.
        ASSERT_GE(doc.blocks.size(), 3u);
        EXPECT_EQ(doc.blocks[0].plain_text(), "Title");
        EXPECT_TRUE(doc.blocks[1].made);
        EXPECT_FALSE(doc.blocks[1 + c.expected.size()].made);
        EXPECT_EQ(doc.blocks[1 + c.expected.size()].plain_text(), "An opening line.");
        // Reading the list's document again adds nothing.
        RichDocument again = doc;
        add_contents(again);
        EXPECT_EQ(again.blocks.size(), doc.blocks.size());
    }
}

// The app on a phone, laid out with the real fonts as the window does.
class PageLinks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    struct Phone {
        Phone(FontLibrary& fonts, const char* topic)
            : app(testing::AppHarness::shipped()), screen(app->runtime(), fonts) {
            app->start();
            frame();
            app->tap(topic);
            frame();
            app->take();
        }
        void frame() {
            app->frame();
            screen.lay_out(360, 720);
        }
        std::uint32_t id(std::string_view name) const {
            return app->runtime().graph().find(name).index;
        }
        const Layout& layout() const { return screen.view().layout(); }
        // The page's link to `heading`.
        PageLink link_to(std::uint32_t page, std::string_view heading) const {
            for (const PageLink& link : links_of(layout(), page))
                if (link_mark(layout(), link)->target == heading) return link;
            ADD_FAILURE() << "no link to " << heading;
            return {page, 0};
        }
        // How far the heading's block lies below the top of its scroll
        // view's content box, from the layout's rects.
        float heading_below_top(std::uint32_t page, std::uint32_t scroll,
                                std::string_view heading) const {
            const Layout::Placed& p = layout().at(page);
            const RichDocument& doc =
                app->runtime().description().elements[page].content.document();
            for (const BlockMark& mark : p.text->blocks) {
                const RichBlock& b = doc.blocks[mark.block];
                if (b.kind == RichBlock::Kind::heading && !b.made && b.plain_text() == heading)
                    return p.content.y + mark.y - layout().at(scroll).content.y;
            }
            ADD_FAILURE() << "no heading " << heading;
            return -1e9f;
        }
        float offset(std::uint32_t scroll) const { return layout().scroll_state(scroll)->offset; }

        std::unique_ptr<testing::AppHarness> app;
        Screen screen;
    };

    FontLibrary fonts{default_font_folder()};
};

TEST_F(PageLinks, ATappedLinkBringsItsHeadingToTheTopAsASearchResultDoes) {
    for (const char* heading : {"Jaundice", "When to get help at once", "Bathing and skin"}) {
        SCOPED_TRACE(heading);
        Phone tapped(fonts, "Topic_NewBorn");
        const std::uint32_t page = tapped.id("Guide_NewBorn");
        const std::uint32_t scroll = tapped.id("Scroll_NewBorn");
        EXPECT_EQ(tapped.offset(scroll), 0);
        const Rect r = link_rect(tapped.layout(), tapped.link_to(page, heading));
        ASSERT_GT(r.w, 0);
        // A finger down and up on the link's words.
        const float x = r.x + r.w / 2, y = r.y + r.h / 2;
        tapped.screen.pointer().down(x, y, 0);
        tapped.screen.pointer().up(x, y, 50);
        tapped.frame();
        EXPECT_GT(tapped.offset(scroll), 0);
        EXPECT_NEAR(tapped.heading_below_top(page, scroll, heading), 0, 0.5);

        // The way search opens a page at a heading, in a peer of the same run.
        Phone searched(fonts, "Topic_NewBorn");
        searched.app->runtime().graph().ask_for_heading({page}, heading);
        searched.frame();
        EXPECT_FLOAT_EQ(searched.offset(scroll), tapped.offset(scroll));
    }
}

TEST_F(PageLinks, ADragThatStartsOnALinkFollowsNothing) {
    Phone s(fonts, "Topic_NewBorn");
    const std::uint32_t page = s.id("Guide_NewBorn");
    const Rect r = link_rect(s.layout(), s.link_to(page, "Jaundice"));
    const float x = r.x + r.w / 2, y = r.y + r.h / 2;
    s.screen.pointer().down(x, y, 0);
    s.screen.pointer().move(x, y - 60, 30);
    s.screen.pointer().up(x, y - 60, 60);
    s.frame();
    EXPECT_EQ(s.app->runtime().graph().heading_request().page, ElementHandle::none);
    EXPECT_LT(s.offset(s.id("Scroll_NewBorn")), 100);
}

TEST_F(PageLinks, TabReachesEachLinkInOrderWarningFirstAndEnterFollowsIt) {
    Phone s(fonts, "Topic_NewBorn");
    const std::uint32_t page = s.id("Guide_NewBorn");
    KeyboardFocus& focus = s.screen.focus();
    // Each stop by its link's heading, or its control's id, to the control
    // under the page.
    Lines stops;
    for (int i = 0; i < 60 && (stops.empty() || stops.back() != "Home_NewBorn"); ++i) {
        focus.key(FocusKey::next, 0);
        if (const auto link = focus.focused_link()) {
            EXPECT_EQ(link->page, page);
            stops.push_back(link_mark(s.layout(), *link)->target);
        } else {
            stops.push_back(s.app->runtime().graph().at({*focus.focused()}).id);
        }
    }
    // The bar's controls, then every link in the page's order, then what is
    // under the page.
    const std::size_t links = links_of(s.layout(), page).size();
    const auto first = std::find(stops.begin(), stops.end(), "When to get help at once");
    ASSERT_NE(first, stops.end());
    ASSERT_EQ(static_cast<std::size_t>(stops.end() - first), links + 1);
    EXPECT_EQ(first[1], "Feeding");
    EXPECT_EQ(first[static_cast<std::ptrdiff_t>(links) - 1], "Sources");
    EXPECT_EQ(stops.back(), "Home_NewBorn");
    EXPECT_NE(std::find(stops.begin(), first, "HomeButton"), first);

    // Back to the link to "Jaundice".
    for (int i = 0; i < 20; ++i) {
        focus.key(FocusKey::previous, 0);
        const auto link = focus.focused_link();
        if (link && link_mark(s.layout(), *link)->target == "Jaundice") break;
    }
    const auto link = focus.focused_link();
    ASSERT_TRUE(link);
    // The ring goes round the link's words, not round the page.
    DisplayList list;
    NoPictures pictures;
    s.screen.draw(1, pictures, list);
    const Rect words = link_rect(s.layout(), *link);
    int rings = 0;
    for (const DrawCommand& command : list.commands) {
        const auto* ring = std::get_if<StrokeShape>(&command);
        if (ring == nullptr || ring->color != s.screen.palette().focus_ring()) continue;
        ++rings;
        EXPECT_LE(ring->rect.x, words.x);
        EXPECT_LE(ring->rect.y, words.y);
        EXPECT_GE(ring->rect.x + ring->rect.w, words.right());
        EXPECT_GE(ring->rect.y + ring->rect.h, words.bottom());
        EXPECT_LT(ring->rect.h, words.h + 12);
    }
    EXPECT_EQ(rings, 1);
    // Enter follows it.
    EXPECT_TRUE(focus.key(FocusKey::activate, 0));
    s.frame();
    EXPECT_NEAR(s.heading_below_top(page, s.id("Scroll_NewBorn"), "Jaundice"), 0, 0.5);
}

TEST_F(PageLinks, AScreenReaderIsToldEachLinkAndActivatesIt) {
    Phone s(fonts, "Topic_NewBorn");
    const std::uint32_t page = s.id("Guide_NewBorn");
    SemanticsTree tree = describe_screen(s.screen);
    std::vector<std::size_t> links;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        if (tree.nodes[i].role == SemanticRole::link) links.push_back(i);
    ASSERT_EQ(links.size(), links_of(s.layout(), page).size());
    const SemanticNode& first = tree.nodes[links.front()];
    EXPECT_EQ(first.name, "When to get help at once");
    EXPECT_EQ(first.actions & (action_activate | action_focus), action_activate | action_focus);
    // Inside its list item, under the list's own heading.
    const SemanticNode& item = tree.nodes[links.front() - 1];
    EXPECT_EQ(item.role, SemanticRole::list_item);
    EXPECT_EQ(first.depth, item.depth + 1);
    EXPECT_EQ(tree.nodes[links.front() - 3].name, "On this page");
    EXPECT_EQ(tree.nodes[links.front() - 3].role, SemanticRole::heading);

    // Focus moves the keyboard there, and the tree says so.
    const int feeding = tree.find_named("Feeding");
    ASSERT_GE(feeding, 0);
    EXPECT_EQ(tree.nodes[feeding].role, SemanticRole::link);
    EXPECT_TRUE(act_on(s.screen, tree.nodes[feeding], action_focus, 0));
    tree = describe_screen(s.screen);
    EXPECT_TRUE(tree.nodes[tree.find_named("Feeding")].focused);
    EXPECT_FALSE(tree.nodes[links.front()].focused);

    // Activate follows the link.
    EXPECT_TRUE(act_on(s.screen, tree.nodes[tree.find_named("Feeding")], action_activate, 0));
    s.frame();
    EXPECT_NEAR(s.heading_below_top(page, s.id("Scroll_NewBorn"), "Feeding"), 0, 0.5);
}

// The colour behind the point (x, y) in pixels: the last fill there before
// command `before`, or the window's clear colour.
Color behind(const DisplayList& list, std::size_t before, float x, float y) {
    Color color{};
    for (std::size_t i = 0; i < before; ++i) {
        if (const auto* clear = std::get_if<ClearWindow>(&list.commands[i])) color = clear->color;
        if (const auto* fill = std::get_if<FillShape>(&list.commands[i])) {
            const PixelRect& r = fill->rect;
            if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h && fill->color.a == 255)
                color = fill->color;
        }
    }
    return color;
}

TEST_F(PageLinks, TheLinksAreDrawnUnderlinedAndReadableInBothThemes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Phone s(fonts, "Topic_NewBorn");
        s.app->runtime().reading().set_dark(dark);
        s.frame();
        DisplayList list;
        NoPictures pictures;
        s.screen.draw(1, pictures, list);
        int links = 0;
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            const auto* run = std::get_if<TextRun>(&list.commands[i]);
            if (run == nullptr || run->text != "Feeding") continue;
            // The list's link, not the heading it leads to.
            if (run->underline == 0) continue;
            ++links;
            const Color back =
                behind(list, i, static_cast<float>(run->x) + 2, static_cast<float>(run->y) + 2);
            EXPECT_GE(testing::contrast(run->color, back), 4.5);
        }
        EXPECT_EQ(links, 1);
    }
}

TEST_F(PageLinks, AShortPageHasNoList) {
    auto app = testing::AppHarness::shipped();
    const SceneDescription& scene = app->runtime().description();
    int long_pages = 0, short_pages = 0;
    for (const ElementDescription& e : scene.elements) {
        if (e.kind != ElementKind::richtext || e.content_file.empty()) continue;
        const RichDocument& doc = e.content.document();
        const bool has_list = std::any_of(doc.blocks.begin(), doc.blocks.end(),
                                          [](const RichBlock& b) { return b.made; });
        const int words = word_count(doc);
        SCOPED_TRACE(e.content_file + ": " + std::to_string(words) + " words");
        // Every page with sections is one or the other, by its length.
        int sections = 0;
        for (const RichBlock& b : doc.blocks)
            sections += b.kind == RichBlock::Kind::heading && b.level == 2 && !b.made;
        if (sections < 2) continue;
        // The help screen says `contents: no`: its own controls jump to
        // its sections.
        EXPECT_EQ(has_list, words > contents_min_words && e.contents);
        if (e.id == "HelpText") {
            EXPECT_FALSE(e.contents);
        }
        (has_list ? long_pages : short_pages)++;
    }
    EXPECT_GT(short_pages, 10); // most weeks
    EXPECT_GE(long_pages, 10);  // the topics

    // Week 20 on screen: no list and no link.
    auto week = testing::AppHarness::shipped();
    week->start();
    week->tap("Topic_WeekByWeek");
    week->frame();
    week->tap("Week20_Select");
    week->frame();
    const SemanticsTree tree = week->semantics();
    EXPECT_EQ(std::count_if(tree.nodes.begin(), tree.nodes.end(),
                            [](const SemanticNode& n) { return n.role == SemanticRole::link; }),
              0);
    EXPECT_EQ(std::count_if(tree.nodes.begin(), tree.nodes.end(),
                            [](const SemanticNode& n) { return n.name == "On this page"; }),
              0);
    // Its own sections are there as headings all the same.
    EXPECT_GT(std::count_if(tree.nodes.begin(), tree.nodes.end(),
                            [](const SemanticNode& n) { return n.name == "Your body"; }),
              0);
}

} // namespace
} // namespace cradle
