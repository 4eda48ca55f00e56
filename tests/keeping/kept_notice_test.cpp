// A change the reader asked to keep that the device did not take is said on
// screen, not only in the log: a save that failed, and a Forget that could
// not delete. Nothing is said while saving works.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/io/folder_lock.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(KeptNotice, AFailedSaveAndAFailedForgetAreSaidOnScreenUntilDismissed) {
    // A link where the file should be: it is never written through, as root too.
    const fs::path folder = testing::make_temp_folder("kept_notice");
    fs::create_directories(folder / "data");
    testing::write_file((folder / "other.txt").string(), "not ours\n");
    fs::create_symlink("../other.txt", folder / "data" / "kept.txt");
    auto app = testing::AppHarness::shipped();
    app->runtime().send_notes_to([](const std::string&) {});
    app->runtime().keep_values_in(folder / "data" / "kept.txt");
    app->start();
    app->frame();
    EXPECT_FALSE(app->active("KeptNotice")) << "nothing failed yet";

    app->call("Reading.text_150");
    const Lines saved = app->frame();
    EXPECT_NE(std::find(saved.begin(), saved.end(), "show KeptNotice"), saved.end());
    EXPECT_TRUE(app->active("KeptNotice"));
    EXPECT_NE(app->words("KeptNoticeText").find("could not save"), std::string::npos);
    app->tap("KeptNoticeOk");
    EXPECT_FALSE(app->active("KeptNotice"));
    app->frame();
    EXPECT_FALSE(app->active("KeptNotice")) << "said once for each failure";

    app->call("Reading.text_100"); // forgetting the size: a delete
    app->frame();
    EXPECT_TRUE(app->active("KeptNotice"));
    EXPECT_NE(app->words("KeptNoticeText").find("could not delete"), std::string::npos);
    EXPECT_EQ(testing::read_file((folder / "other.txt").string()), "not ours\n");
}

TEST(KeptNotice, NothingIsSaidWhileSavingWorks) {
    const fs::path folder = testing::make_temp_folder("kept_notice_ok");
    auto app = testing::AppHarness::shipped();
    app->runtime().keep_values_in(folder / "kept.txt");
    app->start();
    app->call("Reading.text_150");
    app->call("Reading.text_100");
    const Lines trace = app->frame();
    EXPECT_EQ(std::find(trace.begin(), trace.end(), "show KeptNotice"), trace.end());
    EXPECT_FALSE(app->active("KeptNotice"));
}

// A window started before a script (or another window) on the same folder:
// the later run says so at once and saves nothing over what the other kept.
TEST(KeptNotice, ARunOnAFolderAnotherRunHoldsSaysSoAndSavesNothing) {
    const std::string folder = testing::make_temp_folder("kept_notice_held");
    const std::string kept = "due-date 2027-05-01\nremember yes\n";
    testing::write_file(folder + "/kept.txt", kept);
    const FolderLock other(folder); // the run that came first
    ASSERT_TRUE(other.held());
    const std::string script = folder + "/../held.script";
    testing::write_file(script, "frame\ncall Reading.text_150\nframe\n");
    testing::RunEnvironment env;
    const testing::GuardedResult run =
        testing::run_cradle({"--headless", "--script", script, "--data-dir", folder}, env);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const Lines trace = testing::split_lines(run.out);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "show KeptNotice"), trace.end()) << run.out;
    EXPECT_NE(run.err.find("in use by another run of Cradle"), std::string::npos) << run.err;
    EXPECT_EQ(testing::read_file(folder + "/kept.txt"), kept) << "nothing the other kept is lost";
}

} // namespace
} // namespace cradle
