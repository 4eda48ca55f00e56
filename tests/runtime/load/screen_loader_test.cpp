#include "runtime/load/screen_loader.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "runtime/load/yaml_reader.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::make_temp_folder;
using testing::run_cradle;
using testing::shipped_screens;
using testing::write_file;

std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

// A screens folder on disk with one good page, and a link inside it that
// points to a file outside it.
class ScreenLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = make_temp_folder("screens");
        write_file(root_ + "/content/page.md", "# Page\n\nBody text.\n");
        const std::string outside = make_temp_folder("outside") + "/secret.md";
        write_file(outside, "outside the screens\n");
        fs::create_symlink(outside, root_ + "/content/escape.md");
    }

    LoadResult load(std::string_view text) const {
        return load_scene_text(text, "case.yaml", root_, app_components());
    }

    std::string root_;
};

TEST_F(ScreenLoaderTest, SmallSceneLoadsAndResolves) {
    const LoadResult loaded = load(R"yaml(elements:
  - id: Root
    type: panel
    children:
      - id: Go
        type: button
        text: Go
        tap: Menu.MenuButtonONE
      - id: Page
        type: richtext
        content: content/page.md
components:
  - id: Menu
    type: MenuPannel
    element: Root
    refs:
      menuPannel_1: Page
  - id: Ads
    type: admob_mannager
    element: Root
    values:
      banner_id: unit-1
)yaml");
    ASSERT_TRUE(loaded.ok()) << all_errors(loaded.errors);
    const SceneDescription& scene = loaded.scene;
    ASSERT_EQ(scene.elements.size(), 3u);
    EXPECT_EQ(scene.elements[1].path, "Root/Go");
    ASSERT_EQ(scene.elements[1].taps.size(), 1u);
    EXPECT_EQ(scene.elements[1].taps[0].operation, "MenuButtonONE");
    EXPECT_EQ(scene.elements[1].taps[0].component, 0u);
    EXPECT_EQ(scene.elements[2].content.document().plain_text(), "Page\nBody text.");

    ASSERT_EQ(scene.components.size(), 2u);
    ASSERT_EQ(scene.components[0].references.size(), 1u);
    EXPECT_EQ(scene.components[0].references[0].element, 2u);
    ASSERT_EQ(scene.components[1].values.size(), 1u);
    EXPECT_EQ(scene.components[1].values[0].text, "unit-1");

    // The three MenuPannel references the file leaves out are not load
    // errors, but --check names each of them.
    const LoadErrors unfilled = find_unfilled_references(scene);
    ASSERT_EQ(unfilled.size(), 3u) << all_errors(unfilled);
    EXPECT_EQ(unfilled[0].format(),
              "case.yaml:13:5: component Menu: reference MenuPannel_2 is not set");
}

