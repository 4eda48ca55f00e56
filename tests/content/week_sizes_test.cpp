// The baby's size on the week pages: one table of figures the pages show
// through placeholders, in the reader's units by country (US customary in
// the US, metric elsewhere, both with no country known) or as the reader's
// Units choice says; the table's problems by file and line, also through
// `cradle --check`; and no week page typing a size of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "runtime/load/week_sizes_reader.h"
#include "runtime/scene/week_sizes.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;
namespace fs = std::filesystem;

// What a placeholder reads as now in the running app.
std::string words_of(AppHarness& app, const std::string& name) {
    const std::string* words = app.runtime().graph().placeholder_words().find(name);
    if (words != nullptr) return *words;
    // Not given yet: the words it was read with.
    for (const SizeFigure& f : app.runtime().description().size_figures)
        if (f.name == name) return figure_words(f, FigureUnits::both);
    ADD_FAILURE() << "no figure " << name;
    return {};
}

std::unique_ptr<AppHarness> started(const char* country) {
    auto app = AppHarness::shipped();
    app->start();
    if (*country != '\0') app->runtime().region().set_country(country);
    app->frame();
    return app;
}

TEST(WeekSizes, EachWeeksFiguresReadInTheCountrysUnits) {
    struct Case {
        const char* figure;
        const char* us;
        const char* gb;
        const char* none;
    };
    // clang-format off
    const Case cases[] = {
        {"size-3-across", "less than \u00bc inch", "about 0.1 to 0.2 mm",
         "about 0.1 to 0.2 mm (less than \u00bc inch)"},
        {"size-5-crown-rump", "less than \u00bc inch", "about 2 to 3 mm",
         "about 2 to 3 mm (less than \u00bc inch)"},
        {"size-7-crown-rump", "about \u00bd inch", "about 1 cm", "about 1 cm (\u00bd inch)"},
        {"size-8-weight", "less than an ounce", "about 1 gram", "about 1 gram (less than an ounce)"},
        {"size-13-growth", "about \u00be inch", "about 2 cm", "about 2 cm (\u00be inch)"},
        {"size-15-crown-rump", "about 4 inches", "about 10 cm", "about 10 cm (4 inches)"},
        {"size-15-weight", "about 2 ounces", "about 70 grams", "about 70 grams (2 ounces)"},
        {"size-20-crown-rump", "about 6\u00bd inches", "about 16.4 cm",
         "about 16.4 cm (6\u00bd inches)"},
        {"size-20-crown-heel", "about 10 inches", "about 25 cm", "about 25 cm (10 inches)"},
        {"size-20-weight", "about 11 ounces", "about 300 grams", "about 300 grams (11 ounces)"},
        {"size-24-crown-heel", "about 12 inches", "about 31 cm", "about 31 cm (12 inches)"},
        {"size-24-weight", "about 1 pound 5 ounces", "about 600 grams",
         "about 600 grams (1 pound 5 ounces)"},
        {"size-28-weight", "about 2 pounds 3 ounces", "about 1 kg", "about 1 kg (2 pounds 3 ounces)"},
        {"size-33-gain", "about 7 ounces", "about 200 grams", "about 200 grams (7 ounces)"},
        {"size-39-crown-heel", "about 20 inches", "about 50.7 cm", "about 50.7 cm (20 inches)"},
        {"size-39-weight", "about 7 pounds 4 ounces", "about 3.3 kg",
         "about 3.3 kg (7 pounds 4 ounces)"},
    };
    // clang-format on
    auto us = started("US");
    auto gb = started("GB");
    auto none = started("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(words_of(*us, c.figure), c.us);
        EXPECT_EQ(words_of(*gb, c.figure), c.gb);
        EXPECT_EQ(words_of(*none, c.figure), c.none);
    }
    // Metric in any country but the US.
    auto ie = started("IE");
    EXPECT_EQ(words_of(*ie, "size-20-weight"), "about 300 grams");
    auto other = started("other");
    EXPECT_EQ(words_of(*other, "size-20-weight"), "about 300 grams");
}

// Edges of the rounding, on figures of their own.
TEST(WeekSizes, TheUSWordsRoundAsAReaderWouldSayThem) {
    const auto length = [](double low, double high) {
        SizeFigure f;
        f.kind = SizeFigure::Kind::length;
        f.low = low;
        f.high = high;
        f.unit = "cm";
        return figure_words(f, FigureUnits::us);
    };
    const auto weight = [](double grams) {
        SizeFigure f;
        f.kind = SizeFigure::Kind::weight;
        f.low = f.high = grams;
        f.unit = "g";
        return figure_words(f, FigureUnits::us);
    };
    EXPECT_EQ(length(2.54, 2.54), "about 1 inch");
    EXPECT_EQ(length(3.9, 3.9), "about 1\u00bd inches");
    EXPECT_EQ(length(0.3, 0.3), "less than \u00bc inch");
    EXPECT_EQ(length(2, 3), "about \u00be to 1 inch");
    EXPECT_EQ(length(40, 40), "about 16 inches");
    EXPECT_EQ(weight(28), "less than an ounce");
    EXPECT_EQ(weight(29), "about 1 ounce");
    EXPECT_EQ(weight(450), "about 1 pound");
    EXPECT_EQ(weight(470), "about 1 pound 1 ounce");
}

