/*
 * Runs read_markdown on short Markdown texts and compares the blocks or the errors it produces
 * with tables written as plain strings. For pages that are accepted, describe turns each block
 * into one line, so a row shows kind, depth, number, position and styled spans together. Pages
 * that are refused must return false, and their formatted errors are compared in order. Further
 * tests pass the optional arguments: a pair of limits for bytes and nesting depth, then the known
 * placeholders. Every case starts with a new document and a new error list, so nothing carries
 * over from the row before.
 */
#include "runtime/load/markdown_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cradle {
namespace {

// One block as a line: kind and its numbers, position, then the spans, each
// with its styles (b bold, i italic, c code, l link) before a colon.
std::string describe(const RichBlock& block) {
    std::string out;
    if (block.quote_depth > 0) out += "q" + std::to_string(block.quote_depth) + " ";
    // There is no default branch, so a compiler that checks switches over enums can point here
    // when a kind is added. Without a branch of its own, a new kind would print only its position
    // and spans.
    switch (block.kind) {
    case RichBlock::Kind::heading: out += "h" + std::to_string(block.level); break;
    case RichBlock::Kind::paragraph: out += "p"; break;
    case RichBlock::Kind::bullet_item: out += "bullet d" + std::to_string(block.list_depth); break;
    case RichBlock::Kind::numbered_item:
        out += "num d" + std::to_string(block.list_depth) + " n" + std::to_string(block.number);
        break;
    case RichBlock::Kind::rule: out += "rule"; break;
    }
    // A further paragraph of a list item repeats the item's kind, depth and number. This mark is
    // what tells it from a new item with the same number.
    if (block.continues_item) out += " +";
    // For a list item this is where its text begins, after the marker: "- one" gives 1:3. A
    // heading is placed at its first #, so "# One" gives 1:1.
    out += " @" + std::to_string(block.position.line) + ":" + std::to_string(block.position.column);
    for (const TextSpan& span : block.spans) {
        // The letters are added in a fixed order, so a bold link is "bl" and bold italic is "bi";
        // a row that writes them the other way round cannot match.
        std::string styles;
        if (span.bold) styles += 'b';
        if (span.italic) styles += 'i';
        if (span.code) styles += 'c';
        if (span.link) styles += 'l';
        // A span without styles has no colon. The text goes in unescaped, so a hard line break
        // shows up as a real newline between the brackets.
        out += " [" + (styles.empty() ? "" : styles + ":") + span.text + "]";
    }
    return out;
}

// Used here only to explain a failed expectation; the tests compare the errors as vectors or one
// by one.
std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

// Covers the accepted constructs. A soft break becomes a space, while two spaces at the end of a
// line keep the newline. Numbers count on from the first one written, and an outer list resumes
// after an inner one: "1. first", two inner bullets and "2. second" give n1, d2, d2, n2. A
// paragraph between two lists ends the first, so the second starts again from its own number.
TEST(MarkdownReaderTest, BlocksAndSpans) {
    struct Case {
        const char* name;
        const char* markdown;
        std::vector<std::string> blocks;
    };
    const Case cases[] = {
        {"headings keep their level",
         "# One\n\n### Three\n\nSetext\n------\n",
         {"h1 @1:1 [One]", "h3 @3:1 [Three]", "h2 @5:1 [Setext]"}},
        {"paragraphs, soft and hard breaks",
         "First line\nsame paragraph.\n\nSecond  \nline.\n",
         {"p @1:1 [First line same paragraph.]", "p @4:1 [Second\nline.]"}},
        {"bold, italic and both",
         "Plain **bold** and *it* and ***both*** end.\n",
         {"p @1:1 [Plain ] [b:bold] [ and ] [i:it] [ and ] [bi:both] [ end.]"}},
        {"styles inside a heading", "## A *calm* start\n", {"h2 @1:1 [A ] [i:calm] [ start]"}},
        {"code span and code block",
         "Use `frame`.\n\n    indented code\n",
         {"p @1:1 [Use ] [c:frame] [.]", "p @3:5 [c:indented code]"}},
        {"a link keeps its text only",
         "See [the **guide**](https://example.org) now.\n",
         {"p @1:1 [See ] [l:the ] [bl:guide] [ now.]"}},
        {"an autolink is a link too",
         "Mail <care@example.org>.\n",
         {"p @1:1 [Mail ] [l:care@example.org] [.]"}},
        {"bullet list", "- one\n- two\n", {"bullet d1 @1:3 [one]", "bullet d1 @2:3 [two]"}},
        {"numbered list keeps its start",
         "3. three\n4. four\n5. five\n",
         {"num d1 n3 @1:4 [three]", "num d1 n4 @2:4 [four]", "num d1 n5 @3:4 [five]"}},
        {"nested lists carry depth and resume numbering",
         "1. first\n   - inner a\n   - inner b\n2. second\n",
         {"num d1 n1 @1:4 [first]", "bullet d2 @2:6 [inner a]", "bullet d2 @3:6 [inner b]",
          "num d1 n2 @4:4 [second]"}},
        {"three levels",
         "- a\n  - b\n    1. c\n",
         {"bullet d1 @1:3 [a]", "bullet d2 @2:5 [b]", "num d3 n1 @3:8 [c]"}},
        {"a later paragraph continues its item",
         "1. first\n\n   more of it\n2. second\n",
         {"num d1 n1 @1:4 [first]", "num d1 n1 + @3:4 [more of it]", "num d1 n2 @4:4 [second]"}},
        {"an item goes on after its nested list",
         "- outer\n  - inner\n\n  outer again\n- next\n",
         {"bullet d1 @1:3 [outer]", "bullet d2 @2:5 [inner]", "bullet d1 + @4:3 [outer again]",
          "bullet d1 @5:3 [next]"}},
        {"two lists number apart",
         "1. a\n2. b\n\ntext\n\n1. c\n",
         {"num d1 n1 @1:4 [a]", "num d1 n2 @2:4 [b]", "p @4:1 [text]", "num d1 n1 @6:4 [c]"}},
        {"block quotes and their depth",
         "> said\n>\n> > said back\n\nafter\n",
         {"q1 p @1:3 [said]", "q2 p @3:5 [said back]", "p @5:1 [after]"}},
        {"a heading and a list inside a quote",
         "> # Note\n> - point\n",
         {"q1 h1 @1:3 [Note]", "q1 bullet d1 @2:5 [point]"}},
        {"a rule between paragraphs",
         "above\n\n---\n\nbelow\n",
         {"p @1:1 [above]", "rule @3:1", "p @5:1 [below]"}},
        {"empty input", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichDocument doc;
        LoadErrors errors;
        // The return value and the error list are two separate signals, and a page that is
        // accepted has to agree in both.
        EXPECT_TRUE(read_markdown(c.markdown, "page.md", doc, errors)) << all_errors(errors);
        EXPECT_TRUE(errors.empty()) << all_errors(errors);
        EXPECT_EQ(doc.file, "page.md");
        std::vector<std::string> got;
        for (const RichBlock& block : doc.blocks) got.push_back(describe(block));
        // Whole lists are compared, so a missing, extra or misplaced block fails as well as a
        // wrong one.
        EXPECT_EQ(got, c.blocks);
    }
}

TEST(MarkdownReaderTest, ConstructsThatCannotBeShownAreErrorsAtTheirPosition) {
    struct Case {
        const char* name;
        const char* markdown;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"an html block",
         "Text.\n\n<div>\nboxed\n</div>\n",
         {"page.md:3:1: raw HTML cannot be shown in content; use Markdown instead"}},
        {"an inline tag",
         "Line<br>break.\n",
         {"page.md:1:5: raw HTML cannot be shown in content; use Markdown instead"}},
        {"an image in a list",
         "- item\n- ![x](x.png)\n",
         {"page.md:2:3: images cannot be placed inside content text"}},
        {"every one is reported",
         "![a](a.png)\n\n<p>x</p>\n\nok <i>\n",
         {"page.md:1:1: images cannot be placed inside content text",
          "page.md:3:1: raw HTML cannot be shown in content; use Markdown instead",
          "page.md:5:4: raw HTML cannot be shown in content; use Markdown instead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichDocument doc;
        LoadErrors errors;
        EXPECT_FALSE(read_markdown(c.markdown, "page.md", doc, errors));
        std::vector<std::string> got;
        for (const LoadError& e : errors) got.push_back(e.format());
        // The order counts too: errors are expected from the top of the page to the bottom.
        EXPECT_EQ(got, c.errors);
    }
}

// A placeholder becomes a span of its own, in the look of the text around
// it, holding its words and its name ({name} below); braces that name no
// placeholder are text.
TEST(MarkdownReaderTest, APlaceholderIsASpanThatStandsForItsName) {
    // The two names differ only in the case of the first letter and carry different words, so a
    // lookup that ignored case would give the wrong words in some rows.
    const std::vector<Placeholder> known = {{"call-now", "call 999 now"},
                                            {"Call-now", "Call 999 now"}};
    // Adds the names after the whole block and not beside their spans, so a sentence using one
    // placeholder twice ends in "{call-now} {call-now}". Spans of ordinary text have an empty fill
    // and add nothing.
    auto with_names = [](const RichBlock& block) {
        std::string out = describe(block);
        for (const TextSpan& span : block.spans)
            if (!span.fill.empty()) out += " {" + span.fill + "}";
        return out;
    };
    struct Case {
        const char* name;
        const char* markdown;
        std::vector<std::string> blocks;
    };
    // Surrounding styles carry over: bold around "{{Call-now}} if:" gives two bold spans, one for
    // the placeholder and one for the rest. Spaces inside the braces, an empty name or an
    // underscore make it ordinary text without an error, and so does a code span.
    const Case cases[] = {
        {"in a sentence",
         "If so, {{call-now}}.\n",
         {"p @1:1 [If so, ] [call 999 now] [.] {call-now}"}},
        {"in bold, in a list",
         "- **{{Call-now}} if:**\n",
         {"bullet d1 @1:3 [b:Call 999 now] [b: if:] {Call-now}"}},
        {"two in one span",
         "{{call-now}} or {{call-now}}\n",
         {"p @1:1 [call 999 now] [ or ] [call 999 now] {call-now} {call-now}"}},
        {"a heading", "# {{Call-now}}\n", {"h1 @1:1 [Call 999 now] {Call-now}"}},
        {"not a name: as written",
         "{{ call-now }} and {{}} and {{a_b}}\n",
         {"p @1:1 [{{ call-now }} and {{}} and {{a_b}}]"}},
        {"unclosed: as written", "{{call-now\n", {"p @1:1 [{{call-now]"}},
        {"in code: as written", "`{{call-now}}`\n", {"p @1:1 [c:{{call-now}}]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichDocument doc;
        LoadErrors errors;
        // The empty braces keep the default limits, which have to be given in order to reach the
        // placeholder argument after them.
        EXPECT_TRUE(read_markdown(c.markdown, "page.md", doc, errors, {}, known))
            << all_errors(errors);
        std::vector<std::string> got;
        for (const RichBlock& block : doc.blocks) got.push_back(with_names(block));
        EXPECT_EQ(got, c.blocks);
        // What search and the tests read: the words, never the braces.
        if (std::string(c.name).find("as written") == std::string::npos) {
            // The row's name decides whether this runs: a new row whose braces stay in the text
            // needs "as written" in its name.
            EXPECT_EQ(doc.plain_text().find("{{"), std::string::npos);
        }
    }
}

TEST(MarkdownReaderTest, AnUnknownPlaceholderIsAnErrorWhereItStands) {
    const std::vector<Placeholder> known = {{"call-now", "call 999 now"}};
    struct Case {
        const char* markdown;
        // Each row carries its own list, so the last one can offer no placeholders and have a name
        // refused that the other rows know.
        std::vector<Placeholder> known;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"Para.\n\n- a\n- then {{call-later}}\n",
         known,
         {"page.md:4:8: no placeholder is called 'call-later'; the known ones are 'call-now'"}},
        {"A line\nand {{Call-now}} on the next\n",
         known,
         {"page.md:2:5: no placeholder is called 'Call-now'; the known ones are 'call-now'"}},
        {"{{call-now}}\n",
         {},
         {"page.md:1:1: no placeholder is called 'call-now'; this page may hold none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markdown);
        RichDocument doc;
        LoadErrors errors;
        EXPECT_FALSE(read_markdown(c.markdown, "page.md", doc, errors, {}, c.known));
        std::vector<std::string> got;
        for (const LoadError& e : errors) got.push_back(e.format());
        EXPECT_EQ(got, c.errors);
    }
}

TEST(MarkdownReaderTest, LimitsGiveOneErrorNotACrash) {
    {
        SCOPED_TRACE("too large");
        RichDocument doc;
        LoadErrors errors;
        // The limits are given as bytes, then depth. The text is 14 bytes long, over the 8
        // allowed, and the error is placed at the start of the file.
        EXPECT_FALSE(read_markdown("# A long page\n", "page.md", doc, errors, {8, 32}));
        // Stops the test unless there is exactly one error, as reading errors[0] from an empty
        // list would be undefined.
        ASSERT_EQ(errors.size(), 1u) << all_errors(errors);
        EXPECT_EQ(errors[0].format(), "page.md:1:1: the file is larger than 8 bytes");
    }
    {
        SCOPED_TRACE("quotes nested too deep");
        RichDocument doc;
        LoadErrors errors;
        EXPECT_FALSE(read_markdown(std::string(40, '>') + " deep\n", "page.md", doc, errors));
        ASSERT_EQ(errors.size(), 1u) << all_errors(errors);
        // Each > opens one level, so the 33rd is the first past the default of 32, and its column
        // is reported. The seven after it add no errors of their own.
        EXPECT_EQ(errors[0].format(), "page.md:1:33: content nested deeper than 32 levels");
    }
    {
        SCOPED_TRACE("quotes exactly at the limit");
        RichDocument doc;
        LoadErrors errors;
        // The paragraph inside the quotes does not count as a level; otherwise 32 quotes would
        // already be one too many.
        EXPECT_TRUE(read_markdown(std::string(32, '>') + " deep\n", "page.md", doc, errors))
            << all_errors(errors);
        ASSERT_EQ(doc.blocks.size(), 1u);
        EXPECT_EQ(doc.blocks[0].quote_depth, 32);
    }
    {
        SCOPED_TRACE("lists nested too deep");
        // A list and its item are a level each.
        std::string text;
        // Each line is indented two spaces more than the last, which puts its list inside the item
        // above. With two levels for each line, four lines use up the limit of 8. The fifth, after
        // 8 spaces, goes past it at 5:9.
        for (int i = 0; i < 20; ++i) text += std::string(2 * i, ' ') + "- x\n";
        RichDocument doc;
        LoadErrors errors;
        // The text is 460 bytes long, so the limit of 1024 bytes stays out of the way and only the
        // depth can fail.
        EXPECT_FALSE(read_markdown(text, "page.md", doc, errors, {1024, 8}));
        ASSERT_EQ(errors.size(), 1u) << all_errors(errors);
        EXPECT_EQ(errors[0].format(), "page.md:5:9: content nested deeper than 8 levels");
    }
}

} // namespace
} // namespace cradle
