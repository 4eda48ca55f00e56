// The table of words alike: how a row is read and matched in a query, and
// every broken or contradictory row reported at its line, through the
// loader and `cradle --check`, as the file's own problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "search/query_terms.h"
#include "search/words_alike.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

TEST(WordsAlike, AQueryTakesTheLongestSayingAndTheRestOfItsRow) {
    std::vector<WordsAlikeProblem> problems;
    const WordsAlike table = read_words_alike("# a comment\n\n"
                                              "caesarean, c-section, caesarean section\n"
                                              "postnatal, postpartum\n",
                                              problems);
    ASSERT_TRUE(problems.empty());
    ASSERT_EQ(table.size(), 2u);
    const std::vector<QueryTerm> terms = query_terms("Caesareans section postnatal", table);
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].text, "Caesareans section") << "two words, one saying, by their stems";
    ASSERT_EQ(terms[0].alike.size(), 2u);
    EXPECT_EQ(terms[0].alike[0][0].plain, "caesarean");
    EXPECT_EQ(terms[0].alike[1].size(), 2u); // c, section
    EXPECT_EQ(terms[1].alike.size(), 1u);
    EXPECT_EQ(terms[1].alike[0][0].plain, "postpartum");
}

TEST(WordsAlike, ABrokenOrContradictoryRowIsReportedAtItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"labour\n", 0, "a row holds two or more sayings between commas; 'labour' is alone"},
        {"labour, labor,\n", 0, "an empty saying: each saying between commas needs a word"},
        {"labour,, labor\n", 0, "an empty saying: each saying between commas needs a word"},
        {"labour, ---\n", 0, "'---' has no letters or digits"},
        {"labour, labours\n", 0, "'labours' is in this row twice (as 'labour')"},
        {"the baby, infant\n", 0,
         "'the baby' holds 'the', a word search leaves out of every query"},
        {"labour, labor\n\nnappy, diaper\nlabor, birth\n", 3,
         "'labor' is already in the row on line 1 (as 'labor'); a saying belongs to one row, "
         "so join the two"},
        {"nappy, diaper\nNappies, pad\n", 1,
         "'Nappies' is already in the row on line 1 (as 'nappy'); a saying belongs to one row, "
         "so join the two"},
        {"labour, lab\xFFor\n", 0, "the line is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<WordsAlikeProblem> problems;
        const WordsAlike table = read_words_alike(c.text, problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_EQ(problems[0].message, c.message);
    }
    // A broken row is left out, and the others are kept.
    std::vector<WordsAlikeProblem> problems;
    EXPECT_EQ(read_words_alike("labour\nnappy, diaper\n", problems).size(), 1u);
}

std::string scene_naming(const std::string& table) {
    return R"(elements:
  - id: Root
    type: panel
components:
  - id: Search
    type: Search
    element: Root
    values:
      words_alike: )" +
           table + "\n";
}

TEST(WordsAlike, TheLoaderAndCheckNameTheTablesFileAndLine) {
    const std::string dir = testing::make_temp_folder("words_alike");
    testing::write_file(dir + "/scene.yaml", scene_naming("words.txt"));
    testing::write_file(dir + "/words.txt", "# ways of saying\nlabour, labor\nnappy\n"
                                            "labor, birth\n");
    const LoadResult result = load_screens(dir, app_components());
    Lines errors;
    for (const LoadError& e : result.errors) errors.push_back(e.format());
    const std::string file = dir + "/words.txt:";
    const Lines expected = {
        file + "3:1: component Search: words_alike: a row holds two or more sayings between "
               "commas; 'nappy' is alone",
        file + "4:1: component Search: words_alike: 'labor' is already in the row on line 2 "
               "(as 'labor'); a saying belongs to one row, so join the two"};
    EXPECT_EQ(errors, expected);

    const testing::ProgramResult check = testing::run_cradle({"--check", "--screens", dir});
    EXPECT_EQ(check.exit_code, 1);
    for (const std::string& line : expected)
        EXPECT_NE((check.out + check.err).find(line), std::string::npos) << check.out << check.err;
}

TEST(WordsAlike, AMissingOrOutsideTableIsReportedWhereTheSceneNamesIt) {
    const std::string dir = testing::make_temp_folder("words_alike_missing");
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"nowhere.txt", "component Search: words_alike: the file 'nowhere.txt' "},
        {"../outside.txt", "value file path '../outside.txt' leaves the screens folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        testing::write_file(dir + "/scene.yaml", scene_naming(c.path));
        const LoadResult result = load_screens(dir, app_components());
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0].file, dir + "/scene.yaml");
        EXPECT_EQ(result.errors[0].position.line, 9);
        EXPECT_NE(result.errors[0].message.find(c.message), std::string::npos)
            << result.errors[0].message;
    }
}

} // namespace
} // namespace cradle
