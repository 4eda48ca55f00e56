// Where a program finds its screens: beside it in the build tree's layout,
// else where an installed program's are, and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/screens_folder.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

TEST(ScreensFolder, BesideTheProgramThenWhereItIsInstalledEachHoldingASceneFile) {
    struct Case {
        const char* what;
        std::vector<const char*> files; // under the case's folder; a name ending in / a folder
        const char* found;              // under the case's folder; empty: none
    };
    const Case cases[] = {
        {"beside the program", {"bin/screens/scene.yaml"}, "bin/screens"},
        {"installed", {"share/cradle/screens/scene.yaml"}, "share/cradle/screens"},
        {"both: the one beside",
         {"bin/screens/scene.yaml", "share/cradle/screens/scene.yaml"},
         "bin/screens"},
        {"a screens folder beside without a scene file",
         {"bin/screens/content/", "share/cradle/screens/scene.yaml"},
         "share/cradle/screens"},
        {"a scene file that is a folder", {"bin/screens/scene.yaml/"}, ""},
        {"screens in the folder above the program's, not its share",
         {"screens/scene.yaml", "share/screens/scene.yaml"},
         ""},
        {"nothing", {}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = testing::make_temp_folder("case-" + std::to_string(++n));
        fs::create_directories(dir / "bin");
        for (const std::string file : c.files) {
            if (file.ends_with('/'))
                fs::create_directories(dir / file);
            else
                testing::write_file((dir / file).string(), "App: {}\n");
        }
        std::string error;
        const std::optional<fs::path> found = screens_beside(dir / "bin" / "cradle", error);
        if (*c.found != '\0') {
            ASSERT_TRUE(found.has_value()) << error;
            EXPECT_EQ(*found, dir / c.found);
        } else {
            EXPECT_FALSE(found.has_value()) << *found;
            EXPECT_EQ(error, "no screens beside the program: neither " +
                                 (dir / "bin/screens").string() + " nor " +
                                 (dir / "share/cradle/screens").string() +
                                 " holds scene.yaml; install cradle with its screens, or give "
                                 "--screens DIR");
        }
    }
}

} // namespace
} // namespace cradle
