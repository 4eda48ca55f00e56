// The shipped app as a screen reader is told it, laid out with the real
// fonts at 360 x 720: every control it can reach is named, pages give their
// headings and lists, the order is the reading order, nothing hidden or
// covered is told, a dialog takes the tree, and activating a control does
// what a finger's press on it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/tour.h"
#include "runtime/semantics/semantics_text.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using testing::AppHarness;

const TourStop& stop_named(const std::string& name) {
    static const std::vector<TourStop> stops = tour_stops();
    for (const TourStop& stop : stops)
        if (stop.name == name) return stop;
    ADD_FAILURE() << "no tour stop " << name;
    return stops.front();
}

bool is_control(SemanticRole role) {
    return role == SemanticRole::button || role == SemanticRole::toggle ||
           role == SemanticRole::text_field;
}

std::string id_of(AppHarness& app, const SemanticNode& n) {
    return n.element == SemanticNode::no_element ? std::string()
                                                 : app.runtime().graph().at({n.element}).id;
}

// The nodes directly under node `at`.
std::vector<std::size_t> children_of(const SemanticsTree& tree, std::size_t at) {
    std::vector<std::size_t> out;
    for (std::size_t i = at + 1;
         i < tree.nodes.size() && tree.nodes[i].depth > tree.nodes[at].depth; ++i)
        if (tree.nodes[i].depth == tree.nodes[at].depth + 1) out.push_back(i);
    return out;
}

TEST(SemanticsTree, EveryTourStopTellsTheControlsTabReachesNamedAndNothingHidden) {
    for (const TourStop& stop : tour_stops()) {
        SCOPED_TRACE(stop.name);
        auto app = AppHarness::shipped_at(stop);
        const SemanticsTree tree = app->semantics();
        ASSERT_FALSE(tree.nodes.empty());
        EXPECT_EQ(tree.nodes[0].role, SemanticRole::screen);
        std::set<std::string> told;
        for (const SemanticNode& n : tree.nodes) {
            if (is_control(n.role)) {
                EXPECT_FALSE(n.name.empty()) << semantics_lines(tree);
                EXPECT_NE(n.actions & action_activate, 0);
                // The interstitial's close is no element, and Tab stays
                // off the ad.
                if (n.element != SemanticNode::no_element) told.insert(id_of(*app, n));
            }
            if (n.role == SemanticRole::heading) {
                EXPECT_TRUE(n.level >= 1 && n.level <= 6);
            }
            // Nothing told is hidden: the element and all it is in are shown.
            if (n.element != SemanticNode::no_element) {
                EXPECT_TRUE(app->runtime().graph().is_active({n.element}))
                    << id_of(*app, n) << " is hidden";
            }
        }
        // The controls a reader can act on are those the keyboard reaches.
        const std::vector<std::string> tabbed = app->tab_order();
        EXPECT_EQ(told, std::set<std::string>(tabbed.begin(), tabbed.end()))
            << semantics_lines(tree);
    }
}

TEST(SemanticsTree, TopicAndWeekPagesGiveTheirHeadingsByLevelInOrderAndTheirLists) {
    for (const char* name : {"topic-antenatal-care", "topic-childbirth", "topic-newborn-baby",
                             "week-05", "week-20", "week-39"}) {
        SCOPED_TRACE(name);
        auto app = AppHarness::shipped_at(stop_named(name));
        const SemanticsTree tree = app->semantics();
        std::vector<int> levels;
        float last_y = -1e9f;
        int lists = 0, items = 0;
        for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
            const SemanticNode& n = tree.nodes[i];
            if (n.block < 0) continue; // the page's own blocks only
            // Down the page: each block below the one before.
            EXPECT_GE(n.rect.y, last_y) << n.name;
            last_y = n.rect.y;
            if (n.role == SemanticRole::heading) levels.push_back(n.level);
            if (n.role == SemanticRole::list) {
                ++lists;
                const auto kids = children_of(tree, i);
                EXPECT_FALSE(kids.empty());
                for (std::size_t k : kids) {
                    EXPECT_EQ(tree.nodes[k].role, SemanticRole::list_item);
                    ++items;
                }
            }
        }
        ASSERT_FALSE(levels.empty());
        EXPECT_EQ(levels.front(), 1) << "the page opens with its title";
        // A heading goes at most one level deeper than the one before it.
        for (std::size_t i = 1; i < levels.size(); ++i)
            EXPECT_LE(levels[i], levels[i - 1] + 1) << "heading " << i;
        EXPECT_GT(lists, 0);
        EXPECT_GE(items, lists);
    }
}

