// The command line as getopt_long reads it: every option with its value
// either as the next word or after '=', "--" ending the options, and one
// line naming what is wrong with a command line that makes no sense.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace cradle {
namespace {

using Args = std::vector<std::string>;

bool parse(Args args, Options& options, std::string& error) {
    args.insert(args.begin(), "cradle");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr); // as main() is given it
    return parse_command_line(static_cast<int>(args.size()), argv.data(), options, error);
}

TEST(CommandLine, EveryOptionTakesItsValueAsTheNextWordOrAfterAnEqualsSign) {
    struct Case {
        Args apart;  // --x y
        Args joined; // --x=y
        void (*check)(const Options&);
    };
    const Case cases[] = {
        {{"--screenshot", "a.png"},
         {"--screenshot=a.png"},
         [](const Options& o) {
             EXPECT_EQ(o.mode, Options::Mode::screenshot);
             EXPECT_EQ(o.output, "a.png");
         }},
        {{"--tour", "pictures"},
         {"--tour=pictures"},
         [](const Options& o) {
             EXPECT_EQ(o.mode, Options::Mode::tour);
             EXPECT_EQ(o.output, "pictures");
         }},
        {{"--headless", "--script", "run.script"},
         {"--headless", "--script=run.script"},
         [](const Options& o) {
             EXPECT_EQ(o.mode, Options::Mode::headless);
             EXPECT_EQ(o.script, "run.script");
         }},
        {{"--screens", "my screens"},
         {"--screens=my screens"},
         [](const Options& o) { EXPECT_EQ(o.screens, "my screens"); }},
        {{"--trace", "t.txt"},
         {"--trace=t.txt"},
         [](const Options& o) { EXPECT_EQ(o.trace, "t.txt"); }},
        {{"--size", "400x800"},
         {"--size=400x800"},
         [](const Options& o) {
             EXPECT_EQ(o.width, 400);
             EXPECT_EQ(o.height, 800);
         }},
        {{"--scale", "2.5"}, {"--scale=2.5"}, [](const Options& o) { EXPECT_EQ(o.scale, 2.5f); }},
        {{"--today", "2026-02-28"},
         {"--today=2026-02-28"},
         [](const Options& o) {
             ASSERT_TRUE(o.today);
             EXPECT_EQ(o.today->year, 2026);
             EXPECT_EQ(o.today->month, 2);
             EXPECT_EQ(o.today->day, 28);
         }},
        {{"--data-dir", "kept"},
         {"--data-dir=kept"},
         [](const Options& o) { EXPECT_EQ(o.data_dir, "kept"); }},
        {{"--country", "gb"},
         {"--country=gb"},
         [](const Options& o) { EXPECT_EQ(o.country, "GB"); }},
        {{"--text-size", "150"},
         {"--text-size=150"},
         [](const Options& o) { EXPECT_EQ(o.text_size, 150); }},
        {{"--ads", "none"},
         {"--ads=none"},
         [](const Options& o) { EXPECT_EQ(o.ads, AdNetworkChoice::none); }},
        // Both, as either may be the build's default.
        {{"--ads", "simulated"},
         {"--ads=simulated"},
         [](const Options& o) { EXPECT_EQ(o.ads, AdNetworkChoice::simulated); }},
        // A value may itself begin with '-' or hold '='.
        {{"--script", "--check"},
         {"--script=--check"},
         [](const Options& o) {
             EXPECT_EQ(o.script, "--check");
             EXPECT_EQ(o.mode, Options::Mode::window);
         }},
        {{"--trace", "a=b"}, {"--trace=a=b"}, [](const Options& o) { EXPECT_EQ(o.trace, "a=b"); }},
    };
    for (const Case& c : cases) {
        for (const Args& args : {c.apart, c.joined}) {
            SCOPED_TRACE(::testing::PrintToString(args));
            Options options;
            std::string error;
            ASSERT_TRUE(parse(args, options, error)) << error;
            c.check(options);
        }
    }
}