TEST(WeekSizes, APageReadsItsFiguresInItsSentences) {
    auto app = started("US");
    app->tap("Topic_WeekByWeek");
    app->frame();
    app->tap("Week20_Select");
    app->frame();
    const SemanticsTree tree = app->semantics();
    bool found = false;
    for (const SemanticNode& n : tree.nodes) {
        if (!n.name.starts_with("Your baby is")) continue;
        found = true;
        const std::string sentence =
            "Your baby is about 6\u00bd inches long from crown to rump (the top of the head "
            "to the bottom), about 10 inches from crown to heel (the top of the head to "
            "the feet), and weighs about 11 ounces.";
        EXPECT_EQ(n.name.substr(0, sentence.size()), sentence);
    }
    EXPECT_TRUE(found);
}

TEST(WeekSizes, TheUnitsChoiceStandsOverTheCountryAndIsKept) {
    struct Case {
        const char* country;
        const char* option;
        const char* kept; // what the device keeps; empty for nothing
        const char* weight;
    };
    const Case cases[] = {
        {"GB", "UnitsUs", "us", "about 11 ounces"},
        {"US", "UnitsMetric", "metric", "about 300 grams"},
        {"", "UnitsMetric", "metric", "about 300 grams"},
        {"US", "UnitsByCountry", "", "about 11 ounces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.option);
        auto app = started(c.country);
        // The choice sits in the reading settings, a layer the side menu opens.
        app->tap("SideMenuButtonTwo");
        app->frame();
        app->tap("SourcesReadingButton");
        app->frame();
        if (std::string(c.option) == "UnitsByCountry") {
            app->tap("UnitsMetric");
            app->frame();
        }
        app->tap(c.option);
        app->frame();
        EXPECT_EQ(words_of(*app, "size-20-weight"), c.weight);
        EXPECT_EQ(app->runtime().kept().get("units").value_or(""), c.kept);
        // Its option is the one drawn chosen.
        const SemanticsTree tree = app->semantics();
        for (const char* name : {"By country", "Metric", "US"}) {
            const int at = tree.find_named(name);
            ASSERT_GE(at, 0) << name;
            const bool chosen =
                (std::string(c.option) == "UnitsUs" && name == std::string("US")) ||
                (std::string(c.option) == "UnitsMetric" && name == std::string("Metric")) ||
                (std::string(c.option) == "UnitsByCountry" && name == std::string("By country"));
            EXPECT_EQ(tree.nodes[at].checked, chosen) << name;
        }
    }
    // The next run starts with what was kept, whatever the country.
    auto app = AppHarness::shipped();
    app->runtime().kept().set("units", "us");
    app->start();
    app->runtime().region().set_country("GB");
    app->frame();
    EXPECT_EQ(words_of(*app, "size-20-weight"), "about 11 ounces");
    // A kept value that names no option is passed over.
    auto odd = AppHarness::shipped();
    odd->runtime().kept().set("units", "imperial");
    odd->start();
    odd->runtime().region().set_country("GB");
    odd->frame();
    EXPECT_EQ(words_of(*odd, "size-20-weight"), "about 300 grams");
}

TEST(WeekSizesTable, EachProblemIsReportedAtItsLine) {
    // A well-formed table to break one line of.
    std::string good;
    for (int w = 1; w <= last_size_week; ++w)
        good += "- week: " + std::to_string(w) + "\n  weight: " + std::to_string(w) + " g\n";
    const auto with = [&](int week, const std::string& row) {
        const std::string from = "- week: " + std::to_string(week) + "\n";
        const std::size_t at = good.find(from);
        const std::size_t end = good.find("- week:", at + 1);
        return good.substr(0, at) + row + good.substr(end == std::string::npos ? good.size() : end);
    };
    struct Case {
        const char* what;
        std::string text;
        std::string error; // the first, as --check prints it
    };
    const Case cases[] = {
        {"a week left out", with(4, ""), "sizes.yaml:7:3: week 4 has no row before week 5"},
        {"the last weeks left out", good.substr(0, good.find("- week: 38")),
         "sizes.yaml:73:3: weeks 38 to 39 have no rows at the end"},
        {"a week twice", with(4, "- week: 3\n  weight: 3 g\n"), "sizes.yaml:7:3: week 3 has a row"},
        {"a bad number", with(4, "- week: 4\n  weight: 4,5 g\n"),
         "sizes.yaml:8:11: '4,5 g' is not a weight"},
        {"a length without its unit", with(4, "- week: 4\n  crown_to_rump: 1.6\n"),
         "sizes.yaml:8:18: '1.6' is not a length"},
        {"a weight in pounds", with(4, "- week: 4\n  weight: 2 lb\n"),
         "sizes.yaml:8:11: '2 lb' is not a weight"},
        {"a range that goes down", with(4, "- week: 4\n  across: 3 to 2 mm\n"),
         "sizes.yaml:8:11: '3 to 2 mm': a figure is more than 0, and a range goes up"},
        {"an unknown measure", with(4, "- week: 4\n  height: 3 cm\n"),
         "sizes.yaml:8:3: unknown figure 'height'"},
        {"a week past the last", good + "- week: 40\n", "sizes.yaml:79:9: '40' is not a week"},
        {"not a list", "week: 1\n", "sizes.yaml:1:1: the table is a list of weeks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadErrors errors;
        read_week_sizes(c.text, "sizes.yaml", errors);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().format().substr(0, c.error.size()), c.error);
    }
    LoadErrors none;
    EXPECT_EQ(read_week_sizes(good, "sizes.yaml", none).size(), 39u);
    EXPECT_TRUE(none.empty());
}

// The shipped table cut short at every byte, as a failed copy would leave
// it: read without a crash, and either whole or with a problem said.
TEST(WeekSizesTable, ATableCutShortAnywhereIsAProblemNotACrash) {
    const std::string table =
        testing::read_file((testing::shipped_screens() / "content/weeks/sizes.yaml").string());
    LoadErrors whole_errors;
    const std::size_t whole = read_week_sizes(table, "sizes.yaml", whole_errors).size();
    ASSERT_TRUE(whole_errors.empty());
    // Short of its last line's end: the whole table still.
    const std::size_t text_end = table.find_last_not_of('\n') + 1;
    for (std::size_t n = 0; n < text_end; ++n) {
        LoadErrors errors;
        const std::size_t read = read_week_sizes(table.substr(0, n), "sizes.yaml", errors).size();
        // Every cut loses a figure or leaves one that says it is not one.
        if (read == whole && errors.empty()) ADD_FAILURE() << "cut at " << n << " read whole";
    }
}

// A copy of the shipped screens with one file changed, checked as an editor
// checks them.
testing::ProgramResult check_with(const std::string& file, const std::string& from,
                                  const std::string& to) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sizes_check";
    fs::remove_all(dir);
    fs::copy(testing::shipped_screens(), dir, fs::copy_options::recursive);
    std::string text = testing::read_file((dir / file).string());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    return testing::run_cradle({"--check", "--screens", dir.string()});
}

