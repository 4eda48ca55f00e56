#include "runtime/headless/script.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::make_temp_folder;
using testing::run_cradle;
using testing::write_file;

std::string describe(const ScriptCommand& command) {
    std::string out;
    switch (command.kind) {
    case ScriptCommand::Kind::frame: out = "frame " + std::to_string(command.count); break;
    case ScriptCommand::Kind::tap: out = "tap " + command.target; break;
    case ScriptCommand::Kind::press: out = "press " + command.target; break;
    case ScriptCommand::Kind::call: out = "call " + command.target + " " + command.operation; break;
    case ScriptCommand::Kind::key_back: out = "key back"; break;
    case ScriptCommand::Kind::ads_fill:
        out = std::string("ads fill ") + (command.flag ? "yes" : "no");
        break;
    case ScriptCommand::Kind::ads_ready:
        out = std::string("ads ready ") + (command.flag ? "yes" : "no");
        break;
    case ScriptCommand::Kind::ads_close: out = "ads close"; break;
    case ScriptCommand::Kind::phone_can_dial:
        out = std::string("phone can-dial ") + (command.flag ? "yes" : "no");
        break;
    case ScriptCommand::Kind::destroy: out = "destroy " + command.target; break;
    case ScriptCommand::Kind::dump: out = "dump"; break;
    case ScriptCommand::Kind::type: out = "type [" + command.text + "]"; break;
    case ScriptCommand::Kind::key_enter: out = "press enter"; break;
    case ScriptCommand::Kind::key_backspace: out = "press backspace"; break;
    case ScriptCommand::Kind::key_tab: out = "press tab"; break;
    case ScriptCommand::Kind::activate: out = "activate [" + command.text + "]"; break;
    case ScriptCommand::Kind::drag:
        out = "drag " + command.target + " " + std::to_string(command.count);
        break;
    }
    return out + " @" + std::to_string(command.position.line) + ":" +
           std::to_string(command.position.column);
}

std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

TEST(ScriptReaderTest, EveryCommandParses) {
    const char* text = "# a whole session\n"
                       "frame\n"
                       "frame 25\n"
                       "\n"
                       "tap HomeButton\n"
                       "  call Main.BackToHome_Button   # indented, with a comment\n"
                       "key back\n"
                       "ads fill yes\n"
                       "ads fill no\n"
                       "ads ready yes\n"
                       "ads ready no\n"
                       "ads close\n"
                       "\t destroy   Ads\n"
                       "   \n"
                       "dump\r\n"
                       "frame 100000#no space before the comment\n"
                       "call Week.Op.With.Dots\n"
                       "phone can-dial yes\n"
                       "phone  can-dial no\n"
                       " press\tQuitYes\n"
                       "type pram # and cot  \r\n"
                       "  type\t\tTabbed\n"
                       "press enter\n"
                       "press backspace\n"
                       "press tab\n"
                       "drag Week05_Scroll 300\n"
                       "drag Week05_Scroll -4000\n";
    Script script;
    LoadErrors errors;
    ASSERT_TRUE(parse_script(text, "s.script", script, errors)) << all_errors(errors);
    EXPECT_EQ(script.file, "s.script");
    std::vector<std::string> got;
    for (const ScriptCommand& c : script.commands) got.push_back(describe(c));
    const std::vector<std::string> want = {
        "frame 1 @2:1",
        "frame 25 @3:1",
        "tap HomeButton @5:1",
        "call Main BackToHome_Button @6:3",
        "key back @7:1",
        "ads fill yes @8:1",
        "ads fill no @9:1",
        "ads ready yes @10:1",
        "ads ready no @11:1",
        "ads close @12:1",
        "destroy Ads @13:3",
        "dump @15:1",
        "frame 100000 @16:1",
        // Only the first dot splits; the rest is the operation's name.
        "call Week Op.With.Dots @17:1",
        "phone can-dial yes @18:1",
        "phone can-dial no @19:1",
        "press QuitYes @20:2",
        // The rest of the line is typed as it stands, comment sign and all.
        "type [pram # and cot  ] @21:1",
        "type [\tTabbed] @22:3",
        "press enter @23:1",
        "press backspace @24:1",
        "press tab @25:1",
        "drag Week05_Scroll 300 @26:1",
        "drag Week05_Scroll -4000 @27:1",
    };
    EXPECT_EQ(got, want);
}

