// The search layer on the shipped screens: what typing shows, the trace line
// of each search, and that a result opens its page through the described
// controllers' own operations and scrolls the page to the heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "runtime/screen/screen.h"
#include "runtime/semantics/semantic_node.h"
#include "runtime/view/view.h"
#include "search/page_openers.h"
#include "search/search.h"
#include "tests/support/app_harness.h"
#include "tests/support/even_measurer.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

class SearchLayer : public ::testing::Test {
protected:
    void SetUp() override {
        app->start();
        app->frame();
        app->take();
    }

    Lines type(std::string_view text) {
        app->runtime().edit(app->runtime().graph().find("SearchField"), text);
        return app->take();
    }
    // What a component put in an element, or the scene file's words.
    std::string text_of(std::string_view id) {
        const Runtime& runtime = app->runtime();
        const ElementHandle e = runtime.graph().find(id);
        const std::string* changed = runtime.graph().changed_text(e);
        return changed ? *changed : runtime.description().elements[e.index].text;
    }
    int results_shown() {
        int n = 0;
        for (int k = 1; k <= Search::result_slots; ++k)
            n += app->active("SearchResult" + std::to_string(k)) ? 1 : 0;
        return n;
    }
    // The trace a reader's own taps write to reach a page from home.
    Lines peer_trace(const std::vector<std::string>& taps) {
        auto peer = testing::AppHarness::shipped();
        peer->start();
        peer->frame();
        peer->take();
        Lines all;
        for (const std::string& t : taps) {
            const Lines lines = peer->tap(t);
            all.insert(all.end(), lines.begin(), lines.end());
        }
        return all;
    }

    std::unique_ptr<testing::AppHarness> app = testing::AppHarness::shipped();
};

TEST_F(SearchLayer, TypingShowsResultsAndEachSearchWritesOneTraceLine) {
    EXPECT_EQ(
        app->tap("HomeSearchButton"),
        (Lines{"op Search.open", "hide SearchResult1", "hide SearchResult2", "hide SearchResult3",
               "hide SearchResult4", "hide SearchResult5", "hide SearchResult6",
               "hide SearchResult7", "hide SearchResult8", "hide SearchMore", "hide SearchEarlier",
               "show SearchTopics", "show SearchLayer"}));
    EXPECT_EQ(text_of("SearchStatus"), Search::empty_query_text);

    const Lines lines = type("  Contractions ");
    EXPECT_EQ(lines.front(), "op Search.query_changed");
    const Lines searches = testing::lines_starting(lines, "search ");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_TRUE(searches[0].ends_with(" Contractions")) << searches[0];
    const int found = std::stoi(searches[0].substr(7));
    EXPECT_GT(found, 1);
    EXPECT_EQ(results_shown(), std::min(found, Search::result_slots));
    EXPECT_FALSE(app->active("SearchTopics"));
    EXPECT_EQ(text_of("SearchStatus"),
              Search::found_text(static_cast<std::size_t>(found), 1,
                                 static_cast<std::size_t>(results_shown())));
    const std::string first = text_of("SearchResult1_Text");
    EXPECT_TRUE(first.starts_with("### Childbirth\n\n*Under \xE2\x80\x9CSigns that labour is "
                                  "starting\xE2\x80\x9D*\n\n"))
        << first;
    EXPECT_NE(first.find("**Contractions**"), std::string::npos) << first;

    // More pages than slots: the best eight, and how many there were.
    const Lines many = type("baby");
    EXPECT_EQ(testing::lines_starting(many, "search "), Lines{"search 59 baby"});
    EXPECT_EQ(results_shown(), 8);
    EXPECT_EQ(text_of("SearchStatus"), "59 pages found; showing 1 to 8");
}

