// What a screen reader will be told, as the scene file says it (`label`,
// `role`, `level`) and as the loader holds it together: each mistake is one
// error at the element, and a control has words to be named by.
#include <gtest/gtest.h>

#include <string>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

LoadResult load(const std::string& elements) {
    return load_scene_text("elements:\n" + elements, "case.yaml",
                           testing::make_temp_folder("reader-hints"), app_components());
}

std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

TEST(ReaderHints, EachMistakeIsOneErrorAtItsElement) {
    struct Case {
        const char* elements;
        const char* error; // the whole message, with its place
    };
    const Case cases[] = {
        {"  - {id: Go, type: button}\n",
         "case.yaml:2:5: element Go: a screen reader has no words to name this control by (no "
         "text, no label and no words inside it): give it a 'label', or 'role: none' when another "
         "control does the same"},
        {"  - {id: Up, type: button, text: \"+\"}\n",
         "case.yaml:2:5: element Up: a screen reader would say only \"+\" for this control: give "
         "it a 'label' that says what it does"},
        {"  - {id: T, type: text, text: Hello, level: 2}\n",
         "case.yaml:2:5: element T: 'level' is a heading's: give it 'role: heading' too"},
        {"  - {id: P, type: panel, role: heading}\n",
         "case.yaml:2:5: element P: only a text can be a heading"},
        {"  - {id: T, type: text, text: Hello, role: dialog}\n",
         "case.yaml:2:5: element T: only a panel can be a region or a dialog"},
        {"  - {id: Bar, type: panel, role: region}\n",
         "case.yaml:2:5: element Bar: a region is named: give it a 'label'"},
        {"  - {id: T, type: text, text: Hello, role: title}\n",
         "case.yaml:2:44: element T: unknown role 'title' (known: none, heading, region, dialog, "
         "alert_dialog)"},
        {"  - {id: T, type: text, text: Hello, role: heading, level: 7}\n",
         "case.yaml:2:60: element T: 'level' is a heading's, 1 to 6, not '7'"},
        {"  - {id: T, type: text, text: Hello, label: \"\"}\n",
         "case.yaml:2:45: element T: an empty 'label' says nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        const LoadResult loaded = load(c.elements);
        EXPECT_EQ(all_errors(loaded.errors), std::string(c.error) + "\n");
    }
}

TEST(ReaderHints, AControlIsNamedByItsLabelItsTextOrTheWordsInsideIt) {
    const LoadResult loaded = load(R"yaml(  - id: Root
    type: panel
    children:
      - {id: Icon, type: button, label: "Close the search"}
      - {id: Worded, type: button, text: "Start here"}
      - id: Result
        type: button
        children:
          - {id: ResultWords, type: richtext}
      - {id: Scrim, type: button, role: none}
      - {id: Title, type: text, text: "Cradle", role: heading, level: 1}
      - {id: Section, type: text, text: "Topics", role: heading}
      - {id: Bar, type: panel, role: region, label: "Top bar"}
)yaml");
    ASSERT_TRUE(loaded.ok()) << all_errors(loaded.errors);
    const auto& elements = loaded.scene.elements;
    EXPECT_EQ(elements[1].reader.label, "Close the search");
    EXPECT_EQ(elements[5].reader.role, ReaderHint::Role::none);
    EXPECT_EQ(elements[6].reader.level, 1);
    EXPECT_EQ(elements[7].reader.level, 2) << "a heading is at level 2 unless the scene says";
    EXPECT_EQ(elements[8].reader.role, ReaderHint::Role::region);
}

TEST(ReaderHints, AnotherMistakeInTheSceneIsNotToldAgainAsAControlWithoutWords) {
    // The button's only fault is the type it is given; naming it is for
    // a scene that reads well otherwise.
    const LoadResult loaded = load("  - {id: Go, type: button, tap: Ghost.Go}\n");
    EXPECT_EQ(all_errors(loaded.errors),
              "case.yaml:2:33: element Go: tap names component 'Ghost', which does not exist\n");
}

} // namespace
} // namespace cradle
