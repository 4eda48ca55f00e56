// Paths the scene file names: when one cannot be followed, the loader says
// why in the file system's words, at the path's place in the scene.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::make_temp_folder;
using testing::write_file;

std::string all_errors(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out;
}

// One rich text page whose content path is `path`, written as the YAML
// scalar given (quoted or not); the path starts at line 5, column 46.
std::string scene_naming(const std::string& yaml_scalar) {
    return "elements:\n"
           "  - id: App\n"
           "    type: panel\n"
           "    children:\n"
           "      - { id: Page, type: richtext, content: " +
           yaml_scalar + " }\n";
}

class ScreenPaths : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = make_temp_folder("screens");
        write_file(root_ + "/content/page.md", "# Page\n\nBody text.\n");
        fs::create_symlink("loop.md", root_ + "/content/loop.md");
        ASSERT_EQ(mkfifo((root_ + "/content/pipe.md").c_str(), 0600), 0);
    }

    std::string load_errors(const std::string& yaml_scalar) const {
        const LoadResult r =
            load_scene_text(scene_naming(yaml_scalar), "case.yaml", root_, app_components());
        return all_errors(r.errors);
    }

    std::string root_;
};

TEST_F(ScreenPaths, AGoodPathLoads) { EXPECT_EQ(load_errors("content/page.md"), ""); }

TEST_F(ScreenPaths, EachPathThatCannotBeFollowedSaysWhy) {
    struct Case {
        const char* scalar;
        const char* expected;
    };
    const Case cases[] = {
        {"content/loop.md", "case.yaml:5:46: content path 'content/loop.md' cannot be followed: "
                            "Too many levels of symbolic links"},
        // YAML's "\0" escape: the file system would see only content/page.md.
        {R"("content/page.md\0.txt")",
         "case.yaml:5:46: content path holds a NUL byte at character 16, which no file name "
         "may hold"},
        {"content/pipe.md",
         "case.yaml:5:46: content file 'content/pipe.md' cannot be read: it is a FIFO, not a regular file"},
        {"content/none.md", "case.yaml:5:46: content file 'content/none.md' cannot be read: "
                            "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scalar);
        EXPECT_EQ(load_errors(c.scalar), std::string(c.expected) + "\n");
    }
}

TEST_F(ScreenPaths, AFolderWithoutPermissionIsNotCalledOutside) {
    if (geteuid() == 0) GTEST_SKIP() << "root searches folders whatever their permissions";
    write_file(root_ + "/content/locked/page.md", "# Page\n");
    ASSERT_EQ(chmod((root_ + "/content/locked").c_str(), 0), 0);
    const std::string errors = load_errors("content/locked/page.md");
    chmod((root_ + "/content/locked").c_str(), 0700);
    EXPECT_EQ(errors, "case.yaml:5:46: content path 'content/locked/page.md' cannot be "
                      "followed: Permission denied\n");
}

} // namespace
} // namespace cradle