// Every case is a complete scene with one mistake in it. It must give that
// one error, where the mistake is, and nothing that follows from it.
TEST_F(ScreenLoaderTest, EachMistakeGivesOneErrorAtItsPosition) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        int column;
        const char* message;
    };
    const Case cases[] = {
        {"yaml syntax error", R"yaml(elements:
  - id: A
    type: panel
   shown: no
)yaml",
         4, 4, "YAML syntax error: while parsing a block collection"},
        {"duplicate key", R"yaml(elements:
  - id: A
    type: panel
    id: B
)yaml",
         4, 5, "key 'id' appears twice"},
        {"two documents", R"yaml(elements: []
---
elements: []
)yaml",
         2, 1, "one YAML document"},
        {"not a mapping", R"yaml(just some words
)yaml",
         1, 1, "must be a mapping"},
        {"no elements", R"yaml(components: []
)yaml",
         1, 1, "has no 'elements'"},
        {"unknown section", R"yaml(elements:
  - id: A
    type: panel
screens:
  - id: B
)yaml",
         4, 1, "unknown section 'screens'"},
        {"elements not a list", R"yaml(elements:
  id: A
  type: panel
)yaml",
         2, 3, "expected a list of elements, found a mapping"},
        {"unknown element type", R"yaml(elements:
  - id: A
    type: widget
    text: hello
)yaml",
         3, 11, "element A: unknown element type 'widget'"},
        {"element without type", R"yaml(elements:
  - id: A
    text: hello
)yaml",
         2, 5, "element A has no 'type'"},
        {"element without id", R"yaml(elements:
  - id: A
    type: panel
    children:
      - type: text
        text: hello
)yaml",
         5, 9, "element A/? has no 'id'"},
        {"element id with a space", R"yaml(elements:
  - id: "A B"
    type: panel
)yaml",
         2, 9, "element id 'A B' may hold only"},
        {"duplicate element id", R"yaml(elements:
  - id: A
    type: panel
    children:
      - id: A
        type: text
)yaml",
         5, 13, "duplicate element id 'A' (first used at line 2)"},
        {"unknown key on an element", R"yaml(elements:
  - id: A
    type: panel
    colour: red
)yaml",
         4, 5, "element A: unknown field 'colour' for a panel"},
        {"text on a panel", R"yaml(elements:
  - id: A
    type: panel
    text: hello
)yaml",
         4, 5, "element A: unknown field 'text' for a panel"},
        {"shown: maybe", R"yaml(elements:
  - id: A
    type: panel
    shown: maybe
)yaml",
         4, 12, "element A: 'shown' must be yes or no, not 'maybe'"},
        {"shown as quoted text", R"yaml(elements:
  - id: A
    type: panel
    shown: "yes"
)yaml",
         4, 12, "'shown'"},
        {"a mapping as text", R"yaml(elements:
  - id: A
    type: text
    text: {words: hello}
)yaml",
         4, 11, "text must be a single value, not a mapping"},
        {"a tag with a space", R"yaml(elements:
  - id: A
    type: panel
    tags: [good, "not good"]
)yaml",
         4, 18, "tag 'not good' may hold only"},
        {"unknown component type", R"yaml(elements:
  - id: A
    type: button
    tap: M.Go
components:
  - id: M
    type: Nope
    element: A
    refs:
      Field: A
    values:
      Other: x
)yaml",
         7, 11, "component M: unknown component type 'Nope'"},
        {"component without element", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
)yaml",
         5, 5, "component M has no 'element'"},
        {"component attached to a missing element", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: Ghost
)yaml",
         7, 14, "component M is attached to element 'Ghost', which does not exist"},
        {"a list where the element id goes", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: [A]
)yaml",
         7, 14, "must be a single value, not a list"},
        {"duplicate component id", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: A
  - id: M
    type: BannerAd
    element: A
)yaml",
         8, 9, "duplicate component id 'M'"},
        {"unknown key on a component", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: A
    settings: {}
)yaml",
         8, 5, "component M: unknown key 'settings'"},
        {"unknown reference field", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: A
    refs:
      Bogus: A
)yaml",
         9, 7, "component M: MenuPannel has no reference field 'Bogus'"},
        {"unknown value field", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: Ads
    type: admob_mannager
    element: A
    values:
      video_id: unit-3
)yaml",
         9, 7, "component Ads: admob_mannager has no value field 'video_id'"},
        {"a value under refs", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: Ads
    type: admob_mannager
    element: A
    refs:
      banner_id: A
)yaml",
         9, 7, "admob_mannager.banner_id is a value; put it under 'values'"},
        {"a reference under values", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: A
    values:
      menuPannel_1: A
)yaml",
         9, 7, "MenuPannel.menuPannel_1 is a reference; put it under 'refs'"},
        {"a state field set from refs", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: Main
    type: GameManager
    element: A
    refs:
      WeekActivePannel: A
)yaml",
         9, 7, "GameManager.WeekActivePannel is set while the app runs, not by the scene file"},
        {"a state field set from values", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: Main
    type: GameManager
    element: A
    values:
      WeekActivePannel: A
)yaml",
         9, 7, "GameManager.WeekActivePannel is set while the app runs"},
        {"a reference to a missing element", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: A
    refs:
      menuPannel_1: Nowhere
)yaml",
         9, 21, "component M: menuPannel_1 names element 'Nowhere', which does not exist"},
        {"a list where a reference's element id goes", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: A
    refs:
      menuPannel_1: [A, A]
)yaml",
         9, 21, "must be a single value, not a list"},
        {"a mapping where a value goes", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: Ads
    type: admob_mannager
    element: A
    values:
      banner_id: {unit: x}
)yaml",
         9, 18, "must be a single value, not a mapping"},
        {"a tap naming an unknown operation", R"yaml(elements:
  - id: A
    type: button
    tap: M.Nope
components:
  - id: M
    type: MenuPannel
    element: A
)yaml",
         4, 10, "element A: MenuPannel has no operation 'Nope'"},
        {"a tap naming an unknown component", R"yaml(elements:
  - id: A
    type: button
    tap: [M.MenuButtonONE, Ghost.Go]
components:
  - id: M
    type: MenuPannel
    element: A
)yaml",
         4, 28, "element A: tap names component 'Ghost', which does not exist"},
        {"a tap without a dot", R"yaml(elements:
  - id: A
    type: button
    tap: MenuButtonONE
)yaml",
         4, 10, "tap 'MenuButtonONE' must name Component.Operation"},
        {"a tap on a text", R"yaml(elements:
  - id: A
    type: text
    tap: M.Go
)yaml",
         4, 5, "element A: unknown field 'tap' for a text"},
        {"a missing content file", R"yaml(elements:
  - id: A
    type: richtext
    content: content/none.md
)yaml",
         4, 14, "content file 'content/none.md' cannot be read"},
        {"a folder as content", R"yaml(elements:
  - id: A
    type: richtext
    content: content
)yaml",
         4, 14, "content file 'content' cannot be read"},
        {"content above the screens folder", R"yaml(elements:
  - id: A
    type: richtext
    content: ../x.md
)yaml",
         4, 14, "content path '../x.md' leaves the screens folder"},
        {"content in a sibling folder whose name starts the same", R"yaml(elements:
  - id: A
    type: richtext
    content: content/../../screens-not/page.md
)yaml",
         4, 14, "leaves the screens folder"},
        {"an absolute content path", R"yaml(elements:
  - id: A
    type: richtext
    content: /etc/passwd
)yaml",
         4, 14, "content path '/etc/passwd' must be relative to the screens folder"},
        {"a link in the folder that points outside", R"yaml(elements:
  - id: A
    type: richtext
    content: content/escape.md
)yaml",
         4, 14, "content path 'content/escape.md' leaves the screens folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult loaded = load(c.text);
        ASSERT_EQ(loaded.errors.size(), 1u) << all_errors(loaded.errors);
        const LoadError& error = loaded.errors[0];
        EXPECT_EQ(error.file, "case.yaml");
        EXPECT_EQ(error.position.line, c.line) << error.format();
        EXPECT_EQ(error.position.column, c.column) << error.format();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.format();
        EXPECT_EQ(error.format(), "case.yaml:" + std::to_string(c.line) + ":" +
                                      std::to_string(c.column) + ": " + error.message);
    }
}