TEST(CommandLine, ModesAndSwitchesTakeNoValue) {
    struct Case {
        Args args;
        void (*check)(const Options&);
    };
    const Case cases[] = {
        {{}, [](const Options& o) { EXPECT_FALSE(o.mode_given); }},
        {{"--bindings"}, [](const Options& o) { EXPECT_EQ(o.mode, Options::Mode::bindings); }},
        {{"--check"}, [](const Options& o) { EXPECT_EQ(o.mode, Options::Mode::check); }},
        {{"--layout"}, [](const Options& o) { EXPECT_EQ(o.mode, Options::Mode::layout); }},
        {{"--help"}, [](const Options& o) { EXPECT_EQ(o.mode, Options::Mode::help); }},
        {{"-h"}, [](const Options& o) { EXPECT_EQ(o.mode, Options::Mode::help); }},
        {{"--version"}, [](const Options& o) { EXPECT_EQ(o.mode, Options::Mode::version); }},
        {{"--check", "--check"}, [](const Options& o) { EXPECT_EQ(o.mode, Options::Mode::check); }},
        {{"--continuous", "--stats", "--timing", "--gpu", "--dark"},
         [](const Options& o) {
             EXPECT_TRUE(o.continuous);
             EXPECT_TRUE(o.stats);
             EXPECT_TRUE(o.timing);
             EXPECT_TRUE(o.gpu);
             EXPECT_TRUE(o.dark);
         }},
        // "--" ends the options; nothing after it is needed.
        {{"--check", "--"}, [](const Options& o) { EXPECT_EQ(o.mode, Options::Mode::check); }},
        {{"--"}, [](const Options& o) { EXPECT_FALSE(o.mode_given); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Options options;
        std::string error;
        ASSERT_TRUE(parse(c.args, options, error)) << error;
        c.check(options);
    }
}

TEST(CommandLine, WhatMakesNoSenseIsNamedInOneLine) {
    struct Case {
        Args args;
        const char* error;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frobnicate=1"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-hx"}, "unknown option '-x'"},
        // Only whole names: getopt_long would take a unique start of one.
        {{"--head", "--script", "s"}, "unknown option '--head'"},
        {{"--size400x800"}, "unknown option '--size400x800'"},
        {{"--s", "400x800"}, "unknown option '--s'"},
        {{"--screens"}, "--screens needs a value"},
        {{"--check", "--size"}, "--size needs a value"},
        {{"--dark=yes"}, "--dark takes no value"},
        {{"--check=all"}, "--check takes no value"},
        {{"--check", "--bindings"}, "choose one mode"},
        {{"--tour=t", "--screenshot=a.png"}, "choose one mode"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--screens="}, "--screens needs a folder name, not an empty one"},
        {{"--data-dir", ""}, "--data-dir needs a folder name, not an empty one"},
        {{"--size=400"}, "--size wants WIDTHxHEIGHT in whole units, like 360x720, not '400'"},
        {{"--size", "10x10"},
         "--size 10x10 is smaller than the smallest screen the app is laid out for, 320x360"},
        {{"--scale=5"}, "--scale wants a number from 0.5 to 4"},
        {{"--today", "2026-02-30"},
         "--today wants a day that exists, as YYYY-MM-DD, not '2026-02-30'"},
        {{"--country=UK"},
         "--country wants GB, US, IE, CA, AU, NZ or other, not 'UK' (the United Kingdom's code "
         "is GB)"},
        {{"--text-size", "110"},
         "--text-size wants 100, 125, 150, 175 or 200 (percent), not '110'"},
        {{"--ads=real"}, "--ads wants simulated or none, not 'real'"},
        // Words that are not options, before or after "--".
        {{"screens"}, "'screens' is not an option; cradle takes options only"},
        {{"--check", "screens"}, "'screens' is not an option; cradle takes options only"},
        {{"--", "--check"}, "'--check' is not an option; cradle takes options only"},
        {{"-"}, "'-' is not an option; cradle takes options only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Options options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, ASecondCommandLineIsReadFromItsStart) {
    // The first stops at its second word; getopt_long, left as it was, would
    // go on from the third word of the next one.
    Options first;
    std::string error;
    EXPECT_FALSE(parse({"--check", "--frobnicate", "--gpu", "--dark"}, first, error));
    EXPECT_FALSE(first.gpu);

    Options second;
    error.clear();
    ASSERT_TRUE(parse({"--dark", "--gpu", "--stats"}, second, error)) << error;
    EXPECT_TRUE(second.dark);
    EXPECT_TRUE(second.gpu);
    EXPECT_TRUE(second.stats);
    EXPECT_FALSE(second.mode_given);

    // And after one read to its end, which a shorter one follows.
    Options third;
    ASSERT_TRUE(parse({"--timing", "--size=400x800"}, third, error)) << error;
    EXPECT_TRUE(third.timing);
    EXPECT_EQ(third.width, 400);
}

} // namespace
} // namespace cradle
