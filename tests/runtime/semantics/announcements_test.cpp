// What a screen reader is told of its own accord as the screen changes: a
// dialog that opens, and the new words of a text the scene tags announce
// (the search's result count); nothing when nothing it tells changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/semantics/announcements.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

using testing::AppHarness;
using Said = std::vector<std::string>;

TEST(Announcements, ADialogOpeningAndANewResultCountAreSaidOnce) {
    auto app = AppHarness::shipped();
    app->start();
    app->frame();
    const SceneDescription& scene = app->runtime().description();
    const SemanticsTree home = app->semantics();
    EXPECT_EQ(announcements(home, home, scene), Said{}) << "the same tree says nothing";

    app->press_back();
    app->frame();
    const SemanticsTree quit = app->semantics();
    EXPECT_EQ(announcements(home, quit, scene), Said{"Close Cradle?"});
    EXPECT_EQ(announcements(quit, quit, scene), Said{}) << "said when it opens, not again";

    app->tap("QuitNo");
    app->tap("HomeSearchButton");
    app->frame();
    const SemanticsTree search = app->semantics();
    app->runtime().edit(app->runtime().graph().find("SearchField"), "contractions");
    app->frame();
    const SemanticsTree found = app->semantics();
    const Said said = announcements(search, found, scene);
    ASSERT_EQ(said.size(), 1u);
    const int status = found.find_element(app->runtime().graph().find("SearchStatus").index);
    ASSERT_GE(status, 0);
    EXPECT_EQ(said[0], found.nodes[static_cast<std::size_t>(status)].name);
    EXPECT_NE(said[0].find("found"), std::string::npos) << said[0];
}

} // namespace
} // namespace cradle
