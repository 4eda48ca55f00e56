// The kept values service on its own, over a real kept file: a save and a
// delete that fail are counted apart and each noted once, the values hold
// for the run either way, and before it is told where, nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/kept_values_service.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(KeptValuesService, FailedSavesAndDeletesAreCountedApartAndNoted) {
    // A link where the file should be: never written through, as root too.
    const fs::path folder = testing::make_temp_folder("kept_values_service");
    testing::write_file((folder / "other.txt").string(), "not ours\n");
    fs::create_symlink("other.txt", folder / "kept.txt");
    KeptValuesService kept;
    Lines notes;
    kept.send_notes_to([&](const std::string& note) { notes.push_back(note); });
    kept.keep_in(folder / "kept.txt");
    const std::size_t read_notes = notes.size();

    kept.set("text-size", "150");
    kept.set("dark", "yes");
    kept.erase("text-size");
    EXPECT_EQ(kept.failed_saves(), 2);
    EXPECT_EQ(kept.failed_deletes(), 1);
    EXPECT_EQ(notes.size(), read_notes + 3) << "one note each";
    EXPECT_EQ(kept.get("text-size"), std::nullopt) << "deleted for this run";
    EXPECT_EQ(kept.get("dark"), "yes") << "kept for this run";
    EXPECT_EQ(testing::read_file((folder / "other.txt").string()), "not ours\n");
}

TEST(KeptValuesService, SavesThatWorkAreNotCountedAndAreReadBack) {
    const fs::path folder = testing::make_temp_folder("kept_values_service_ok");
    Lines notes;
    {
        KeptValuesService kept;
        kept.send_notes_to([&](const std::string& note) { notes.push_back(note); });
        kept.set("country", "IE");
        EXPECT_FALSE(fs::exists(folder / "kept.txt")) << "not told where: this run only";
        kept.keep_in(folder / "kept.txt");
        kept.set("country", "GB");
        kept.set("dark", "yes");
        kept.erase("dark");
        EXPECT_EQ(kept.failed_saves(), 0);
        EXPECT_EQ(kept.failed_deletes(), 0);
        EXPECT_FALSE(kept.held_elsewhere());
    }
    KeptValuesService again;
    again.send_notes_to([&](const std::string& note) { notes.push_back(note); });
    again.keep_in(folder / "kept.txt");
    EXPECT_EQ(again.get("country"), "GB");
    EXPECT_EQ(again.get("dark"), std::nullopt);
    EXPECT_EQ(notes, Lines{});
}

} // namespace
} // namespace cradle
