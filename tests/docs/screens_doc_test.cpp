// docs/screens.md is checked against the code: its complete example is
// loaded, listed and tapped, and what the page prints as the results must be
// what the program produces, so the page cannot drift from the loader.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "runtime/headless/bindings_printer.h"
#include "runtime/load/markdown_reader.h"
#include "runtime/load/screen_loader.h"
#include "runtime/load/style_reader.h"
#include "runtime/load/yaml_reader.h"
#include "runtime/scene/element_types.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;
using testing::make_temp_folder;
using testing::write_file;
using Lines = std::vector<std::string>;
using testing::split_lines;

constexpr const char* example_section = "A complete example";
// The example's scene names its page by this path; the page says so too.
constexpr const char* example_page = "content/hello.md";

std::string read_doc() {
    const std::filesystem::path path =
        std::filesystem::path(CRADLE_SOURCE_DIR) / "docs" / "screens.md";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

struct FencedBlock {
    std::string section; // the "## " heading above it
    std::string info;    // the word after the opening fence
    std::string body;
    int line = 0; // of the opening fence, for messages
};

std::vector<FencedBlock> fenced_blocks(const std::string& doc) {
    std::vector<FencedBlock> blocks;
    std::string section;
    bool inside = false;
    int number = 0;
    for (const std::string& line : split_lines(doc)) {
        ++number;
        if (inside) {
            if (line == "```")
                inside = false;
            else
                blocks.back().body += line + "\n";
        } else if (line.starts_with("```")) {
            inside = true;
            blocks.push_back({section, line.substr(3), "", number});
        } else if (line.starts_with("## ")) {
            section = line.substr(3);
        }
    }
    EXPECT_FALSE(inside) << "a fenced block is never closed";
    return blocks;
}

// The example's parts, told apart by their fence and, for the outputs, by
// the first word of what they print.
struct Example {
    std::string scene;
    std::string page;
    std::string script;
    std::string bindings;
    std::string trace;
};

Example read_example() {
    Example example;
    std::map<std::string, int> seen;
    for (const FencedBlock& block : fenced_blocks(read_doc())) {
        if (block.section != example_section) continue;
        std::string part;
        std::string* slot = nullptr;
        const std::string first_word = block.body.substr(0, block.body.find(' '));
        if (block.info == "yaml") {
            part = "scene";
            slot = &example.scene;
        } else if (block.info == "markdown") {
            part = "page";
            slot = &example.page;
        } else if (block.info == "text" && first_word == "tap") {
            part = "script";
            slot = &example.script;
        } else if (block.info == "text" && first_word == "element") {
            part = "bindings";
            slot = &example.bindings;
        } else if (block.info == "text" && first_word == "start") {
            part = "trace";
            slot = &example.trace;
        } else {
            ADD_FAILURE() << "docs/screens.md:" << block.line << ": the example holds a block "
                          << "that is neither scene, page, script, bindings nor trace";
            continue;
        }
        if (++seen[part] > 1)
            ADD_FAILURE() << "docs/screens.md:" << block.line << ": a second " << part
                          << " block in the example";
        *slot = block.body;
    }
    for (const char* part : {"scene", "page", "script", "bindings", "trace"})
        EXPECT_EQ(seen[part], 1) << "the example has no " << part << " block";
    return example;
}

class ScreensDoc : public ::testing::Test {
protected:
    void SetUp() override {
        example_ = read_example();
        ASSERT_FALSE(example_.scene.empty());
        dir_ = make_temp_folder("hello");
        write_file(dir_ + "/" + scene_file_name, example_.scene);
        write_file(dir_ + "/" + example_page, example_.page);
        loaded_ = load_screens(dir_, app_components());
        ASSERT_TRUE(loaded_.ok()) << all_errors(loaded_.errors);
    }

    Example example_;
    std::string dir_;
    LoadResult loaded_;
};

TEST_F(ScreensDoc, ExampleLoadsWithEveryReferenceFilled) {
    EXPECT_EQ(all_errors(find_unfilled_references(loaded_.scene)), "");

    // The page is a heading first, with nothing before it that the reader
    // would reject or skip, and it reaches the element that names it.
    EXPECT_TRUE(example_.page.starts_with("# ")) << example_.page;
    const ElementDescription* page = nullptr;
    for (const ElementDescription& e : loaded_.scene.elements) {
        if (e.content_file == example_page) page = &e;
    }
    ASSERT_NE(page, nullptr) << "no element shows " << example_page;
    ASSERT_FALSE(page->content.document().blocks.empty());
    EXPECT_EQ(page->content.document().blocks.front().kind, RichBlock::Kind::heading);
}

TEST_F(ScreensDoc, BindingsAreAsPrinted) {
    std::ostringstream out;
    print_bindings(loaded_.scene, out);
    EXPECT_EQ(split_lines(out.str()), split_lines(example_.bindings));
}

TEST_F(ScreensDoc, TapTracesAsPrinted) {
    const Lines script = split_lines(example_.script);
    ASSERT_FALSE(script.empty());
    std::unique_ptr<AppHarness> app = AppHarness::from_scene(std::move(loaded_.scene));
    Lines trace = app->start();
    for (const std::string& line : script) {
        ASSERT_TRUE(line.starts_with("tap ")) << "the example script may only tap: " << line;
        const Lines tapped = app->tap(line.substr(4));
        trace.insert(trace.end(), tapped.begin(), tapped.end());
    }
    const Lines documented = split_lines(example_.trace);
    EXPECT_EQ(trace, documented);

    // The tap must run something, and what the trace says it showed and hid
    // must be what the scene now holds.
    EXPECT_FALSE(testing::lines_starting(documented, "op ").empty());
    std::map<std::string, bool> last_set;
    for (const std::string& line : trace) {
        if (line.starts_with("show ")) last_set[line.substr(5)] = true;
        if (line.starts_with("hide ")) last_set[line.substr(5)] = false;
    }
    EXPECT_FALSE(last_set.empty());
    for (const auto& [element, shown] : last_set) EXPECT_EQ(app->flag(element), shown) << element;
}

// The page's reference parts that the code can answer for: every element
// type and component type is described, the limits are the loader's, and
// every YAML snippet is valid YAML.
TEST(ScreensDocText, AgreesWithTheCode) {
    const std::string doc = read_doc();

    std::string names(element_type_names());
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find(", ", start);
        if (end == std::string::npos) end = names.size();
        const std::string name = names.substr(start, end - start);
        EXPECT_NE(doc.find("| `" + name + "`"), std::string::npos) << "element type " << name;
        start = end + 2;
    }
    for (const ComponentType& type : app_components().types())
        EXPECT_NE(doc.find("| `" + type.name + "`"), std::string::npos)
            << "component type " << type.name;
    const std::string keys = style_key_names();
    for (std::size_t start = 0; start < keys.size();) {
        std::size_t end = keys.find(", ", start);
        if (end == std::string::npos) end = keys.size();
        const std::string key = keys.substr(start, end - start);
        EXPECT_NE(doc.find("| `" + key + "`"), std::string::npos) << "layout or look key " << key;
        start = end + 2;
    }

    const YamlReadLimits yaml;
    const MarkdownLimits markdown;
    for (const std::string& limit :
         {std::to_string(yaml.max_bytes) + " bytes", std::to_string(markdown.max_bytes) + " bytes",
          std::to_string(yaml.max_depth) + " levels",
          std::to_string(markdown.max_depth) + " levels"}) {
        EXPECT_NE(doc.find(limit), std::string::npos) << limit;
    }

    int snippets = 0;
    for (const FencedBlock& block : fenced_blocks(doc)) {
        if (block.info != "yaml") continue;
        ++snippets;
        SCOPED_TRACE("docs/screens.md:" + std::to_string(block.line));
        YamlNode root;
        LoadErrors errors;
        EXPECT_TRUE(read_yaml(block.body, "snippet", root, errors)) << all_errors(errors);
    }
    EXPECT_GT(snippets, 1);
}

} // namespace
} // namespace cradle
