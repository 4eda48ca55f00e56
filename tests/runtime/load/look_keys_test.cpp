// The look keys that name or need other elements: chosen_when and
// covers_window, as the loader reads, checks and resolves them.
#include <gtest/gtest.h>

#include <string>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

// The text is loaded under the name case.yaml, so the expected errors below begin with it. Lines
// count from the first one after the opening of the raw string, and columns from 1.
LoadResult load(std::string_view text) {
    return load_scene_text(text, "case.yaml", testing::make_temp_folder("look-keys"),
                           app_components());
}

// Ends each error with a newline, so comparing the result with one message plus a newline also
// fails when a second error was reported.
std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

// An id that is missing marks the test as failed but still returns 0, so the caller goes on with
// the first element. Look at the first failure in the output, since later ones may only follow
// from it.
std::size_t index_of(const SceneDescription& scene, const std::string& id) {
    for (std::size_t i = 0; i < scene.elements.size(); ++i) {
        if (scene.elements[i].id == id) return i;
    }
    ADD_FAILURE() << "no element " << id;
    return 0;
}

// Own names Later, which is declared after it, so ids can only be resolved once the elements below
// are known. Styled has no key of its own and gets Card from the style.
TEST(LookKeys, ChosenWhenResolvesToTheElementItNamesFromTheElementOrAStyle) {
    const LoadResult loaded = load(R"yaml(styles:
  option:
    chosen_when: Card
elements:
  - id: Root
    type: panel
    children:
      - id: Own
        type: button
        chosen_when: Later
        label: 'Own'
      - id: Styled
        type: button
        style: option
        label: 'Styled'
      - id: Plain
        type: button
        label: 'Plain'
      - id: Card
        type: panel
      - id: Later
        type: panel
        covers_window: yes
)yaml");
    ASSERT_TRUE(loaded.ok()) << all_errors(loaded.errors);
    const SceneDescription& s = loaded.scene;
    // The id has become an index into scene.elements, so it is compared with the position of the
    // named element.
    EXPECT_EQ(s.elements[index_of(s, "Own")].chosen_when, index_of(s, "Later"));
    EXPECT_EQ(s.elements[index_of(s, "Styled")].chosen_when, index_of(s, "Card"));
    // An element that names nothing holds no_parent, the same marker the description uses for a
    // missing parent.
    EXPECT_EQ(s.elements[index_of(s, "Plain")].chosen_when, ElementDescription::no_parent);
    EXPECT_TRUE(s.elements[index_of(s, "Later")].style.covers_window);
    EXPECT_FALSE(s.elements[index_of(s, "Card")].style.covers_window);
}

TEST(LookKeys, MistakesAreReportedWhereTheyAreWritten) {
    const struct Case {
        const char* name;
        const char* scene;
        const char* error;
    } cases[] = {
        {"unknown id on an element", R"yaml(elements:
  - id: Root
    type: panel
    children:
      - id: Option
        type: button
        chosen_when: Nowhere
        label: 'Option'
)yaml",
         "case.yaml:7:22: element Root/Option: chosen_when names element 'Nowhere', which does "
         "not exist"},
        {"unknown id in a style, reported once for its two users", R"yaml(styles:
  option:
    chosen_when: Nowhere
elements:
  - id: A
    type: button
    style: option
    label: 'A'
  - id: B
    type: button
    style: option
    label: 'B'
)yaml",
         "case.yaml:3:18: element A: chosen_when names element 'Nowhere', which does not exist"},
        {"a list instead of an id", R"yaml(elements:
  - id: Option
    type: button
    chosen_when: [A, B]
    label: 'Option'
)yaml",
         "case.yaml:4:18: element Option: 'chosen_when' must be an element id"},
        {"an id with a space, in a style", R"yaml(styles:
  option:
    chosen_when: "Card One"
elements:
  - id: Option
    type: button
    label: 'Option'
)yaml",
         "case.yaml:3:18: style option: 'chosen_when' must be an element id"},
        {"covers_window not a flag", R"yaml(elements:
  - id: Layer
    type: panel
    covers_window: 1
)yaml",
         "case.yaml:4:20: element Layer: 'covers_window' must be yes or no"},
        {"covers_window under a column", R"yaml(elements:
  - id: Root
    type: panel
    arrange: column
    children:
      - id: Layer
        type: panel
        covers_window: yes
)yaml",
         "case.yaml:8:24: element Root/Layer: covers_window needs every element above it to "
         "lay its children over each other, and Root places them side by side or in turn"},
        {"covers_window inside a scroll, set by a style", R"yaml(styles:
  layer:
    covers_window: yes
elements:
  - id: List
    type: scroll
    children:
      - id: Layer
        type: panel
        style: layer
)yaml",
         "case.yaml:3:20: element List/Layer: covers_window needs every element above it to "
         "lay its children over each other, and List scrolls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult loaded = load(c.scene);
        // Equality allows exactly one error. For the style shared by A and B that is the one
        // naming A, its first user; a second one for B would fail here.
        EXPECT_EQ(all_errors(loaded.errors), std::string(c.error) + "\n");
    }
}

} // namespace
} // namespace cradle