// The loader reads on past each problem, so one run of --check shows all of
// them, in the order they stand in the file.
TEST_F(ScreenLoaderTest, EveryProblemIsReportedInFileOrder) {
    const LoadResult loaded = load(R"yaml(elements:
  - id: A
    type: panel
    shown: maybe
    children:
      - id: B
        type: button
        tap: Ghost.Go
      - id: C
        type: widget
      - id: D
        type: richtext
        content: content/none.md
components:
  - id: M
    type: MenuPannel
    element: Nowhere
    refs:
      Bogus: A
extra: 1
)yaml");
    std::vector<std::string> got;
    for (const LoadError& e : loaded.errors) got.push_back(e.format());
    const std::vector<std::string> want = {
        "case.yaml:4:12: element A: 'shown' must be yes or no, not 'maybe'",
        "case.yaml:8:14: element A/B: tap names component 'Ghost', which does not exist",
        "case.yaml:10:15: element A/C: unknown element type 'widget' (known: panel, scroll, text, "
        "button, richtext, image, field)",
        "case.yaml:13:18: content file 'content/none.md' cannot be read: No such file or directory",
        "case.yaml:17:14: component M is attached to element 'Nowhere', which does not exist",
        "case.yaml:19:7: component M: MenuPannel has no reference field 'Bogus'",
        "case.yaml:20:1: unknown section 'extra' (expected 'styles', 'elements', 'components', "
        "'dark' or 'week_sizes')",
    };
    EXPECT_EQ(got, want);
}

// An element that is reported and dropped must not turn every later mention
// of it into a second error.
TEST_F(ScreenLoaderTest, ARejectedElementIsNotReportedAgainWhereItIsNamed) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"an id that is not an identifier", R"yaml(elements:
  - id: "A B"
    type: panel