TEST(ScriptReaderTest, EachMalformedLineIsAnErrorAtItsWord) {
    struct Case {
        const char* line;
        int column;
        const char* message;
    };
    const Case cases[] = {
        {"jump", 1, "unknown command 'jump'"},
        {"Frame", 1, "unknown command 'Frame'"},
        {"frame 0", 7, "frame count must be a whole number from 1 to 100000"},
        {"frame -3", 7, "frame count must be a whole number from 1 to 100000"},
        {"frame x", 7, "frame count must be a whole number from 1 to 100000"},
        {"frame 2x", 7, "frame count must be a whole number from 1 to 100000"},
        {"frame 100001", 7, "frame count must be a whole number from 1 to 100000"},
        {"frame 99999999999999999999", 7, "frame count must be a whole number from 1 to 100000"},
        {"frame 1 2", 9, "usage: frame [N]"},
        {"tap", 1, "usage: tap ELEMENT"},
        {"tap A B", 7, "usage: tap ELEMENT"},
        {"destroy", 1, "usage: destroy ELEMENT"},
        {"press", 1, "usage: press CONTROL|enter|backspace|tab"},
        {"press A B", 9, "usage: press CONTROL|enter|backspace|tab"},
        {"press tab twice", 11, "usage: press CONTROL|enter|backspace|tab"},
        {"type", 1, "usage: type TEXT"},
        {"type ", 1, "usage: type TEXT"},
        {"typed words", 1, "unknown command 'typed'"},
        {"type caf\xc3", 6, "type: the text is not valid UTF-8"},
        {"type \xed\xa0\x80", 6, "type: the text is not valid UTF-8"},
        {"call", 1, "usage: call COMPONENT.OPERATION"},
        {"call NoDot", 6, "call needs COMPONENT.OPERATION"},
        {"call .Op", 6, "call needs COMPONENT.OPERATION"},
        {"call Main.", 6, "call needs COMPONENT.OPERATION"},
        {"call Main.Op extra", 14, "usage: call COMPONENT.OPERATION"},
        {"key", 1, "usage: key back"},
        {"key front", 5, "the only key is 'back'"},
        {"key back now", 10, "usage: key back"},
        {"ads", 1, "usage: ads fill yes|no, ads ready yes|no or ads close"},
        {"ads open", 5, "unknown ads command 'open'"},
        {"ads fill", 1, "usage: ads fill yes|no"},
        {"ads fill maybe", 10, "expected yes or no"},
        {"ads ready true", 11, "expected yes or no"},
        {"phone", 1, "usage: phone can-dial yes|no"},
        {"phone can-dial", 1, "usage: phone can-dial yes|no"},
        {"phone dial 999", 7, "unknown phone command 'dial'"},
        {"phone can-dial 1", 16, "expected yes or no"},
        {"phone can-dial yes no", 20, "usage: phone can-dial yes|no"},
        {"ads ready yes please", 15, "usage: ads ready yes|no"},
        {"ads close now", 11, "usage: ads close"},
        {"dump all", 6, "usage: dump"},
        {"drag", 1, "usage: drag SCROLL-VIEW UNITS"},
        {"drag Page", 1, "usage: drag SCROLL-VIEW UNITS"},
        {"drag Page 10 20", 14, "usage: drag SCROLL-VIEW UNITS"},
        {"drag Page 0", 11,
         "drag: the units must be a whole number from 1 to 4000, or from -1 to -4000 to drag down"},
        {"drag Page 4001", 11,
         "drag: the units must be a whole number from 1 to 4000, or from -1 to -4000 to drag down"},
        {"drag Page --5", 11,
         "drag: the units must be a whole number from 1 to 4000, or from -1 to -4000 to drag down"},
        {"drag Page 2.5", 11,
         "drag: the units must be a whole number from 1 to 4000, or from -1 to -4000 to drag down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A good line first, so the line count is checked as well.
        const std::string text = "frame\n  " + std::string(c.line) + "\n";
        Script script;
        LoadErrors errors;
        EXPECT_FALSE(parse_script(text, "s.script", script, errors));
        ASSERT_EQ(errors.size(), 1u) << all_errors(errors);
        EXPECT_EQ(errors[0].format(),
                  "s.script:2:" + std::to_string(c.column + 2) + ": " + c.message);
    }
}

TEST(ScriptReaderTest, EveryMalformedLineIsReported) {
    Script script;
    LoadErrors errors;
    EXPECT_FALSE(parse_script("frame 0\ndump\nkey front\n\njump\n", "s.script", script, errors));
    std::vector<std::string> got;
    for (const LoadError& e : errors) got.push_back(e.format());
    const std::vector<std::string> want = {
        "s.script:1:7: frame count must be a whole number from 1 to 100000",
        "s.script:3:5: the only key is 'back'",
        "s.script:5:1: unknown command 'jump'",
    };
    EXPECT_EQ(got, want);
}

// A script saved by an editor that starts it with a byte-order mark reads
// as the same script, and a mark anywhere else is still an error.
TEST(ScriptReaderTest, AByteOrderMarkAtTheStartIsPassedOver) {
    Script script;
    LoadErrors errors;
    ASSERT_TRUE(parse_script("\xEF\xBB\xBF"
                             "frame 2\ndump\n",
                             "s.script", script, errors))
        << all_errors(errors);
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::frame);
    Script later;
    EXPECT_FALSE(parse_script("frame\n\xEF\xBB\xBF"
                              "dump\n",
                              "s.script", later, errors));
}

