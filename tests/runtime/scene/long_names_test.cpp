// A name as long as the scene file is shortened where a message quotes it:
// its first bytes and its length, never megabytes on one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/scene/source_position.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

TEST(LongNames, QuotedNamesKeepTheirHeadAndSayTheirLength) {
    const std::string e_acute = "\xC3\xA9";
    std::string accents; // 'a', then 40 two-byte letters: byte 60 is inside one
    accents += "a";
    for (int i = 0; i < 40; ++i) accents += e_acute;
    std::string accents_head = "a";
    for (int i = 0; i < 29; ++i) accents_head += e_acute; // 59 bytes
    const struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"short", "HomeButton", "'HomeButton'"},
        {"exactly 60 bytes", std::string(60, 'x'), "'" + std::string(60, 'x') + "'"},
        {"61 bytes", std::string(61, 'x'), "'" + std::string(60, 'x') + "\xE2\x80\xA6' (61 bytes)"},
        {"three megabytes", std::string(3'000'000, 'A'),
         "'" + std::string(60, 'A') + "\xE2\x80\xA6' (3000000 bytes)"},
        {"not half a letter", accents, "'" + accents_head + "\xE2\x80\xA6' (81 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quote_name(c.text), c.quoted);
        EXPECT_EQ("'" + shorten_name(c.text), c.quoted.substr(0, c.quoted.find('\'', 1)) +
                                                  c.quoted.substr(c.quoted.find('\'', 1) + 1));
    }
}

TEST(LongNames, PathsShortenEachIdAlone) {
    const std::string deep = "App/HomeMenu/HomeScroll/MenuRow/MenuOptions/MenuSlotOne/MenuButton";
    EXPECT_EQ(shorten_path(deep), deep); // long, but every id in it is short
    EXPECT_EQ(shorten_path("App/" + std::string(70, 'B') + "/Child"),
              "App/" + std::string(60, 'B') + "\xE2\x80\xA6 (70 bytes)/Child");
    EXPECT_EQ(shorten_path(""), "");
}

TEST(LongNames, CheckPrintsAHugeIdShortenedInEveryMessage) {
    const std::string dir = testing::make_temp_folder("long_names");
    const std::string id(1'000'000, 'A'); // three times, within the size limit
    testing::write_file(dir + "/scene.yaml", "elements:\n"
                                             "  - id: " +
                                                 id +
                                                 "\n"
                                                 "    type: button\n"
                                                 "    shown: maybe\n"
                                                 "    tap: " +
                                                 id +
                                                 ".Go\n"
                                                 "  - id: " +
                                                 id +
                                                 "\n"
                                                 "    type: panel\n");
    const testing::ProgramResult check = testing::run_cradle({"--check", "--screens", dir});
    EXPECT_EQ(check.exit_code, 1);
    const std::string head = std::string(60, 'A') + "\xE2\x80\xA6";
    const std::string file = dir + "/scene.yaml";
    const std::vector<std::string> expected = {
        file + ":4:12: element " + head + " (1000000 bytes): 'shown' must be yes or no, not " +
            "'maybe'",
        file + ":5:10: element " + head + " (1000000 bytes): tap names component '" + head +
            "' (1000000 bytes), which does not exist",
        file + ":6:9: duplicate element id '" + head + "' (1000000 bytes) (first used at line 2)",
    };
    EXPECT_EQ(testing::split_lines(check.err), expected);
    EXPECT_LT(check.err.size(), 1000u);
}

} // namespace
} // namespace cradle