components:
  - id: M
    type: MenuPannel
    element: "A B"
)yaml",
         "case.yaml:2:9: element id 'A B' may hold only letters, digits, '_' and '-'"},
        {"children under a text", R"yaml(elements:
  - id: A
    type: text
    children:
      - id: B
        type: text
components:
  - id: M
    type: MenuPannel
    element: B
)yaml",
         "case.yaml:4:5: element A: unknown field 'children' for a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult loaded = load(c.text);
        ASSERT_FALSE(loaded.errors.empty());
        EXPECT_EQ(all_errors(loaded.errors), std::string(c.error) + "\n");
    }
}

// A problem in a content file is reported against that file.
TEST_F(ScreenLoaderTest, ContentThatCannotBeShownIsReportedInTheContentFile) {
    struct Case {
        const char* name;
        const char* markdown;
        int line;
        int column;
        const char* message;
    };
    const Case cases[] = {
        {"an html block", "# Title\n\nText.\n\n<div>\nboxed\n</div>\n", 5, 1, "raw HTML"},
        {"inline html", "# Title\n\nA line<br>broken.\n", 3, 7, "raw HTML"},
        {"an image", "# Title\n\nSee:\n\n  ![a cat](cat.png)\n", 5, 3, "images cannot be placed"},
    };
    const std::string scene = R"yaml(elements:
  - id: A
    type: richtext
    content: content/bad.md
)yaml";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(root_ + "/content/bad.md", c.markdown);
        const LoadResult loaded = load(scene);
        ASSERT_EQ(loaded.errors.size(), 1u) << all_errors(loaded.errors);
        const LoadError& error = loaded.errors[0];
        EXPECT_EQ(error.file, (fs::path(root_) / "content/bad.md").string());
        EXPECT_EQ(error.position.line, c.line) << error.format();
        EXPECT_EQ(error.position.column, c.column) << error.format();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.format();
    }
}

TEST_F(ScreenLoaderTest, DeepNestingIsAnErrorNotACrash) {
    // Far past any stack a recursive reader could survive.
    const std::size_t depth = 200000;
    const std::string text =
        "elements: " + std::string(depth, '[') + std::string(depth, ']') + "\n";
    const LoadResult loaded = load(text);
    ASSERT_EQ(loaded.errors.size(), 1u) << all_errors(loaded.errors);
    // The root mapping is the first level, so the 64th bracket opens the 65th.
    EXPECT_EQ(loaded.errors[0].format(), "case.yaml:1:74: nested deeper than 64 levels");

    // Element trees nest in YAML too: twenty levels of children are fine.
    std::string tree = "elements:\n";
    std::string indent;
    for (int i = 0; i < 20; ++i) {
        tree += indent + "  - id: E" + std::to_string(i) + "\n" + indent + "    type: panel\n" +
                indent + "    children:\n";
        indent += "    ";
    }
    tree += indent + "  - id: Leaf\n" + indent + "    type: text\n";
    const LoadResult deep_tree = load(tree);
    EXPECT_TRUE(deep_tree.ok()) << all_errors(deep_tree.errors);
    ASSERT_EQ(deep_tree.scene.elements.size(), 21u);
    EXPECT_EQ(deep_tree.scene.elements.back().path.substr(0, 6), "E0/E1/");
}

TEST(YamlReaderTest, DepthLimitCountsEveryOpenCollection) {
    const YamlReadLimits limits{3, 1024};
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"a: [[x]]\n", true},    // mapping, list, list
        {"a: [[[x]]]\n", false}, // one more
        {"a: [{b: [x]}]\n", false},
        {"a: [x, [y], [z]]\n", true}, // siblings do not add up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        YamlNode root;
        LoadErrors errors;
        EXPECT_EQ(static_cast<bool>(read_yaml(c.text, "t.yaml", root, errors, limits)), c.ok);
        if (c.ok) {
            EXPECT_TRUE(errors.empty()) << all_errors(errors);
        } else {
            ASSERT_EQ(errors.size(), 1u) << all_errors(errors);
            EXPECT_EQ(errors[0].message, "nested deeper than 3 levels");
        }
    }
}

TEST(YamlReaderTest, AliasesAreRejectedWhereTheyAreUsed) {
    YamlNode root;
    LoadErrors errors;
    EXPECT_FALSE(read_yaml("elements:\n  - &base\n    id: A\n    type: panel\n  - *base\n",
                           "t.yaml", root, errors));
    ASSERT_EQ(errors.size(), 1u) << all_errors(errors);
    EXPECT_EQ(errors[0].format(), "t.yaml:5:5: YAML aliases are not supported");
}

