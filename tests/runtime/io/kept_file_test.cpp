// The file of kept values, through a real temporary folder: what is set is
// read back by a fresh reader, a damaged file of any kind is ignored as a
// whole with one note, the last erase deletes the file, and a write leaves
// no temporary file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/io/kept_file.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(KeptFile, WhatIsSetIsReadBackByTheNextRunAndTheLastEraseDeletesTheFile) {
    const fs::path folder = testing::make_temp_folder("kept");
    // A folder that is not there yet is made at the first write.
    const fs::path path = folder / "data" / "kept.txt";
    {
        KeptFile file(path);
        EXPECT_TRUE(file.load().empty()); // no file: no note
        EXPECT_EQ(file.set("due-date", "2027-05-01"), "");
        EXPECT_EQ(file.set("remember", "yes"), "");
        EXPECT_EQ(names_in(folder / "data"), std::vector<std::string>{"kept.txt"});
    }
    EXPECT_EQ(testing::read_file(path.string()),
              KeptFile::text_for({{"due-date", "2027-05-01"}, {"remember", "yes"}}));
    KeptFile again(path);
    EXPECT_TRUE(again.load().empty());
    EXPECT_EQ(again.get("due-date"), std::optional<std::string>("2027-05-01"));
    EXPECT_EQ(again.get("remember"), std::optional<std::string>("yes"));
    EXPECT_EQ(again.get("birthday"), std::nullopt);

    EXPECT_EQ(again.erase("due-date"), "");
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(again.erase("remember"), "");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(names_in(folder / "data").empty());
}

TEST(KeptFile, EveryWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    const fs::path folder = testing::make_temp_folder("atomic");
    const fs::path path = folder / "kept.txt";
    KeptFile file(path);
    file.load();
    ASSERT_EQ(file.set("due-date", "2027-05-01"), "");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_EQ(file.set("due-date", "2027-06-02"), "");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // Renamed over, not written in place: a new file where the old one was.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(testing::read_file(path.string()), KeptFile::text_for({{"due-date", "2027-06-02"}}));
}

TEST(KeptFile, ADamagedFileIsIgnoredWholeWithOneNoteAndLeftWhereItIs) {
    struct Case {
        const char* what;
        std::string text;
        const char* note;
    };
    const std::string good = KeptFile::text_for({{"remember", "yes"}});
    const Case cases[] = {
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a 'name value' line"},
        {"a line without a space", good + "due-date\n", ":4: not a 'name value' line"},
        {"a bad name", good + "Due_Date 2027-05-01\n", ":4: not a 'name value' line"},
        {"a control byte in a value", good + "due-date 2027-05-01\x1b[2J\n",
         ":4: the value of 'due-date' is not one line of text"},
        {"a carriage return", good + "due-date 2027-05-01\r\n", "is not one line of text"},
        {"a name twice", good + "remember no\n", ":4: 'remember' is kept twice"},
        {"over 4096 bytes", good + "due-date " + std::string(4200, 'x') + "\n",
         "is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = testing::make_temp_folder("damaged");
        const fs::path path = folder / "kept.txt";
        testing::write_file(path.string(), c.text);
        KeptFile file(path);
        const std::vector<std::string> notes = file.load();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find(path.string()), std::string::npos) << notes[0];
        EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
        EXPECT_NE(notes[0].find("nothing kept is used"), std::string::npos) << notes[0];
        EXPECT_EQ(file.get("remember"), std::nullopt);
        EXPECT_EQ(testing::read_file(path.string()), c.text);
        // The next change writes a good file in its place.
        EXPECT_EQ(file.set("remember", "yes"), "");
        EXPECT_EQ(testing::read_file(path.string()), good);
    }
}

TEST(KeptFile, SomethingOtherThanAFileAtThePathIsIgnoredWithANote) {
    struct Case {
        const char* what;
        const char* note;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a folder", "not a regular file", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", "FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = fs::path(testing::make_temp_folder("other")) / "kept.txt";
        c.make(path);
        KeptFile file(path);
        const std::vector<std::string> notes = file.load(); // and it does not wait on the FIFO
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
        EXPECT_EQ(file.get("remember"), std::nullopt);
    }
}

