// A script's typing and keys on a field, through the script reader and
// the presses the headless driver makes (the real fonts, the laid-out
// screen), and through the program itself.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/headless/finger.h"
#include "runtime/headless/script.h"
#include "runtime/sdl/render/fonts.h"
#include "tests/support/field_fixture.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

TEST(FieldScriptTest, TypingAndKeysRunTheFieldsBindings) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        auto app = testing::field_fixture();
        ASSERT_NE(app, nullptr);
        app->start();
        app->take();
        FontLibrary fonts(default_font_folder());
        Finger finger(app->runtime(), fonts, default_screen);
        Script script;
        LoadErrors errors;
        ASSERT_TRUE(parse_script("type before any focus\n"
                                 "tap Search\n"
                                 "type pram # and cot\n"
                                 "press backspace\n"
                                 "press enter\n"
                                 "type after the end\n"
                                 "press backspace\n"
                                 "press tab\n"
                                 "press tab\n"
                                 "type s\n"
                                 "press tab\n"
                                 "press enter\n"
                                 "type gone\n",
                                 "field.script", script, errors))
            << all_errors(errors);
        ASSERT_TRUE(check_script(script, app->runtime(), errors, &finger)) << all_errors(errors);
        run_script(script, app->runtime(), &finger);
        EXPECT_EQ(joined(app->take()), "op Echo.changed\n"
                                       "echo [pram # and cot]\n"
                                       "op Echo.changed\n"
                                       "echo [pram # and co]\n"
                                       "focus First\n"
                                       "focus Search\n"
                                       "op Echo.changed\n"
                                       "echo [pram # and cos]\n"
                                       "focus Last\n"
                                       "op Echo.hide_box\n"
                                       "hide Box\n");
    }
    TTF_Quit();
}

TEST(FieldScriptTest, APressOnTheFieldFocusesItAsATapDoes) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        auto app = testing::field_fixture();
        ASSERT_NE(app, nullptr);
        app->start();
        app->take();
        FontLibrary fonts(default_font_folder());
        Finger finger(app->runtime(), fonts, default_screen);
        Script script;
        LoadErrors errors;
        ASSERT_TRUE(parse_script("press Search\ntype cot\npress First\ntype x\n", "f.script",
                                 script, errors));
        ASSERT_TRUE(check_script(script, app->runtime(), errors, &finger)) << all_errors(errors);
        run_script(script, app->runtime(), &finger);
        EXPECT_EQ(joined(app->take()), "op Echo.changed\necho [cot]\nop Echo.pressed\npressed\n");
    }
    TTF_Quit();
}

// A script's Backspace is the key's: the character before the caret goes
// whole, a family emoji's joiners and a flag's pair with it.
TEST(FieldScriptTest, BackspaceTakesAWholeEmojiOrFlag) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        auto app = testing::field_fixture();
        ASSERT_NE(app, nullptr);
        app->start();
        app->take();
        FontLibrary fonts(default_font_folder());
        Finger finger(app->runtime(), fonts, default_screen);
        const std::string family = "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d"
                                   "\xf0\x9f\x91\xa7";
        const std::string flags =
            "\xf0\x9f\x87\xac\xf0\x9f\x87\xa7\xf0\x9f\x87\xab\xf0\x9f\x87\xb7";
        Script script;
        LoadErrors errors;
        ASSERT_TRUE(parse_script("press Search\ntype " + family + "\npress backspace\ntype " +
                                     flags + "\npress backspace\n",
                                 "emoji.script", script, errors))
            << all_errors(errors);
        ASSERT_TRUE(check_script(script, app->runtime(), errors, &finger)) << all_errors(errors);
        run_script(script, app->runtime(), &finger);
        EXPECT_EQ(joined(app->take()), "op Echo.changed\necho [" + family +
                                           "]\nop Echo.changed\necho []\n"
                                           "op Echo.changed\necho [" +
                                           flags + "]\nop Echo.changed\necho [" +
                                           flags.substr(0, 8) + "]\n");
    }
    TTF_Quit();
}

// Where nothing lays the screen out, typing and the keys are refused before
// anything runs, at their line.
TEST(FieldScriptTest, TypingNeedsALaidOutScreen) {
    auto app = testing::field_fixture();
    ASSERT_NE(app, nullptr);
    Script script;
    LoadErrors errors;
    ASSERT_TRUE(parse_script("tap Search\ntype x\npress tab\n", "f.script", script, errors));
    EXPECT_FALSE(check_script(script, app->runtime(), errors));
    const std::string message = ": typing and keys need a laid-out screen, and this run lays out "
                                "none (run it with --headless)\n";
    EXPECT_EQ(all_errors(errors), "f.script:2:1" + message + "f.script:3:1" + message);
}

// The program: a field bound to one of the app's own operations, so the
// trace shows each change as that operation's steps; and a bad line stops
// the script before it runs, at its place.
TEST(FieldScriptTest, TheProgramTypesIntoAFieldAndRefusesABadLine) {
    const std::string dir = testing::make_temp_folder("field-program");
    testing::write_file(dir + "/scene.yaml", R"yaml(elements:
  - id: Screen
    type: panel
    arrange: column
    children:
      - id: Search
        type: field
        text: "Search the guide"
        tap: Menu.MenuButtonONE
      - id: One
        type: panel
      - id: Two
        type: panel
      - id: B1
        type: button
        text: "One"
      - id: B2
        type: button
        text: "Two"
components:
  - id: Menu
    type: MenuPannel
    element: Screen
    refs:
      menuPannel_1: One
      MenuPannel_2: Two
      MenuButton_1: B1
      MenuButton_2: B2
)yaml");
    testing::write_file(dir + "/good.script", "tap Search\ntype ab\npress backspace\n");
    const testing::ProgramResult good =
        testing::run_cradle({"--headless", "--script", dir + "/good.script", "--screens", dir});
    EXPECT_EQ(good.exit_code, 0) << good.err;
    const std::string change = "op Menu.MenuButtonONE\nhide B1\nshow B2\nhide Two\nshow One\n";
    EXPECT_TRUE(good.out.ends_with(change + change)) << good.out;

    testing::write_file(dir + "/bad.script", "tap Search\npress tab twice\ntype\n");
    const testing::ProgramResult bad =
        testing::run_cradle({"--headless", "--script", dir + "/bad.script", "--screens", dir});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, dir + "/bad.script:2:11: usage: press CONTROL|enter|backspace|tab\n" + dir +
                           "/bad.script:3:1: usage: type TEXT\n");
}

} // namespace
} // namespace cradle
