// `cradle --semantics` prints the screen as a screen reader is told it, after
// the script; a script's `activate` acts as a screen reader does, and says
// so where nothing of that name is told.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::run_cradle;

std::string script(const std::string& name, const std::string& text) {
    const std::string path = testing::make_temp_folder("semantics-program") + "/" + name;
    testing::write_file(path, text);
    return path;
}

TEST(SemanticsProgram, PrintsTheTreeANodeALineIndentedByLevel) {
    const testing::ProgramResult home = run_cradle({"--semantics"});
    ASSERT_EQ(home.exit_code, 0) << home.err;
    EXPECT_EQ(home.out.substr(0, home.out.find('\n')), "screen \"Cradle\" @0,0,360,720");
    EXPECT_NE(home.out.find("\n    heading \"Cradle\" level 1 @"), std::string::npos) << home.out;
    EXPECT_NE(home.out.find("\n    button \"Antenatal care\" [activate,focus] @"),
              std::string::npos)
        << home.out;
    EXPECT_EQ(home.err, "");
}

TEST(SemanticsProgram, ActivateByNameOpensThePageAsATapWould) {
    const std::string opened =
        script("open.script", "ads fill no\nframe\nactivate Antenatal care\nframe\n");
    const testing::ProgramResult tree = run_cradle({"--semantics", "--script", opened});
    ASSERT_EQ(tree.exit_code, 0) << tree.err;
    EXPECT_NE(tree.out.find("heading \"Antenatal care\" level 1"), std::string::npos) << tree.out;
    EXPECT_NE(tree.out.find("heading \"Get help at once\" level 2"), std::string::npos);
    EXPECT_NE(tree.out.find("listitem \""), std::string::npos);

    const testing::ProgramResult trace = run_cradle({"--headless", "--script", opened});
    ASSERT_EQ(trace.exit_code, 0) << trace.err;
    EXPECT_NE(trace.out.find("\nop Main.Parental_Care_Buttn\n"), std::string::npos) << trace.out;
}

TEST(SemanticsProgram, ANameNothingIsToldByIsNotedAndTheRunGoesOn) {
    const std::string missing = script(
        "missing.script", "ads fill no\nframe\nactivate No such thing\nactivate Childbirth\n");
    const testing::ProgramResult trace = run_cradle({"--headless", "--script", missing});
    ASSERT_EQ(trace.exit_code, 0) << trace.err;
    EXPECT_NE(trace.out.find("\nnote activate-ignored No such thing\n"), std::string::npos)
        << trace.out;
    EXPECT_NE(trace.out.find("\nop Main.ChildBirth_Button\n"), std::string::npos) << trace.out;
}

TEST(SemanticsProgram, ActivateNeedsANameAndALaidOutScreen) {
    const testing::ProgramResult bare =
        run_cradle({"--headless", "--script", script("bare.script", "activate\n")});
    EXPECT_EQ(bare.exit_code, 1);
    EXPECT_NE(bare.err.find("bare.script:1:1: usage: activate ELEMENT|NAME"), std::string::npos)
        << bare.err;
}

} // namespace
} // namespace cradle
