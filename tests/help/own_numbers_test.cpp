// "Your numbers": the reader's midwife and GP on the help screen, typed into
// their entry, kept on the device only when asked, dialled where calls can
// be placed, refused when they are not numbers, and forgotten.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/own_numbers.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::AppHarness;
using Lines = std::vector<std::string>;

class FakePhone final : public Phone {
public:
    bool can_dial() override { return true; }
    void dial(std::string_view number) override { dialled.emplace_back(number); }
    std::vector<std::string> dialled;
};

struct Help {
    std::unique_ptr<AppHarness> app = AppHarness::shipped();
    std::string kept;

    explicit Help(const std::string& folder) : kept(folder + "/kept.txt") {
        app->runtime().keep_values_in(kept);
        app->start();
        app->tap("HomeHelpButton");
    }
    void type(const char* field, const std::string& text) {
        app->tap(field);
        app->runtime().edit(app->runtime().graph().find(field), text);
    }
    std::string file() {
        return std::filesystem::exists(kept) ? testing::read_file(kept) : std::string();
    }
};

TEST(OwnNumbers, SavedForThisRunOnlyUnlessRememberIsOn) {
    const std::string folder = testing::make_temp_folder("own_numbers_run");
    {
        Help h(folder);
        EXPECT_EQ(h.app->words("HelpOwnAdd"), "");
        EXPECT_FALSE(h.app->active("HelpOwnMidwifeLine"));
        h.app->tap("HelpOwnAdd");
        EXPECT_TRUE(h.app->active("NumbersLayer"));
        h.type("NumbersMidwifeName", "Jane Hill");
        h.type("NumbersMidwifeNumber", "01632 960 123");
        h.app->tap("NumbersSave");
        EXPECT_FALSE(h.app->active("NumbersLayer"));
        EXPECT_TRUE(h.app->active("HelpOwnMidwifeLine"));
        EXPECT_EQ(h.app->words("HelpOwnMidwifeLine"),
                  "Midwife or maternity unit: Jane Hill, 01632 960 123");
        EXPECT_FALSE(h.app->active("HelpOwnGpLine"));
        EXPECT_EQ(h.app->words("HelpOwnAdd"), "Change your numbers");
        EXPECT_EQ(h.file().find("midwife"), std::string::npos) << "kept without being asked";
    }
    // The next start knows nothing of them.
    Help next(folder);
    EXPECT_FALSE(next.app->active("HelpOwnMidwifeLine"));
}

TEST(OwnNumbers, RememberedTheyAreThereAtTheNextStartAndForgetErasesThem) {
    const std::string folder = testing::make_temp_folder("own_numbers_kept");
    {
        Help h(folder);
        h.app->tap("HelpOwnAdd");
        h.type("NumbersGpNumber", "+44 (0)20 7946 0000");
        h.app->tap("NumbersRemember");
        EXPECT_TRUE(h.app->active("NumbersRememberNote"));
        h.app->tap("NumbersSave");
        EXPECT_NE(h.file().find("gp-number +44 (0)20 7946 0000"), std::string::npos) << h.file();
        EXPECT_EQ(h.app->words("HelpOwnGpLine"), "GP or health visitor: +44 (0)20 7946 0000");
    }
    Help again(folder);
    EXPECT_TRUE(again.app->active("HelpOwnGpLine"));
    // Opening the entry shows what is kept, with Remember on.
    again.app->tap("HelpOwnAdd");
    EXPECT_EQ(again.app->words("NumbersGpNumber"), "+44 (0)20 7946 0000");
    EXPECT_TRUE(again.app->active("NumbersRememberNote"));
    again.app->tap("NumbersForget");
    EXPECT_FALSE(again.app->active("HelpOwnGpLine"));
    EXPECT_FALSE(again.app->active("NumbersLayer"));
    EXPECT_EQ(again.file().find("gp-"), std::string::npos) << again.file();
    Help after(folder);
    EXPECT_FALSE(after.app->active("HelpOwnGpLine"));
}