// Permissions mean nothing to root; the program test runs this case as an
// ordinary user there.
TEST(KeptFile, AnUnreadableFileIsIgnoredWithANote) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const fs::path path = fs::path(testing::make_temp_folder("unreadable")) / "kept.txt";
    testing::write_file(path.string(), KeptFile::text_for({{"remember", "yes"}}));
    fs::permissions(path, fs::perms::none);
    KeptFile file(path);
    const std::vector<std::string> notes = file.load();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Permission denied"), std::string::npos) << notes[0];
    EXPECT_EQ(file.get("remember"), std::nullopt);
}

TEST(KeptFile, ANameOrValueTheFileCouldNotHoldIsRefusedAndNothingIsWritten) {
    const fs::path folder = testing::make_temp_folder("refused");
    KeptFile file(folder / "kept.txt");
    file.load();
    EXPECT_NE(file.set("Due Date", "2027-05-01"), "");
    EXPECT_NE(file.set("due-date", "2027-05-01\nremember yes"), "");
    EXPECT_NE(file.set("due-date", std::string(KeptFile::max_value_bytes + 1, 'x')), "");
    EXPECT_EQ(file.get("due-date"), std::nullopt);
    EXPECT_TRUE(names_in(folder).empty());
}

TEST(KeptFile, AFileThatCannotBeWrittenGivesANoteAndTheValueLastsTheRun) {
    const fs::path folder = testing::make_temp_folder("unwritable");
    const fs::path path = folder / "kept.txt";
    fs::create_directory(path); // a folder where the file would go
    KeptFile file(path);
    file.load();
    const std::string note = file.set("remember", "yes");
    EXPECT_NE(note.find(path.string()), std::string::npos) << note;
    EXPECT_EQ(file.get("remember"), std::optional<std::string>("yes"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"kept.txt"});
}

// What a kept file must never do to what is not its own, and what it must
// never leave behind.
TEST(KeptFileSafety, ALinkIsNeverFollowedWrittenThroughOrDeleted) {
    const fs::path folder = testing::make_temp_folder("kept_link");
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "victim");
    const std::string diary = "my diary\n";
    testing::write_file((folder / "victim" / "diary.txt").string(), diary);
    const fs::path path = folder / "data" / "kept.txt";
    fs::create_symlink("../victim/diary.txt", path);
    KeptFile file(path);
    const std::vector<std::string> notes = file.load();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("is a link"), std::string::npos) << notes[0];
    EXPECT_NE(file.set("text-size", "150"), "") << "a save that did not happen says so";
    EXPECT_EQ(file.get("text-size"), "150") << "kept for this run";
    EXPECT_NE(file.erase("text-size"), "");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_EQ(testing::read_file((folder / "victim" / "diary.txt").string()), diary);
}

TEST(KeptFileSafety, APipeAtThePathIsNeverOpenedToWrite) {
    const fs::path path = fs::path(testing::make_temp_folder("kept_fifo")) / "kept.txt";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    KeptFile file(path);
    ASSERT_EQ(file.load().size(), 1u);
    // Opening a pipe to write waits for a reader, for ever: this returns.
    EXPECT_NE(file.set("text-size", "150"), "");
    EXPECT_NE(file.erase("text-size"), "");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
}

TEST(KeptFileSafety, TheFileIsAlwaysTheOwnersAlone) {
    for (const fs::perms before : {fs::perms(0644), fs::perms(0666), fs::perms(0600)}) {
        const fs::path path = fs::path(testing::make_temp_folder("kept_mode")) / "kept.txt";
        testing::write_file(path.string(), KeptFile::text_for({{"remember", "yes"}}));
        fs::permissions(path, before);
        KeptFile file(path);
        ASSERT_TRUE(file.load().empty());
        ASSERT_EQ(file.set("text-size", "150"), "");
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600));
    }
    // A new one too, whatever the umask.
    const fs::path fresh = fs::path(testing::make_temp_folder("kept_new")) / "kept.txt";
    const mode_t mask = ::umask(0);
    KeptFile file(fresh);
    const std::string note = file.set("text-size", "150");
    ::umask(mask);
    ASSERT_EQ(note, "");
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms(0600));
}