TEST(ScriptReaderTest, FrameLimitAndSizeLimitAreHonoured) {
    ScriptLimits limits;
    limits.max_frames_per_line = 10;
    Script script;
    LoadErrors errors;
    EXPECT_TRUE(parse_script("frame 10\n", "s.script", script, errors, limits))
        << all_errors(errors);
    EXPECT_FALSE(parse_script("frame 11\n", "s.script", script, errors, limits));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].format(), "s.script:1:7: frame count must be a whole number from 1 to 10");

    limits.max_bytes = 4;
    errors.clear();
    EXPECT_FALSE(parse_script("frame\n", "s.script", script, errors, limits));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].format(), "s.script:1:1: the script is larger than 4 bytes");
}

TEST(ScriptReaderTest, CheckRejectsNamesTheShippedScreensDoNotHave) {
    const auto app = testing::AppHarness::shipped();
    Script script;
    LoadErrors errors;
    ASSERT_TRUE(parse_script("tap HomeButton\n"
                             "call Main.BackToHome_Button\n"
                             "destroy Ads\n"
                             "tap NoSuchButton\n"
                             "call Ghost.Go\n"
                             "call Main.Nope\n"
                             "destroy Nowhere\n"
                             "call Menu.BackToHome_Button\n",
                             "s.script", script, errors))
        << all_errors(errors);
    EXPECT_FALSE(check_script(script, app->runtime(), errors));
    std::vector<std::string> got;
    for (const LoadError& e : errors) got.push_back(e.format());
    const std::vector<std::string> want = {
        "s.script:4:5: no element 'NoSuchButton' in the scene",
        "s.script:5:6: no component 'Ghost' in the scene",
        "s.script:6:6: GameManager has no operation 'Nope'",
        "s.script:7:9: no element 'Nowhere' in the scene",
        // The operation exists, but on another component.
        "s.script:8:6: MenuPannel has no operation 'BackToHome_Button'",
    };
    EXPECT_EQ(got, want);
    // Checking runs nothing.
    EXPECT_TRUE(app->take().empty());
}

// Stands in for the laid-out screen: check_script only asks whether there is one.
class UnusedPresser final : public Presser {
public:
    explicit UnusedPresser(Runtime& runtime) : entry_(runtime) {}
    void press(ElementHandle) override { ADD_FAILURE() << "checking pressed a control"; }
    void press_key(FocusKey) override { ADD_FAILURE() << "checking pressed a key"; }
    TextEntry& text_entry() override { return entry_; }
    void activate(std::string_view) override { ADD_FAILURE() << "checking activated a control"; }
    void drag(ElementHandle, float) override { ADD_FAILURE() << "checking dragged a view"; }

private:
    TextEntry entry_;
};

// A press needs a laid-out screen: where the caller gives none it is refused
// before anything runs, at the command; where there is one, its control must
// exist like a tap's.
TEST(ScriptReaderTest, CheckRefusesAPressWithNothingToPressOn) {
    const auto app = testing::AppHarness::shipped();
    Script script;
    LoadErrors errors;
    ASSERT_TRUE(parse_script("tap HomeButton\n  press HomeButton\npress Nowhere\n"
                             "drag HomeButton 10\ndrag Week05_Scroll 10\n",
                             "s.script", script, errors))
        << all_errors(errors);
    EXPECT_FALSE(check_script(script, app->runtime(), errors));
    std::vector<std::string> got;
    for (const LoadError& e : errors) got.push_back(e.format());
    const std::vector<std::string> want = {
        "s.script:2:3: press needs a laid-out screen, and this run lays out none (run it with "
        "--headless, or use tap)",
        "s.script:3:1: press needs a laid-out screen, and this run lays out none (run it with "
        "--headless, or use tap)",
        "s.script:4:1: drag needs a laid-out screen, and this run lays out none (run it with "
        "--headless)",
        "s.script:5:1: drag needs a laid-out screen, and this run lays out none (run it with "
        "--headless)",
    };
    EXPECT_EQ(got, want);

    errors.clear();
    UnusedPresser presser(app->runtime());
    EXPECT_FALSE(check_script(script, app->runtime(), errors, &presser));
    ASSERT_EQ(errors.size(), 2u) << all_errors(errors);
    EXPECT_EQ(errors[0].format(), "s.script:3:7: no element 'Nowhere' in the scene");
    EXPECT_EQ(errors[1].format(), "s.script:4:6: 'HomeButton' is no scroll view to drag");
    EXPECT_TRUE(app->take().empty());
}

