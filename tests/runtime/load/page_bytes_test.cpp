// A page with a NUL byte or bytes that are not UTF-8 is refused where the
// first such byte is, instead of being shown with replacement marks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/load/markdown_reader.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using namespace std::string_literals;

// A broken sequence is reported at its first byte, not where it breaks off: "end " followed by E2
// 80 gives column 5 and byte 0xE2. Overlong forms, surrogates and values past U+10FFFF are
// likewise placed at their lead byte.
TEST(PageBytes, TheFirstBadByteIsReportedWithItsLineAndColumn) {
    const struct Case {
        const char* name;
        // A std::string, because some rows hold a NUL. Those rows need the s suffix: built from a
        // plain literal, the text would end before the NUL and the row would test nothing.
        std::string text;
        int line, column; // 0: the page is fine
        const char* message;
    } cases[] = {
        {"letters of every length", "# Caf\xC3\xA9\n\nWeek \xE2\x80\x93 one \xF0\x9F\x91\xB6 ok\n",
         0, 0, ""},
        {"a NUL byte", "# Title\n\nabc\0def\n"s, 3, 4, "the page holds a NUL byte"},
        {"a byte never in UTF-8", "ok\nnot \xFF ok\n", 2, 5,
         "the page holds invalid UTF-8 (byte 0xFF)"},
        {"a stray continuation byte", "\x80", 1, 1, "the page holds invalid UTF-8 (byte 0x80)"},
        {"a sequence cut short by the end", "end \xE2\x80", 1, 5,
         "the page holds invalid UTF-8 (byte 0xE2)"},
        {"a sequence cut short by a letter", "\xC3z", 1, 1,
         "the page holds invalid UTF-8 (byte 0xC3)"},
        {"an overlong slash", "a\xC0\xAF", 1, 2, "the page holds invalid UTF-8 (byte 0xC0)"},
        {"an overlong three bytes", "a\xE0\x80\xAF", 1, 2,
         "the page holds invalid UTF-8 (byte 0xE0)"},
        {"a surrogate", "a\xED\xA0\x80", 1, 2, "the page holds invalid UTF-8 (byte 0xED)"},
        {"past U+10FFFF", "a\xF4\x90\x80\x80", 1, 2, "the page holds invalid UTF-8 (byte 0xF4)"},
        // Columns count bytes, as cmark's own positions do.
        {"after wide letters", "\xC3\xA9\xC3\xA9\xFE", 1, 5,
         "the page holds invalid UTF-8 (byte 0xFE)"},
        {"only the first is told", "a\n\xFF\n\0\n"s, 2, 1,
         "the page holds invalid UTF-8 (byte 0xFF)"},
        // Plain ASCII is passed over eight bytes at a time: a bad byte at
        // each place in such a stretch, and in the few bytes after the last.
        {"a NUL that ends eight letters", "abcdefg\0"s, 1, 8, "the page holds a NUL byte"},
        {"a NUL that begins the second eight", "abcdefgh\0ijklmno"s, 1, 9,
         "the page holds a NUL byte"},
        {"a NUL in the short tail", "abcdefgh\nij\0"s, 2, 3, "the page holds a NUL byte"},
        {"a bad byte past long lines",
         std::string(100, 'x') + "\n" + std::string(37, 'y') + "\n\xC3\xA9" + std::string(20, 'z') +
             "\x80",
         3, 23, "the page holds invalid UTF-8 (byte 0x80)"},
        {"a long page of letters and accents",
         std::string(1000, 'a') + "\xC3\xA9" + std::string(9, '\n') + "\xE2\x80\x93", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichDocument doc;
        LoadErrors errors;
        const bool ok = read_markdown(c.text, "page.md", doc, errors);
        // An accepted page has no error to look at, so the row ends here, before errors[0] is
        // read.
        if (c.line == 0) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(errors.empty());
            continue;
        }
        EXPECT_FALSE(ok);
        // Exactly one error, even for the row holding both a bad byte and a later NUL. As an
        // ASSERT it leaves the whole test, so the rows after a failing one do not run.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "page.md");
        EXPECT_EQ(errors[0].position.line, c.line);
        EXPECT_EQ(errors[0].position.column, c.column);
        EXPECT_EQ(errors[0].message, c.message);
    }
}

// Runs the whole program on a folder with one damaged page: once with --check, once headless with
// a script.
TEST(PageBytes, CheckNamesThePagesOwnFileAndTheAppDoesNotStart) {
    const std::string dir = testing::make_temp_folder("page_bytes");
    testing::write_file(dir + "/scene.yaml", "elements:\n"
                                             "  - id: App\n"
                                             "    type: panel\n"
                                             "    children:\n"
                                             "      - id: Page\n"
                                             "        type: richtext\n"
                                             "        content: content/page.md\n");
    std::filesystem::create_directories(dir + "/content");
    // The s suffix keeps the NUL and the words after it in the file. "Every " fills six columns,
    // which puts the NUL at 3:7.
    testing::write_file(dir + "/content/page.md", "# Feeding\n\nEvery \0 hour\n"s);
    const testing::ProgramResult check = testing::run_cradle({"--check", "--screens", dir});
    EXPECT_EQ(check.exit_code, 1);
    // The message names the page's own file and not scene.yaml, which refers to it, and nothing
    // else may be written to the error output.
    EXPECT_EQ(check.err, dir + "/content/page.md:3:7: the page holds a NUL byte\n");

    const std::string script = dir + "/tap.script";
    // The script asks for a single frame, enough to show whether the app would start.
    testing::write_file(script, "frame\n");
    const testing::ProgramResult run =
        testing::run_cradle({"--headless", "--script", script, "--screens", dir});
    // Looser than for --check: any exit code but 0 will do, and the message may stand among other
    // output.
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.err.find("content/page.md:3:7: the page holds a NUL byte"), std::string::npos)
        << run.err;
}

} // namespace
} // namespace cradle