TEST(KeptFileSafety, WhatAKilledSaveLeftIsRemovedAtTheNextStartAndByForget) {
    const fs::path folder = testing::make_temp_folder("kept_leftover");
    const fs::path path = folder / "kept.txt";
    const std::string whole = KeptFile::text_for({{"due-date", "2027-05-01"}});
    testing::write_file((folder / ".kept.txt.tmp-4242-0").string(), whole);
    testing::write_file((folder / "other.txt").string(), "not ours\n");
    KeptFile file(path);
    EXPECT_TRUE(file.load().empty());
    EXPECT_FALSE(fs::exists(folder / ".kept.txt.tmp-4242-0"));
    EXPECT_TRUE(fs::exists(folder / "other.txt"));
    ASSERT_EQ(file.set("remember", "yes"), "");
    testing::write_file((folder / ".kept.txt.tmp-4242-1").string(), whole);
    EXPECT_EQ(file.erase("remember"), "");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(folder / ".kept.txt.tmp-4242-1"));
}

// The reader takes what the writer writes: a value that would make the file
// longer than may be read back is refused, and what is kept still loads.
TEST(KeptFileSafety, TheWriterNeverWritesMoreThanTheReaderTakes) {
    const fs::path path = fs::path(testing::make_temp_folder("kept_size")) / "kept.txt";
    int kept = 0;
    {
        KeptFile file(path);
        std::string refused;
        for (int i = 0; i < 40 && refused.empty(); ++i) {
            refused = file.set("value-" + std::to_string(i), std::string(190, 'x'));
            if (refused.empty()) ++kept;
        }
        EXPECT_NE(refused.find("longer than 4096 bytes"), std::string::npos) << refused;
        EXPECT_LE(fs::file_size(path), KeptFile::max_bytes);
    }
    KeptFile again(path);
    EXPECT_TRUE(again.load().empty());
    EXPECT_EQ(again.get("value-" + std::to_string(kept - 1)), std::string(190, 'x'));
}

// Two runs on one folder: the first holds it, the second reads what is kept
// but writes nothing, so neither wipes what the other kept.
TEST(KeptFileSafety, ASecondRunOnTheSameFolderReadsButNeverWrites) {
    const fs::path folder = testing::make_temp_folder("kept_two");
    const fs::path path = folder / "kept.txt";
    auto first = std::make_unique<KeptFile>(path);
    EXPECT_TRUE(first->load().empty());
    ASSERT_EQ(first->set("due-date", "2027-05-01"), "");
    EXPECT_FALSE(first->held_elsewhere());

    KeptFile second(path);
    const std::vector<std::string> notes = second.load();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("in use by another run"), std::string::npos) << notes[0];
    EXPECT_TRUE(second.held_elsewhere());
    EXPECT_EQ(second.get("due-date"), "2027-05-01");
    EXPECT_NE(second.set("text-size", "150"), "");
    EXPECT_NE(second.erase("due-date"), "");
    EXPECT_EQ(first->get("due-date"), "2027-05-01");
    KeptFile read_back(path);
    first.reset(); // the first run ends and lets the folder go
    EXPECT_TRUE(read_back.load().empty());
    EXPECT_EQ(read_back.get("due-date"), "2027-05-01");
    EXPECT_EQ(read_back.get("text-size"), std::nullopt);
    EXPECT_EQ(read_back.set("text-size", "150"), "");
    // And the hold leaves nothing behind in the folder.
    EXPECT_EQ(read_back.erase("due-date"), "");
    EXPECT_EQ(read_back.erase("text-size"), "");
    EXPECT_TRUE(fs::is_empty(folder));
}

} // namespace
} // namespace cradle