TEST_F(SearchLayer, AnEmptyOrUnmatchedQuerySaysSoKindlyAndOffersTopics) {
    app->tap("CategoriesSearchButton"); // hidden at home: not delivered
    EXPECT_FALSE(app->active("SearchLayer"));
    app->tap("HomeSearchButton");
    type("xyzzy");
    EXPECT_EQ(text_of("SearchStatus"),
              "Nothing found for \xE2\x80\x9Cxyzzy\xE2\x80\x9D. Try a shorter word, or one of "
              "these topics:");
    EXPECT_TRUE(app->active("SearchTopics"));
    EXPECT_EQ(results_shown(), 0);

    type("scan");
    EXPECT_GT(results_shown(), 0);
    const Lines cleared = type("   ");
    EXPECT_TRUE(testing::lines_starting(cleared, "search ").empty()) << "no search, no line";
    EXPECT_EQ(text_of("SearchStatus"), Search::empty_query_text);
    EXPECT_TRUE(app->active("SearchTopics"));
    EXPECT_EQ(results_shown(), 0);

    // A topic offered runs the topic's own operation, as its tile does.
    const Lines topic = app->tap("SearchTopic_ChildBirth");
    EXPECT_EQ(testing::lines_starting(topic, "op "),
              (Lines{"op Search.close", "op Main.ChildBirth_Button"}));
    EXPECT_TRUE(app->active("Guide_ChildBirth"));
    EXPECT_FALSE(app->active("SearchLayer"));
}