// libyaml reports bytes that are not UTF-8 by offset, not by line and
// column; the error must still point at the bad byte.
TEST(YamlReaderTest, BadUtf8IsReportedWhereItIs) {
    YamlNode root;
    LoadErrors errors;
    EXPECT_FALSE(read_yaml("elements:\n  - id: A\xff\n    type: panel\n", "t.yaml", root, errors));
    ASSERT_EQ(errors.size(), 1u) << all_errors(errors);
    EXPECT_EQ(errors[0].position.line, 2) << errors[0].format();
    EXPECT_EQ(errors[0].position.column, 10) << errors[0].format();
    EXPECT_NE(errors[0].message.find("UTF-8"), std::string::npos) << errors[0].format();
}

// A document that is one value, or a second document, is YAML; whether the
// file may be so is for its reader to say. Reading stops at the first.
TEST(YamlReaderTest, AOneValueOrSecondDocumentIsLeftToTheCallerWithItsPlace) {
    const struct Case {
        const char* text;
        YamlRead::End end;
        int line, column;
    } cases[] = {
        {"just some words\n", YamlRead::End::single_value, 1, 1},
        {"# a note\n\n  \"quoted words\"\n", YamlRead::End::single_value, 3, 3},
        {"words\n---\nmore: [\n", YamlRead::End::single_value, 1, 1},
        {"a: 1\n---\nb: [\n", YamlRead::End::second_document, 2, 1},
        {"- a\n...\n--- {b: 1}\n", YamlRead::End::second_document, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        YamlNode root;
        LoadErrors errors;
        const YamlRead read = read_yaml(c.text, "t.yaml", root, errors);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.end, c.end);
        EXPECT_EQ(read.position.line, c.line);
        EXPECT_EQ(read.position.column, c.column);
        EXPECT_TRUE(errors.empty()) << all_errors(errors);
    }
}