TEST(WeekSizesTable, CheckReportsTheTableAndThePlaceholdersByFileAndLine) {
    // The row for week 20 loses its weight's unit.
    const std::string table =
        testing::read_file((testing::shipped_screens() / "content/weeks/sizes.yaml").string());
    const std::size_t row = table.find("  weight: 300 g");
    ASSERT_NE(row, std::string::npos);
    const int line = 1 + static_cast<int>(std::count(table.begin(), table.begin() + row, '\n'));
    const testing::ProgramResult bad =
        check_with("content/weeks/sizes.yaml", "weight: 300 g", "weight: 300");
    EXPECT_EQ(bad.exit_code, 1);
    const std::string where = "content/weeks/sizes.yaml:" + std::to_string(line) + ":11: '300'";
    EXPECT_NE((bad.out + bad.err).find(where), std::string::npos) << bad.out << bad.err;
    // ...and the page that shows it then names a figure no row gives.
    EXPECT_NE((bad.out + bad.err).find("week-20.md:5:"), std::string::npos) << bad.out << bad.err;
    EXPECT_NE((bad.out + bad.err).find("no row of"), std::string::npos) << bad.out << bad.err;

    // A page that names a week the table does not have.
    const testing::ProgramResult stray =
        check_with("content/weeks/week-12.md", "{{size-12-weight}}", "{{size-41-weight}}");
    EXPECT_EQ(stray.exit_code, 1);
    EXPECT_NE((stray.out + stray.err).find("week-12.md:5:"), std::string::npos) << stray.out;
    EXPECT_NE((stray.out + stray.err).find("'size-41-weight'"), std::string::npos) << stray.out;
}

TEST(WeekSizes, NoWeekPageTypesASizeOfItsOwnAndEachShowsItsOwnWeek) {
    auto app = AppHarness::shipped();
    const std::vector<SizeFigure>& figures = app->runtime().description().size_figures;
    // A number with a unit of length or weight, metric or US.
    static const std::regex typed(
        R"(\d\s*(mm|cm|g|grams?|kg|kilos?|kilograms?|inch|inches|pounds?|lbs?|ounces?|oz)\b)",
        std::regex::icase);
    static const std::regex placeholder(R"(\{\{size-(\d+)-([a-z-]+)\}\})");
    int shown = 0;
    for (int week = 1; week <= 39; ++week) {
        char file[40];
        std::snprintf(file, sizeof file, "content/weeks/week-%02d.md", week);
        SCOPED_TRACE(file);
        const std::string text = testing::read_file((testing::shipped_screens() / file).string());
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, typed)) << "types " << m.str();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it) {
            EXPECT_EQ(std::stoi((*it)[1].str()), week) << it->str() << " is another week's";
            ++shown;
        }
    }
    // Every figure of the table is on its page, once.
    EXPECT_EQ(shown, static_cast<int>(figures.size()));
}

} // namespace
} // namespace cradle
