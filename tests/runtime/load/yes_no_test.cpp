// A flag is written the same way wherever the screens or a script take one:
// the scene file's `shown`, the look keys `italic` and `covers_window`, and
// a script's `ads fill`. Each word is tried in all of them.
#include <gtest/gtest.h>

#include <string>

#include "app/app_components.h"
#include "runtime/headless/script.h"
#include "runtime/load/screen_loader.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

struct Word {
    const char* text;
    bool taken;
    bool value; // when taken
};

// yes and no give opposite values, so a reader that took a word and kept
// its default would fail one of them.
const Word words[] = {
    {"yes", true, true},  {"no", true, false},   {"true", false, false}, {"false", false, false},
    {"on", false, false}, {"off", false, false}, {"Yes", false, false},  {"NO", false, false},
    {"y", false, false},  {"1", false, false},   {"0", false, false},
};

LoadResult load(const std::string& text) {
    return load_scene_text(text, "case.yaml", testing::make_temp_folder("yes-no"),
                           app_components());
}

std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

TEST(YesNo, EveryReaderTakesTheSameWords) {
    for (const Word& w : words) {
        SCOPED_TRACE(w.text);
        const std::string word = w.text;

        const LoadResult shown = load("elements:\n  - id: A\n    type: panel\n    shown: " + word +
                                      "\n    children:\n      - id: T\n        type: text\n"
                                      "        italic: " +
                                      word + "\n        covers_window: " + word + "\n");
        if (w.taken) {
            ASSERT_TRUE(shown.ok()) << all_errors(shown.errors);
            ASSERT_EQ(shown.scene.elements.size(), 2u);
            EXPECT_EQ(shown.scene.elements[0].shown, w.value);
            EXPECT_EQ(shown.scene.elements[1].style.italic, w.value);
            EXPECT_EQ(shown.scene.elements[1].style.covers_window, w.value);
        } else {
            EXPECT_EQ(all_errors(shown.errors),
                      "case.yaml:4:12: element A: 'shown' must be yes or no, not '" + word +
                          "'\n"
                          "case.yaml:8:17: element A/T: 'italic' must be yes or no\n"
                          "case.yaml:9:24: element A/T: 'covers_window' must be yes or no\n");
        }

        Script script;
        LoadErrors errors;
        const bool parsed = parse_script("ads fill " + word + "\n", "t.script", script, errors);
        if (w.taken) {
            ASSERT_TRUE(parsed) << all_errors(errors);
            ASSERT_EQ(script.commands.size(), 1u);
            EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::ads_fill);
            EXPECT_EQ(script.commands[0].flag, w.value);
        } else {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(all_errors(errors), "t.script:1:10: expected yes or no\n");
        }
    }
}

// In a scene file a flag is a word, never text in quotes.
TEST(YesNo, TheSceneFileRefusesAFlagInQuotes) {
    const LoadResult loaded = load("elements:\n  - id: A\n    type: text\n    shown: \"yes\"\n"
                                   "    italic: 'no'\n");
    EXPECT_EQ(all_errors(loaded.errors),
              "case.yaml:4:12: element A: 'shown' must be yes or no without quotes\n"
              "case.yaml:5:13: element A: 'italic' must be yes or no\n");
}

} // namespace
} // namespace cradle