TEST(ScriptReaderTest, CheckAcceptsAScriptOfKnownNames) {
    const auto app = testing::AppHarness::shipped();
    Script script;
    LoadErrors errors;
    ASSERT_TRUE(parse_script("frame 2\ntap HomeButton\ncall Menu.MenuButtonONE\nkey back\n"
                             "ads fill no\ndestroy Ads\ndump\n",
                             "s.script", script, errors))
        << all_errors(errors);
    EXPECT_TRUE(check_script(script, app->runtime(), errors)) << all_errors(errors);
    EXPECT_TRUE(errors.empty());
}

// A script that would stop half-way is refused before the app starts, so
// nothing of a run reaches the trace.
TEST(ScriptCliTest, BadScriptExitsWithErrorsAndNoTrace) {
    struct Case {
        const char* name;
        const char* script;
        const char* errors; // after the file name
    };
    const Case cases[] = {
        {"malformed lines", "frame\nframe 0\nkey front\n",
         ":2:7: frame count must be a whole number from 1 to 100000\n"
         ":3:5: the only key is 'back'\n"},
        {"unknown names", "frame\ntap NoSuchButton\ncall Main.Nope\n",
         ":2:5: no element 'NoSuchButton' in the scene\n"
         ":3:6: GameManager has no operation 'Nope'\n"},
    };
    const std::string dir = make_temp_folder("scripts");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir + "/bad.script";
        write_file(file, c.script);
        const testing::ProgramResult run = run_cradle(
            {"--headless", "--script", file, "--screens", testing::shipped_screens().string()});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.out, "");
        std::string want;
        for (std::string_view rest = c.errors; !rest.empty();) {
            const std::size_t end = rest.find('\n') + 1;
            want += file + std::string(rest.substr(0, end));
            rest.remove_prefix(end);
        }
        EXPECT_EQ(run.err, want);
    }
}

TEST(ScriptCliTest, GoodScriptPrintsTheTrace) {
    const std::string file = make_temp_folder("scripts") + "/good.script";
    write_file(file, "frame\ndump\n");
    const testing::ProgramResult run = run_cradle(
        {"--headless", "--script", file, "--screens", testing::shipped_screens().string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("start AdManager\n")) << run.out;
}

// The program lays the screen out with the real fonts for a script that
// presses: a walk where nothing covers the controls prints what tapping
// prints, and a press on a control under the open side panel lands on it.
TEST(ScriptCliTest, PressesRunThroughTheLaidOutScreen) {
    const std::string dir = make_temp_folder("scripts");
    const std::string walk = "Topic_ParentalCare\nHomeButton\nTopic_WeekByWeek\nWeek08_Select\n";
    auto run = [&](const std::string& verb, const std::string& extra) {
        std::string text;
        for (std::size_t at = 0; at < walk.size();) {
            const std::size_t end = walk.find('\n', at);
            text += verb + " " + walk.substr(at, end - at) + "\n";
            at = end + 1;
        }
        write_file(dir + "/" + verb + ".script", text + extra);
        return run_cradle({"--headless", "--script", dir + "/" + verb + ".script", "--screens",
                           testing::shipped_screens().string()});
    };
    const testing::ProgramResult tapped = run("tap", "");
    const testing::ProgramResult pressed = run("press", "");
    EXPECT_EQ(pressed.exit_code, 0) << pressed.err;
    EXPECT_EQ(pressed.err, "");
    EXPECT_EQ(pressed.out, tapped.out);

    const testing::ProgramResult covered =
        run("press", "press Week08_Back\npress SideMenuButtonOne\npress HomeButton\n");
    EXPECT_EQ(covered.exit_code, 0) << covered.err;
    EXPECT_NE(covered.out.find("\nop Side.Button_One\n"), std::string::npos) << covered.out;
    const std::size_t note = covered.out.find("\nnote tap-ignored HomeButton covered-by ");
    ASSERT_NE(note, std::string::npos) << covered.out;
    EXPECT_EQ(covered.out.find("op Main.BackToHome_Button", note), std::string::npos)
        << covered.out;
}

TEST(ScriptCliTest, UnreadableScriptIsAnError) {
    const std::string file = make_temp_folder("scripts") + "/none.script";
    const testing::ProgramResult run = run_cradle(
        {"--headless", "--script", file, "--screens", testing::shipped_screens().string()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, file + ":1:1: the script cannot be read: No such file or directory\n");
}

} // namespace
} // namespace cradle