// A file with no document in it (empty, or notes only) reads as an empty
// mapping placed at its start; one with a document reads as that document,
// whatever the tree held before.
TEST(YamlReaderTest, AFileWithoutADocumentIsAnEmptyMapping) {
    const struct Case {
        const char* text;
        YamlNode::Kind kind;
        std::size_t size; // entries of a mapping, items of a list
        int line, column;
    } cases[] = {
        {"", YamlNode::Kind::mapping, 0, 1, 1},
        {"# only a note\n\n   # and another\n", YamlNode::Kind::mapping, 0, 1, 1},
        {"\n\n  a: 1\n  b: 2\n", YamlNode::Kind::mapping, 2, 3, 3},
        {"# a note\n---\n[x, y, z]\n...\n", YamlNode::Kind::sequence, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        YamlNode root;
        root.text = "left from before";
        root.position = {9, 9};
        LoadErrors errors;
        ASSERT_TRUE(read_yaml(c.text, "t.yaml", root, errors)) << all_errors(errors);
        EXPECT_TRUE(errors.empty()) << all_errors(errors);
        EXPECT_EQ(root.kind, c.kind);
        EXPECT_EQ(root.text, "");
        EXPECT_EQ(root.entries.size() + root.items.size(), c.size);
        EXPECT_EQ(root.position.line, c.line);
        EXPECT_EQ(root.position.column, c.column);
    }
}

TEST(YamlReaderTest, OversizedInputIsRefusedBeforeParsing) {
    YamlNode root;
    LoadErrors errors;
    EXPECT_FALSE(read_yaml("a: 12345678901234567890\n", "t.yaml", root, errors, {64, 16}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].format(), "t.yaml:1:1: the file is larger than 16 bytes");
}

TEST(YamlReaderTest, NodesKeepTheirPositionsAndQuoting) {
    YamlNode root;
    LoadErrors errors;
    ASSERT_TRUE(read_yaml("a: yes\nb:\n  - \"yes\"\n  - c: d\n", "t.yaml", root, errors))
        << all_errors(errors);
    ASSERT_EQ(root.kind, YamlNode::Kind::mapping);
    ASSERT_EQ(root.entries.size(), 2u);
    const YamlNode& a = root.entries[0].value;
    EXPECT_EQ(a.text, "yes");
    EXPECT_FALSE(a.quoted);
    EXPECT_EQ(a.position.line, 1);
    EXPECT_EQ(a.position.column, 4);
    const YamlNode* b = root.find("b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->kind, YamlNode::Kind::sequence);
    ASSERT_EQ(b->items.size(), 2u);
    EXPECT_TRUE(b->items[0].quoted);
    EXPECT_EQ(b->items[0].position.line, 3);
    EXPECT_EQ(b->items[0].position.column, 5);
    EXPECT_EQ(b->items[1].kind, YamlNode::Kind::mapping);
    EXPECT_EQ(b->items[1].entries[0].key.position.line, 4);
    EXPECT_EQ(b->items[1].entries[0].key.position.column, 5);
}

// ---- the program's --check and --bindings ----------------------------------

TEST_F(ScreenLoaderTest, CheckPrintsEveryProblemOfABrokenFolder) {
    write_file(root_ + "/scene.yaml", R"yaml(elements:
  - id: A
    type: widget
  - id: A
    type: panel
    shown: maybe
)yaml");
    const testing::ProgramResult run = run_cradle({"--check", "--screens", root_});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    const std::string file = (fs::path(root_) / "scene.yaml").string();
    EXPECT_EQ(run.err,
              file +
                  ":3:11: element A: unknown element type 'widget' (known: panel, scroll, text, "
                  "button, richtext, image, field)\n" +
                  file + ":4:9: duplicate element id 'A' (first used at line 2)\n" + file +
                  ":6:12: element A: 'shown' must be yes or no, not 'maybe'\n");
}

TEST(ScreenCheckTest, ShippedScreensPassSilently) {
    const testing::ProgramResult run =
        run_cradle({"--check", "--screens", shipped_screens().string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// An empty reference loads and runs (the component meets a null reference
// when it uses it), so --bindings shows it; --check refuses to pass it.
TEST_F(ScreenLoaderTest, UnfilledReferenceFailsCheckButNotBindings) {
    write_file(root_ + "/scene.yaml", R"yaml(elements:
  - id: A
    type: panel
components:
  - id: M
    type: MenuPannel
    element: A
    refs:
      menuPannel_1: A
      MenuPannel_2: A
      MenuButton_1: A
)yaml");
    const testing::ProgramResult check = run_cradle({"--check", "--screens", root_});
    EXPECT_EQ(check.exit_code, 1);
    EXPECT_EQ(check.err, (fs::path(root_) / "scene.yaml").string() +
                             ":5:5: component M: reference MenuButton_2 is not set\n");

    const testing::ProgramResult bindings = run_cradle({"--bindings", "--screens", root_});
    EXPECT_EQ(bindings.exit_code, 0) << bindings.err;
    EXPECT_EQ(bindings.err, "");
    EXPECT_NE(bindings.out.find("\nref M.MenuButton_2 empty\n"), std::string::npos) << bindings.out;
    EXPECT_NE(bindings.out.find("\nref M.MenuButton_1 A\n"), std::string::npos) << bindings.out;
}

TEST_F(ScreenLoaderTest, MissingSceneFileIsAClearError) {
    for (const char* mode : {"--check", "--bindings"}) {
        SCOPED_TRACE(mode);
        const testing::ProgramResult run = run_cradle({mode, "--screens", root_});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, (fs::path(root_) / "scene.yaml").string() +
                               ":1:1: the scene file cannot be read: No such file or directory\n");
    }
}

} // namespace
} // namespace cradle

namespace cradle {
namespace {

// A named style is checked once, where it is written: used twice or never,
// its mistakes are reported there and only there.
TEST_F(ScreenLoaderTest, StyleMistakesAreReportedOnceWhereTheStyleIs) {
    const LoadResult loaded = load(R"yaml(styles:
  card:
    radius: round
  unused:
    fill: "#12345"
elements:
  - id: A
    type: panel
    style: card
  - id: B
    type: panel
    style: [card, missing]
    radius: 4
)yaml");
    EXPECT_EQ(all_errors(loaded.errors),
              "case.yaml:3:13: style card: 'radius' must be a number of units\n"
              "case.yaml:5:11: style unused: 'fill' must be a colour like \"#f6efe9\"\n"
              "case.yaml:12:19: element B: no style named 'missing'\n");
    // The element's own key still goes over the style's.
    EXPECT_FLOAT_EQ(loaded.scene.elements[1].style.radius, 4);
}

} // namespace
} // namespace cradle