TEST_F(SearchLayer, AResultOpensItsPageAsTheReadersTapsWouldAndScrollsToTheHeading) {
    struct Case {
        const char* query;
        const char* page;
        std::vector<std::string> reader_taps; // from home, what a reader taps
        const char* scroll;
        const char* heading;
    };
    const Case cases[] = {
        {"contractions",
         "Guide_ChildBirth",
         {"Topic_ChildBirth"},
         "Scroll_ChildBirth",
         "Signs that labour is starting"},
        {"sonographer thigh",
         "Week18_Text",
         {"Topic_WeekByWeek", "Week18_Select"},
         "Week18_Scroll",
         "Your baby this week"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        app = testing::AppHarness::shipped();
        SetUp();
        app->tap("HomeSearchButton");
        type(c.query);
        ASSERT_GT(results_shown(), 0);
        const Lines opened = app->tap("SearchResult1");
        ASSERT_GE(opened.size(), 2u);
        EXPECT_EQ(opened[0], "op Search.open_result_1");
        EXPECT_EQ(opened[1], "hide SearchLayer");
        // The rest is exactly what the reader's own taps write.
        EXPECT_EQ(Lines(opened.begin() + 2, opened.end()), peer_trace(c.reader_taps));
        EXPECT_TRUE(app->active(c.page));

        // The view scrolls the page's scroll view to the heading's line.
        testing::EvenMeasurer measurer;
        View view(app->runtime().description(), measurer);
        const SceneGraph::HeadingRequest asked = app->runtime().graph().heading_request();
        ASSERT_EQ(asked.page, app->runtime().graph().find(c.page).index);
        const std::string heading = c.heading ? c.heading : asked.heading;
        EXPECT_FALSE(heading.empty());
        view.update(app->runtime().graph(), app->runtime().ads(), 360, 720);
        EXPECT_EQ(app->runtime().graph().heading_request().page, ElementHandle::none)
            << "the request is taken";
        const std::uint32_t page = app->runtime().graph().find(c.page).index;
        const std::uint32_t scroll = app->runtime().graph().find(c.scroll).index;
        const Layout::Placed& placed = view.layout().at(page);
        ASSERT_NE(placed.text, nullptr);
        const std::string first_word = heading.substr(0, heading.find(' '));
        const auto run = std::find_if(placed.text->runs.begin(), placed.text->runs.end(),
                                      [&](const PlacedRun& r) {
                                          // Not the page's link to it, which reads the same.
                                          return r.text.starts_with(first_word) && !r.underline;
                                      });
        ASSERT_NE(run, placed.text->runs.end());
        const float top = view.layout().at(scroll).content.y;
        EXPECT_GT(view.layout().scroll_state(scroll)->offset, 0);
        // The words sit in their line by half its extra leading.
        EXPECT_GE(placed.content.y + run->y, top);
        EXPECT_LT(placed.content.y + run->y, top + 4);
    }
}

TEST_F(SearchLayer, ClosingLeavesEveryFlagAsItWas) {
    app->tap("Topic_PregnancyDiet");
    app->take();
    app->runtime().dump();
    const Lines before = app->take();
    app->tap("CategoriesSearchButton");
    type("cafe");
    EXPECT_EQ(results_shown(), 1);
    app->tap("SearchClose");
    app->runtime().dump();
    Lines after = app->take();
    // The result slots and topics keep what the last search left; the rest is as before.
    auto strip = [](Lines lines) {
        std::erase_if(lines, [](const std::string& l) {
            return l.starts_with("state SearchResult") || l.starts_with("state SearchTopics");
        });
        return lines;
    };
    EXPECT_EQ(strip(after), strip(before));
}

// The screen a reader uses: opening search puts the typing in the field, a
// second opening finds the query and its results as they were left, and the
// clear control, found by its name, empties the field and keeps the focus.
TEST_F(SearchLayer, TheFieldTakesTheFocusAndKeepsTheQueryAcrossOpenings) {
    app->press("HomeSearchButton");
    Screen& screen = app->screen();
    const std::uint32_t field = app->runtime().graph().find("SearchField").index;
    EXPECT_EQ(screen.entry().focused(), field);
    EXPECT_EQ(screen.focus().focused(), field);

    InputEvent typed{InputEvent::Kind::text};
    typed.text = "contractoins";
    EXPECT_TRUE(screen.apply(typed, 0));
    EXPECT_EQ(text_of("SearchField"), "contractoins");
    EXPECT_EQ(text_of("SearchStatus"), "Showing results for contractions");
    EXPECT_GT(results_shown(), 0);
    const std::string first = text_of("SearchResult1_Text");

    app->press("SearchClose");
    EXPECT_FALSE(app->active("SearchLayer"));
    app->press("HomeSearchButton");
    EXPECT_EQ(text_of("SearchField"), "contractoins");
    EXPECT_EQ(text_of("SearchResult1_Text"), first);
    EXPECT_EQ(text_of("SearchStatus"), "Showing results for contractions");
    EXPECT_EQ(app->screen().entry().focused(), field) << "and the typing goes on there";

    const SemanticsTree tree = app->semantics();
    const int clear = tree.find_named("Clear search");
    ASSERT_GE(clear, 0);
    EXPECT_EQ(tree.nodes[static_cast<std::size_t>(clear)].role, SemanticRole::button);
    app->activate("Clear search");
    EXPECT_EQ(text_of("SearchField"), "");
    EXPECT_EQ(text_of("SearchStatus"), Search::empty_query_text);
    EXPECT_TRUE(app->active("SearchTopics"));
    EXPECT_EQ(results_shown(), 0);
    EXPECT_EQ(app->screen().entry().focused(), field);
    EXPECT_FALSE(app->active("SearchMore"));
}

// Every page a query finds can be reached, by Tab and Enter and by a screen
// reader, a few at a time, and back again.
TEST_F(SearchLayer, EveryResultIsReachedByKeysAndByAScreenReader) {
    app->press("HomeSearchButton");
    const Lines lines = type("baby");
    const Lines searches = testing::lines_starting(lines, "search ");
    ASSERT_EQ(searches.size(), 1u);
    const std::size_t found = static_cast<std::size_t>(std::stoi(searches[0].substr(7)));
    ASSERT_GT(found, 2u * Search::result_slots) << "enough for three screens of results";

    std::set<std::string> seen;
    const auto note_shown = [&] {
        for (int k = 1; k <= Search::result_slots; ++k)
            if (app->active("SearchResult" + std::to_string(k)))
                seen.insert(text_of("SearchResult" + std::to_string(k) + "_Text"));
    };
    note_shown();
    bool by_keys = true;
    while (app->active("SearchMore")) {
        const std::size_t before = seen.size();
        if (by_keys) {
            // Tab goes round until it reaches "More results"; Enter taps it.
            const Lines order = app->tab_order();
            ASSERT_NE(std::find(order.begin(), order.end(), "SearchMore"), order.end());
            Screen& screen = app->screen();
            const std::uint32_t more = app->runtime().graph().find("SearchMore").index;
            for (std::size_t n = 0; n <= order.size() && screen.focus().focused() != more; ++n) {
                InputEvent tab{InputEvent::Kind::key};
                tab.key = FocusKey::next;
                screen.apply(tab, 0);
            }
            ASSERT_EQ(screen.focus().focused(), more);
            InputEvent enter{InputEvent::Kind::key};
            enter.key = FocusKey::activate;
            screen.apply(enter, 0);
            app->take();
            EXPECT_EQ(app->screen().focus().focused(),
                      app->runtime().graph().find("SearchResult1").index)
                << "the next few begin where the focus goes";
        } else {
            app->activate("More results");
        }
        by_keys = !by_keys;
        note_shown();
        ASSERT_GT(seen.size(), before) << "each tap shows results not seen yet";
        EXPECT_TRUE(app->active("SearchEarlier"));
    }
    EXPECT_EQ(seen.size(), found) << "every page found was shown once";
    EXPECT_EQ(text_of("SearchStatus"),
              Search::found_text(
                  found, (found - 1) / Search::result_slots * Search::result_slots + 1, found));
    // And back to the best few.
    while (app->active("SearchEarlier")) app->activate("Earlier results");
    EXPECT_EQ(text_of("SearchStatus"), Search::found_text(found, 1, Search::result_slots));
    EXPECT_TRUE(app->active("SearchMore"));
}

TEST(SearchPages, EveryShippedPageCanBeOpenedBySearch) {
    auto app = testing::AppHarness::shipped();
    const ComponentDescription* search = nullptr;
    for (const ComponentDescription& c : app->runtime().description().components) {
        if (c.id == "Search") search = &c;
    }
    ASSERT_NE(search, nullptr);
    const auto openers =
        std::find_if(search->values.begin(), search->values.end(),
                     [](const ValueSetting& v) { return v.field->name == "openers"; });
    ASSERT_NE(openers, search->values.end());
    std::vector<OpenerProblem> problems;
    std::set<std::string> listed;
    for (const PageOpener& o : read_openers(openers->text, problems)) listed.insert(o.page);
    EXPECT_TRUE(problems.empty());
    std::set<std::string> pages;
    for (const PageText& p : app->runtime().pages().all()) {
        // The help screen's first list and its numbers are parts of that
        // screen, which search finds by its page of signs: a result for each
        // would be the same screen again and again.
        if (p.id == "HelpFirst" || p.id.starts_with("HelpNumbers")) continue;
        pages.insert(p.id);
    }
    EXPECT_EQ(pages.size(), 59u);
    EXPECT_EQ(listed, pages);
}

TEST(SearchPages, TheLoaderReportsAPageOrOperationThatIsNotThereAtItsLine) {
    const std::string dir = testing::make_temp_folder("search_openers");
    testing::write_file(dir + "/page.md", "# Page\n\nWords.\n");
    testing::write_file(dir + "/scene.yaml", R"(elements:
  - id: Root
    type: panel
    children:
      - id: Page
        type: richtext
        content: page.md
      - id: Note
        type: text
        text: "Not a page"
components:
  - id: Search
    type: Search
    element: Root
    values:
      openers: |
        Page: Menu.MenuButtonONE
        Missing: Menu.MenuButtonONE
        Note: Menu.MenuButtonONE
        Page: Menu.nothing Nobody.open
        Page Menu.MenuButtonONE
        Other: Search.close
  - id: Menu
    type: MenuPannel
    element: Root
)");
    const LoadResult result = load_screens(dir, app_components());
    Lines errors;
    for (const LoadError& e : result.errors) errors.push_back(e.format());
    const std::string file = dir + "/scene.yaml:";
    // Each on the line it stands on, at its first character.
    EXPECT_EQ(errors,
              (Lines{file + "18:9: component Search: openers: 'Missing' is not a Markdown page of "
                            "the scene",
                     file + "19:9: component Search: openers: 'Note' is not a Markdown page of "
                            "the scene",
                     file + "20:9: component Search: openers: page 'Page' is listed twice",
                     file + "20:9: component Search: openers: 'Menu.nothing' is no operation "
                            "of the scene",
                     file + "20:9: component Search: openers: 'Nobody.open' is no operation of "
                            "the scene",
                     file + "21:9: component Search: openers: expected 'PageId: "
                            "Component.Operation ...', not 'Page Menu.MenuButtonONE'",
                     file + "22:9: component Search: openers: 'Other' is not a Markdown page of "
                            "the scene",
                     file + "22:9: component Search: openers: 'Search.close' is search's own "
                            "operation: a page opens through the operations a reader's taps run"}));
}

} // namespace
} // namespace cradle
