// The kinds of element: every name the loader lists when it meets an unknown
// type is one it accepts, each is read as a kind of its own, and the table
// that says what each kind does is whole.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "runtime/scene/element_types.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

LoadResult load_one(const std::string& type) {
    // Labelled, as a control with no words of its own must be.
    return load_scene_text("elements:\n  - {id: A, type: " + type + ", label: A}\n", "case.yaml",
                           testing::shipped_screens(), app_components());
}

// The names after "(known: " in the message for an unknown type.
std::vector<std::string> names_in_message() {
    const LoadResult loaded = load_one("widget");
    EXPECT_EQ(loaded.errors.size(), 1u);
    if (loaded.errors.empty()) return {};
    const std::string message = loaded.errors.front().format();
    const std::string lead = "(known: ";
    const std::size_t start = message.find(lead);
    const std::size_t end = message.rfind(')');
    EXPECT_NE(start, std::string::npos) << message;
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    std::vector<std::string> names;
    std::string list = message.substr(start + lead.size(), end - start - lead.size());
    for (std::size_t at = 0; at <= list.size();) {
        std::size_t comma = list.find(", ", at);
        if (comma == std::string::npos) comma = list.size();
        names.push_back(list.substr(at, comma - at));
        at = comma + 2;
    }
    return names;
}

TEST(ElementKinds, EveryNameTheLoaderListsLoadsAsAKindOfItsOwn) {
    const std::vector<std::string> names = names_in_message();
    ASSERT_FALSE(names.empty());
    std::set<ElementKind> kinds;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LoadResult loaded = load_one(name);
        ASSERT_TRUE(loaded.ok()) << loaded.errors.front().format();
        ASSERT_EQ(loaded.scene.elements.size(), 1u);
        EXPECT_EQ(loaded.scene.elements[0].type, name);
        kinds.insert(loaded.scene.elements[0].kind);
    }
    EXPECT_EQ(kinds.size(), names.size()) << "two names read as one kind";
}

// Each kind's row is its own, and the columns that answer for a tap agree:
// a kind whose `tap:` the loader takes is one a tap reaches and Tab stops
// on, so that no binding is left where no finger or key can run it.
TEST(ElementKinds, EachKindHasItsRowAndTapsGoWhereATapCanReach) {
    for (const std::string& name : names_in_message()) {
        SCOPED_TRACE(name);
        const ElementType* by_name = find_element_type(name);
        ASSERT_NE(by_name, nullptr);
        const ElementType& by_kind = element_type(by_name->kind);
        EXPECT_EQ(by_kind.name, name);
        EXPECT_EQ(by_kind.has_taps, by_kind.hit_target);
        EXPECT_EQ(by_kind.has_taps, by_kind.focusable);
    }
}

} // namespace
} // namespace cradle
