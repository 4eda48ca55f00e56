// The reader's settings: the component's steps against a recording
// platform, the side menu's controls pressed in the real app with the
// trace it writes, the dark section's errors at load, and a dark
// screenshot's pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "reading/reading_settings.h"
#include "runtime/io/png_reader.h"
#include "tests/support/app_harness.h"
#include "tests/support/contrast.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::RecordingPlatform;
using Steps = std::vector<std::string>;

// The steps of `steps` that name `word`.
Steps lines_with(const Steps& steps, const std::string& word) {
    Steps out;
    for (const std::string& s : steps) {
        if (s.find(word) != std::string::npos) out.push_back(s);
    }
    return out;
}

// The marks as hidden and shown for a size and a theme, in mark()'s order.
Steps marks(int percent, bool dark) {
    Steps steps;
    for (int size : ReadingSettings::sizes) {
        if (size != percent) steps.push_back("hide size_" + std::to_string(size));
    }
    steps.push_back("show size_" + std::to_string(percent));
    steps.push_back(dark ? "hide light_on" : "hide dark_on");
    steps.push_back(dark ? "show dark_on" : "show light_on");
    return steps;
}

Steps then(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Attached {
    RecordingPlatform platform;
    ReadingSettings reading;

    Attached(int percent, bool dark) {
        platform.attach(reading, ReadingSettings::registration(), "");
        platform.text_percent = percent;
        platform.dark_look = dark;
        platform.take();
    }
};

// Each choice is kept on the device after it is made; the defaults are not
// kept (the recording platform starts with nothing kept).
TEST(ReadingSettingsSteps, EachControlSetsItsSettingAndMarksTheChosenOptions) {
    struct Case {
        const char* what;
        int percent;
        bool dark;
        void (ReadingSettings::*op)();
        Steps steps;
        Steps kept;
    };
    const Case cases[] = {
        {"larger from 100",
         100,
         false,
         &ReadingSettings::larger_text,
         then({"set-text-size 125"}, marks(125, false)),
         {"kept text-size 125"}},
        {"larger from 175",
         175,
         true,
         &ReadingSettings::larger_text,
         then({"set-text-size 200"}, marks(200, true)),
         {"kept text-size 200", "kept theme dark"}},
        // At the ends nothing is set, marked again or kept.
        {"larger at 200", 200, false, &ReadingSettings::larger_text, {}, {}},
        {"smaller at 100", 100, false, &ReadingSettings::smaller_text, {}, {}},
        {"smaller from 200",
         200,
         false,
         &ReadingSettings::smaller_text,
         then({"set-text-size 175"}, marks(175, false)),
         {"kept text-size 175"}},
        // From a size between the offered ones, the next one each way.
        {"larger from 130",
         130,
         false,
         &ReadingSettings::larger_text,
         then({"set-text-size 150"}, marks(150, false)),
         {"kept text-size 150"}},
        {"smaller from 130",
         130,
         false,
         &ReadingSettings::smaller_text,
         then({"set-text-size 125"}, marks(125, false)),
         {"kept text-size 125"}},
        {"dark",
         150,
         false,
         &ReadingSettings::dark_theme,
         then({"set-dark yes"}, marks(150, true)),
         {"kept text-size 150", "kept theme dark"}},
        {"light",
         150,
         true,
         &ReadingSettings::light_theme,
         then({"set-dark no"}, marks(150, false)),
         {"kept text-size 150"}},
        {"a size chosen",
         100,
         true,
         &ReadingSettings::text_175,
         then({"set-text-size 175"}, marks(175, true)),
         {"kept text-size 175", "kept theme dark"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attached a(c.percent, c.dark);
        (a.reading.*c.op)();
        EXPECT_EQ(a.platform.take(), then(c.steps, c.kept));
    }
}

// Going back to a default removes what was kept for it, and only that.
TEST(ReadingSettingsSteps, ChoosingADefaultAgainForgetsTheKeptChoice) {
    Attached a(150, true);
    a.platform.kept_values = {{"text-size", "150"}, {"theme", "dark"}, {"due-date", "2027-06-01"}};
    a.reading.text_100();
    a.reading.light_theme();
    const Steps calls = a.platform.take();
    EXPECT_EQ(testing::lines_starting(calls, "forget "),
              (Steps{"forget text-size", "forget theme"}));
    EXPECT_EQ(testing::lines_starting(calls, "kept "), Steps{});
    EXPECT_EQ(a.platform.kept_values.size(), 1u);
}

// At start-up the kept choice comes back, unless this run was given its
// own settings; kept words that are no offered size or theme are passed over.
TEST(ReadingSettingsSteps, StartUpSetsWhatWasKept) {
    struct Case {
        const char* what;
        int percent_now;
        std::map<std::string, std::string, std::less<>> kept;
        Steps set;
    };
    const Case cases[] = {
        {"both",
         100,
         {{"text-size", "150"}, {"theme", "dark"}},
         then({"set-text-size 150", "set-dark yes"}, marks(150, true))},
        {"the size only",
         100,
         {{"text-size", "200"}},
         then({"set-text-size 200", "set-dark no"}, marks(200, false))},
        {"nothing kept", 100, {}, {}},
        {"a size not offered", 100, {{"text-size", "130"}}, {}},
        {"not a number", 100, {{"text-size", "150%"}, {"theme", "sepia"}}, {}},
        {"given on the command line", 125, {{"text-size", "200"}, {"theme", "dark"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attached a(c.percent_now, false);
        a.platform.kept_values = c.kept;
        a.reading.start();
        EXPECT_EQ(a.platform.take(), c.set);
    }
}

// What the reader did not choose follows the device's own settings, at
// the nearest offered size; what the reader chose, kept, goes before them.
TEST(ReadingSettingsSteps, StartUpFollowsTheDevicesSettingsWhereTheReaderDidNotChoose) {
    struct Case {
        const char* what;
        int percent_now;
        Reading::SystemLook system;
        std::map<std::string, std::string, std::less<>> kept;
        Steps set;
    };
    const Case cases[] = {
        {"a larger text and dark mode",
         100,
         {150, true},
         {},
         then({"set-text-size 150", "set-dark yes"}, marks(150, true))},
        {"a size between two offered",
         100,
         {130, false},
         {},
         then({"set-text-size 125", "set-dark no"}, marks(125, false))},
        {"the reader kept the light theme", 100, {100, true}, {{"theme", "light"}}, {}},
        {"the reader kept the usual size", 100, {150, false}, {{"text-size", "100"}}, {}},
        {"the reader kept one, the device asks the other",
         100,
         {100, true},
         {{"text-size", "175"}},
         then({"set-text-size 175", "set-dark yes"}, marks(175, true))},
        {"given on the command line", 125, {200, true}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attached a(c.percent_now, false);
        a.platform.system = c.system;
        a.platform.kept_values = c.kept;
        a.reading.start();
        EXPECT_EQ(a.platform.take(), c.set);
    }
}

// Choosing what the device asks for needs no keeping; choosing against it
// is kept, the app's own defaults included.
TEST(ReadingSettingsSteps, AChoiceAgainstTheDevicesSettingsIsKept) {
    Attached a(150, true);
    a.platform.system = {150, true};
    a.reading.text_100();
    a.reading.light_theme();
    EXPECT_EQ(a.platform.kept_values, (std::map<std::string, std::string, std::less<>>{
                                          {"text-size", "100"}, {"theme", "light"}}));
    a.reading.text_150();
    a.reading.dark_theme();
    EXPECT_TRUE(a.platform.kept_values.empty());
}

TEST(ReadingSettingsSteps, ApplySetsBothAtOnceAtTheNearestOfferedSize) {
    struct Case {
        int asked;
        bool dark;
        int set;
    };
    const Case cases[] = {
        {150, true, 150}, {0, false, 100}, {137, true, 125}, {138, false, 150}, {999, true, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Attached a(100, false);
        a.reading.apply(c.asked, c.dark);
        EXPECT_EQ(a.platform.take(), then({"set-text-size " + std::to_string(c.set),
                                           std::string(c.dark ? "set-dark yes" : "set-dark no")},
                                          marks(c.set, c.dark)));
    }
}

// The marks follow settings made elsewhere, and a frame with nothing new
// writes nothing: the trace of a visit stays as it was.
TEST(ReadingSettingsSteps, AFrameMarksAgainOnlyWhenTheSettingsChangedElsewhere) {
    Attached a(100, false);
    a.reading.frame();
    EXPECT_EQ(a.platform.take(), Steps{});
    a.platform.text_percent = 200;
    a.reading.frame();
    EXPECT_EQ(a.platform.take(), marks(200, false));
    a.reading.frame();
    EXPECT_EQ(a.platform.take(), Steps{});
}

// While the screen has no room for the chosen size, the note says the size
// drawn and the one chosen; it is written once for each change, and goes
// when there is room again, whether the window grew or the reader chose less.
TEST(ReadingSettingsSteps, TheRoomNoteSaysWhatSizeTheTextIsDrawnAt) {
    Attached a(200, false);
    a.reading.frame();
    a.platform.take();
    a.platform.text_room = 150;
    a.reading.frame();
    EXPECT_EQ(a.platform.take(),
              (Steps{"text room_note This window has room for text up to 150%, so it is drawn "
                     "at that size. Your choice, 200%, comes back in a larger window.",
                     "show room_note"}));
    a.reading.frame();
    EXPECT_EQ(a.platform.take(), Steps{});
    a.platform.text_room = 125;
    a.reading.frame();
    EXPECT_EQ(a.platform.take().back(), "show room_note");
    a.reading.smaller_text();
    a.platform.take();
    a.reading.frame();
    EXPECT_EQ(a.platform.take(),
              (Steps{"text room_note This window has room for text up to 125%, so it is drawn "
                     "at that size. Your choice, 175%, comes back in a larger window.",
                     "show room_note"}));
    a.platform.text_room = 200;
    a.reading.frame();
    EXPECT_EQ(a.platform.take(), Steps{"hide room_note"});
    a.platform.text_room = 125;
    a.reading.text_125();
    a.reading.frame();
    EXPECT_EQ(lines_with(a.platform.take(), "room_note"), Steps{});
}

std::string script_file(const std::string& folder, const std::string& text) {
    const std::string path = folder + "/visit.script";
    testing::write_file(path, text);
    return path;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> starting(const std::vector<std::string>& all, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : all) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
}

// The shipped settings, opened from the side menu and pressed by a finger
// at each control's centre with the real fonts: the reading lines are the
// runtime's, one for each change, and the presses after the text has grown
// still land on their controls.
TEST(ReadingSettingsApp, TheSideMenusControlsChangeTheSettingsAndTheTraceSaysSo) {
    const std::string folder = testing::make_temp_folder("reading-press");
    const std::string script = script_file(folder, R"(tap SideMenuButtonTwo
press SourcesReadingButton
press TextLarger
press TextLarger
press ThemeDark
press TextSize200
press TextLarger
press TextSmaller
press ThemeLight
press TextSize100
press TextSmaller
dump
)");
    const auto result = testing::run_cradle({"--headless", "--script", script});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const auto trace = lines(result.out);
    EXPECT_TRUE(starting(trace, "note tap-ignored").empty()) << result.out;
    EXPECT_EQ(
        starting(trace, "reading "),
        (Steps{"reading 125 light", "reading 150 light", "reading 150 dark", "reading 200 dark",
               "reading 175 dark", "reading 175 light", "reading 100 light"}));
    EXPECT_EQ(starting(trace, "state ReadingSize"),
              (Steps{"state ReadingSize100On on", "state ReadingSize125On off",
                     "state ReadingSize150On off", "state ReadingSize175On off",
                     "state ReadingSize200On off"}));
}

TEST(ReadingSettingsApp, TheCommandLineSetsThemBeforeTheAppStartsAndRefusesABadSize) {
    const std::string folder = testing::make_temp_folder("reading-options");
    const std::string script = script_file(folder, "frame\ndump\n");
    const auto result =
        testing::run_cradle({"--headless", "--script", script, "--text-size", "175", "--dark"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const auto trace = lines(result.out);
    EXPECT_EQ(starting(trace, "reading "), (Steps{"reading 175 light", "reading 175 dark"}));
    // The first frame marks the options for the settings given.
    EXPECT_EQ(starting(trace, "state ReadingSize175On"), Steps{"state ReadingSize175On on"});
    EXPECT_EQ(starting(trace, "state ReadingDarkOn"), Steps{"state ReadingDarkOn on"});
    for (const char* bad : {"130", "50", "big", ""}) {
        SCOPED_TRACE(bad);
        const auto refused =
            testing::run_cradle({"--headless", "--script", script, "--text-size", bad});
        EXPECT_NE(refused.exit_code, 0);
        EXPECT_NE(refused.err.find("--text-size wants 100, 125, 150, 175 or 200"),
                  std::string::npos)
            << refused.err;
    }
}

// A screens folder whose scene has the dark section given.
std::string screens_with_dark(const std::string& name, const std::string& dark) {
    const std::string folder = testing::make_temp_folder(name);
    testing::write_file(folder + "/scene.yaml", R"(elements:
  - id: Screen
    type: panel
    fill: "#fbf7f3"
    children:
      - id: Title
        type: text
        color: "#3a2a22"
        text: "Hello"
      - id: Note
        type: text
        text: "Plain"
)" + dark);
    return folder;
}

TEST(ReadingSettingsLoad, ABadOrIncompleteDarkSectionIsAnErrorAtItsPlace) {
    struct Case {
        const char* what;
        std::string dark;
        std::vector<std::string> errors;
    };
    const std::string complete = R"(dark:
  "#fbf7f3": "#1f1a17"
  "#2b221e": "#f2e8df"
  "#3a2a22": "#f2e8df"
)";
    const Case cases[] = {
        {"complete", complete, {}},
        {"a colour used without a dark one",
         "dark:\n  \"#fbf7f3\": \"#1f1a17\"\n  \"#2b221e\": \"#f2e8df\"\n",
         {"scene.yaml:13:1: dark: no dark colour for \"#3a2a22\", which Screen/Title uses"}},
        {"the page's and the default text's",
         "dark:\n  \"#3a2a22\": \"#f2e8df\"\n",
         {"scene.yaml:13:1: dark: no dark colour for \"#fbf7f3\", the page behind everything",
          "scene.yaml:13:1: dark: no dark colour for \"#2b221e\", the default text colour"}},
        {"a bad dark colour",
         complete + "  \"#6a5246\": \"#12345\"\n",
         {"scene.yaml:17:14: dark: the dark colour for '#6a5246' is '#12345', not a colour "
          "like \"#1f1a17\" (#rrggbb)"}},
        {"a bad light colour, and one with an opacity",
         complete + "  \"red\": \"#000000\"\n"
                    "  \"#6a5246aa\": \"#000000\"\n",
         {"scene.yaml:17:3: dark: 'red' is not a colour like \"#fbf7f3\" (#rrggbb)",
          "scene.yaml:18:3: dark: '#6a5246aa' is not a colour like \"#fbf7f3\" (#rrggbb)"}},
        {"not a mapping",
         "dark: \"#1f1a17\"\n",
         {"scene.yaml:13:7: expected a mapping of light colours to dark ones (\"#fbf7f3\": "
          "\"#1f1a17\"), found a single value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = screens_with_dark("reading-dark", c.dark);
        const auto result = testing::run_cradle({"--check", "--screens", folder});
        std::vector<std::string> errors;
        for (const std::string& line : lines(result.err)) {
            const std::size_t at = line.find("scene.yaml:");
            errors.push_back(at == std::string::npos ? line : line.substr(at));
        }
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(result.exit_code, c.errors.empty() ? 0 : 1);
    }
}

// A screenshot the program wrote, read back with our PNG reader.
struct Screenshot {
    RgbaPicture picture;
    std::string error;
    int width = 0, height = 0;

    bool read(const std::string& png) {
        std::ifstream in(png, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (!decode_png(bytes, 1u << 22, picture, error)) return false;
        width = picture.width;
        height = picture.height;
        return true;
    }
    Color at(int x, int y) const {
        const std::uint8_t* p = &picture.pixels[(y * picture.width + x) * 4];
        return Color{p[0], p[1], p[2], 255};
    }
};

// Drawn with the real fonts and painter: the page behind a topic is the
// dark palette's, and its text is light on it.
TEST(ReadingSettingsPixels, ADarkScreenshotHasTheDarkPageAndLightText) {
    const std::string folder = testing::make_temp_folder("reading-pixels");
    const std::string script = script_file(folder, "tap Topic_ParentalCare\n");
    const std::string png = folder + "/dark.png";
    const auto result = testing::run_cradle({"--screenshot", png, "--script", script, "--dark"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    Screenshot picture;
    ASSERT_TRUE(picture.read(png)) << picture.error;
    auto at = [&](int x, int y) { return picture.at(x, y); };
    // The scroll view's side padding, 20 units in, halfway down: only the page.
    const Color page = at(8, picture.height / 2);
    EXPECT_EQ(page, (Color{0x1f, 0x1a, 0x17, 0xff}));
    // Across the reading column, what stands out from the page is lighter
    // than it: light text (and light edges) on the dark page.
    int inked = 0, light = 0;
    for (int y = 150; y < picture.height - 80; ++y) {
        for (int x = 24; x < picture.width - 24; ++x) {
            const Color c = at(x, y);
            if (testing::contrast(c, page) < 4) continue;
            ++inked;
            light += c.r + c.g + c.b > page.r + page.g + page.b ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 2000);
    EXPECT_GT(light, inked * 99 / 100);
}

// The test banner at the foot of the window follows the theme: dark under
// dark pages, light under light ones, its label readable on it either way.
TEST(ReadingSettingsPixels, TheBannerIsDarkUnderTheDarkTheme) {
    const std::string folder = testing::make_temp_folder("reading-banner");
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const std::string png = folder + (dark ? "/dark.png" : "/light.png");
        std::vector<std::string> args{"--screenshot", png, "--ads", "simulated"};
        if (dark) args.push_back("--dark");
        const auto result = testing::run_cradle(args);
        ASSERT_EQ(result.exit_code, 0) << result.err;
        Screenshot picture;
        ASSERT_TRUE(picture.read(png)) << picture.error;
        auto at = [&](int x, int y) { return picture.at(x, y); };
        // The banner's 50 rows end a few above the window's foot; its fill
        // is what its left quarter, clear of the label, is drawn in.
        const int y = picture.height - 30;
        const Color fill = at(picture.width / 2 - 120, y);
        const int lightness = fill.r + fill.g + fill.b;
        EXPECT_TRUE(dark ? lightness < 3 * 0x60 : lightness > 3 * 0xc0)
            << int(fill.r) << "," << int(fill.g) << "," << int(fill.b);
        double best = 1;
        for (int x = picture.width / 2 - 60; x < picture.width / 2 + 60; ++x)
            for (int row = y - 10; row < y + 10; ++row)
                best = std::max(best, testing::contrast(at(x, row), fill));
        EXPECT_GT(best, 7.0) << "the banner's label stands out from it";
    }
}

} // namespace
} // namespace cradle