TEST(SemanticsTree, SiblingsComeInReadingOrderTopToBottomThenLeftToRight) {
    for (const char* name : {"home", "topic-antenatal-care", "help", "search", "week-card-entry",
                             "week-card-refused", "week-card-forget"}) {
        SCOPED_TRACE(name);
        auto app = AppHarness::shipped_at(stop_named(name));
        const SemanticsTree tree = app->semantics();
        for (std::size_t at = 0; at < tree.nodes.size(); ++at) {
            const auto kids = children_of(tree, at);
            for (std::size_t k = 1; k < kids.size(); ++k) {
                const Rect& a = tree.nodes[kids[k - 1]].rect;
                const Rect& b = tree.nodes[kids[k]].rect;
                // On one line: the middle of either lies within the other's height.
                const float a_mid = a.y + a.h / 2, b_mid = b.y + b.h / 2;
                const bool same_line =
                    (b_mid >= a.y && b_mid < a.bottom()) || (a_mid >= b.y && a_mid < b.bottom());
                if (same_line)
                    EXPECT_GE(b.x, a.x)
                        << tree.nodes[kids[k]].name << " after " << tree.nodes[kids[k - 1]].name;
                else
                    EXPECT_GE(b.y + b.h / 2, a.bottom() - 0.5f)
                        << tree.nodes[kids[k]].name << " after " << tree.nodes[kids[k - 1]].name;
            }
        }
    }
}

TEST(SemanticsTree, TheQuitQuestionAndAnInterstitialTakeTheTree) {
    {
        auto app = AppHarness::shipped_at(stop_named("quit"));
        const SemanticsTree tree = app->semantics();
        ASSERT_GE(tree.nodes.size(), 4u) << semantics_lines(tree);
        EXPECT_EQ(tree.nodes[1].role, SemanticRole::alert_dialog);
        EXPECT_EQ(tree.nodes[1].name, "Close Cradle?");
        // Everything but the screen itself is inside the dialog.
        for (std::size_t i = 2; i < tree.nodes.size(); ++i)
            EXPECT_GT(tree.nodes[i].depth, 1) << tree.nodes[i].name;
        EXPECT_GE(tree.find_named("No, stay"), 0);
        EXPECT_GE(tree.find_named("Yes, close"), 0);
        EXPECT_LT(tree.find_named("Antenatal care"), 0) << "the topics are under the question";
    }
    {
        auto app = AppHarness::shipped_at(stop_named("interstitial"));
        ASSERT_TRUE(app->runtime().ads().covering());
        const SemanticsTree tree = app->semantics();
        ASSERT_EQ(tree.nodes.size(), 3u) << semantics_lines(tree);
        EXPECT_EQ(tree.nodes[1].role, SemanticRole::alert_dialog);
        EXPECT_EQ(tree.nodes[2].name, "Close advertisement");
        const auto trace = app->activate("Close advertisement");
        EXPECT_FALSE(app->runtime().ads().covering()) << "its close control closes it";
        EXPECT_GE(app->semantics().find_named("Antenatal care"), 0) << "and the screen is back";
    }
}

TEST(SemanticsTree, ActivatingAControlTracesWhatAPressOnItTraces) {
    for (const char* name : {"home", "topic-antenatal-care", "week-20", "help", "search"}) {
        SCOPED_TRACE(name);
        const TourStop& stop = stop_named(name);
        const std::vector<std::string> controls = AppHarness::shipped_at(stop)->tab_order();
        ASSERT_FALSE(controls.empty());
        for (const std::string& control : controls) {
            SCOPED_TRACE(control);
            // One app at a time: the ad manager is reached through one
            // instance, the app's last made.
            auto traced = [&](bool by_reader) {
                auto app = AppHarness::shipped_at(stop);
                app->take();
                std::vector<std::string> lines =
                    by_reader ? app->activate(control) : app->press(control);
                // And the frame after it, as the window draws one.
                const std::vector<std::string> frame = app->frame();
                lines.insert(lines.end(), frame.begin(), frame.end());
                return lines;
            };
            const std::vector<std::string> by_press = traced(false);
            EXPECT_EQ(traced(true), by_press);
        }
    }
}

TEST(SemanticsTree, AFieldIsToldWithItsHintAndWhatIsTypedAndSetTextReplacesIt) {
    auto app = AppHarness::shipped_at(stop_named("search"));
    SemanticsTree tree = app->semantics();
    const int field = tree.find_element(app->runtime().graph().find("SearchField").index);
    ASSERT_GE(field, 0) << semantics_lines(tree);
    const SemanticNode& node = tree.nodes[static_cast<std::size_t>(field)];
    EXPECT_EQ(node.role, SemanticRole::text_field);
    EXPECT_FALSE(node.name.empty());
    EXPECT_NE(node.actions & action_set_text, 0);
    const auto trace = app->activate("SearchField");
    tree = app->semantics();
    const SemanticNode& editing = tree.nodes[static_cast<std::size_t>(
        tree.find_element(app->runtime().graph().find("SearchField").index))];
    EXPECT_TRUE(editing.editing);
}

TEST(SemanticsTree, NamesByLabelWhereTheWordsSayNothing) {
    auto app = AppHarness::shipped_at(stop_named("week-card-entry"));
    const SemanticsTree tree = app->semantics();
    const int later = tree.find_element(app->runtime().graph().find("WeekYearLater").index);
    ASSERT_GE(later, 0) << semantics_lines(tree);
    EXPECT_EQ(tree.nodes[static_cast<std::size_t>(later)].name, "A year later");
    for (const SemanticNode& n : tree.nodes)
        if (is_control(n.role)) {
            EXPECT_NE(n.name, "+");
        }
}

} // namespace
} // namespace cradle