TEST(OwnNumbers, ACallControlDialsTheNumberWhereTheDeviceCanPlaceCalls) {
    const std::string folder = testing::make_temp_folder("own_numbers_dial");
    Help h(folder);
    h.app->tap("HelpOwnAdd");
    h.type("NumbersMidwifeNumber", "01632-960.123");
    h.app->tap("NumbersSave");
    // No phone: the number is in words only.
    EXPECT_FALSE(h.app->active("HelpOwnMidwifeDial"));
    EXPECT_TRUE(h.app->active("HelpOwnMidwifeLine"));
    h.app->tap("HelpClose");
    FakePhone phone;
    h.app->runtime().use_phone(&phone);
    h.app->tap("HomeHelpButton");
    ASSERT_TRUE(h.app->active("HelpOwnMidwifeDial"));
    EXPECT_EQ(h.app->words("HelpOwnMidwifeDial"), "Call your midwife, 01632-960.123");
    const Lines trace = h.app->tap("HelpOwnMidwifeDial");
    EXPECT_EQ(phone.dialled, Lines{"01632960123"});
    EXPECT_EQ(testing::lines_starting(trace, "dial "), Lines{"dial 01632960123"});
    // It comes right after the emergency number's control.
    const SceneGraph& graph = h.app->runtime().graph();
    EXPECT_LT(graph.find("HelpDialsOther").index, graph.find("HelpOwnMidwifeDial").index);
    h.app->runtime().use_phone(nullptr);
}

TEST(OwnNumbers, WhatIsNotANumberIsRefusedAndNothingIsSaved) {
    const std::string folder = testing::make_temp_folder("own_numbers_bad");
    Help h(folder);
    h.app->tap("HelpOwnAdd");
    h.type("NumbersMidwifeName", "Ward 4");
    h.type("NumbersMidwifeNumber", "0163 CALL ME");
    h.app->tap("NumbersRemember");
    h.app->tap("NumbersSave");
    EXPECT_TRUE(h.app->active("NumbersProblem"));
    EXPECT_TRUE(h.app->active("NumbersLayer")) << "the entry stays for the number to be mended";
    EXPECT_FALSE(h.app->active("HelpOwnMidwifeLine"));
    EXPECT_EQ(h.file().find("midwife"), std::string::npos);
    // Mended, it is taken; Cancel after another change keeps what was saved.
    h.type("NumbersMidwifeNumber", "01632 960 123");
    h.app->tap("NumbersSave");
    EXPECT_FALSE(h.app->active("NumbersProblem"));
    EXPECT_EQ(h.app->words("HelpOwnMidwifeLine"),
              "Midwife or maternity unit: Ward 4, 01632 960 123");
    h.app->tap("HelpOwnAdd");
    h.type("NumbersMidwifeNumber", "999999");
    h.app->tap("NumbersCancel");
    EXPECT_EQ(h.app->words("HelpOwnMidwifeLine"),
              "Midwife or maternity unit: Ward 4, 01632 960 123");
}

TEST(OwnNumbers, TheNumberDialledIsWhatWasTypedLessTheMarksNumbersAreWrittenWith) {
    struct Case {
        const char* typed;
        const char* dialled; // empty: refused
    };
    const Case cases[] = {
        {"01632 960 123", "01632960123"},
        {"+44 (0)20 7946 0000", "+4402079460000"},
        {"1-800-555-0199", "18005550199"},
        {"0800.611.116", "0800611116"},
        {"999", "999"},
        {"", ""},
        {"   ", ""},
        {"0163 CALL", ""},
        {"++44 1", ""},
        {"01632 960 123 ext 4", ""},
        {"1234567890123456", ""},
        {"tel:01632960123", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OwnNumbers::dialled(c.typed), c.dialled) << c.typed;
}

// A kept number that is not one (the file edited by hand) is passed over.
TEST(OwnNumbers, AKeptValueThatIsNotANumberIsPassedOver) {
    const std::string folder = testing::make_temp_folder("own_numbers_damaged");
    testing::write_file(folder + "/kept.txt", "midwife-name Jane\nmidwife-number call me\n");
    Help h(folder);
    EXPECT_FALSE(h.app->active("HelpOwnMidwifeLine"));
}

} // namespace
} // namespace cradle
