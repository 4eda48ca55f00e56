// The tools' database on real files: the schema's steps in order from any
// version, a failed step undone whole, and each way a file on a device can
// be unusable (damaged, cut short, a link, another writer, a newer schema,
// full, not writable) said as such, never a crash.
#include "runtime/store/database.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using Kind = DatabaseProblem::Kind;

const Migration steps[] = {
    {1, "CREATE TABLE contraction (started INTEGER NOT NULL, ended INTEGER);"},
    {2, "CREATE TABLE feed (started INTEGER NOT NULL, side TEXT);"},
    {3, "ALTER TABLE feed ADD COLUMN millilitres INTEGER;"
        "CREATE INDEX feed_started ON feed (started);"},
};

std::string temp_db(const char* name) {
    return (fs::path(testing::make_temp_folder(name)) / "cradle.db").string();
}

// What one query's first column says, or "" when it gives no row.
std::string ask(Database& db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string said;
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        said = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return said;
}

bool has_table(Database& db, const char* table) {
    return ask(db, (std::string("SELECT name FROM sqlite_master WHERE name = '") + table + "'")
                       .c_str()) == table;
}

TEST(Database, AFreshFileIsMadeOwnersOnlyAndTakesEveryStep) {
    const std::string path = temp_db("db-fresh");
    DatabaseProblem problem;
    auto db = Database::open(path, {}, problem);
    ASSERT_NE(db, nullptr) << problem.what;
    EXPECT_EQ(db->version(), 0);
    ASSERT_TRUE(db->migrate(steps, problem)) << problem.what;
    EXPECT_EQ(db->version(), 3);
    EXPECT_TRUE(has_table(*db, "contraction"));
    EXPECT_EQ(ask(*db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(ask(*db, "PRAGMA synchronous"), "2"); // FULL
    struct stat file {};
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    // Migrating again changes nothing.
    ASSERT_TRUE(db->migrate(steps, problem)) << problem.what;
    EXPECT_EQ(db->version(), 3);
}

// A database left at each earlier version by an older app is brought up to
// date, and what it held is still there.
TEST(Database, EachEarlierVersionIsBroughtUpToDateKeepingItsRows) {
    for (int from = 1; from <= 3; ++from) {
        SCOPED_TRACE(from);
        const std::string path = temp_db("db-from");
        DatabaseProblem problem;
        {
            auto old = Database::open(path, {}, problem);
            ASSERT_NE(old, nullptr) << problem.what;
            ASSERT_TRUE(old->migrate(std::span(steps, static_cast<std::size_t>(from)), problem))
                << problem.what;
            ASSERT_TRUE(old->write("INSERT INTO contraction VALUES (1000, 1060);", problem))
                << problem.what;
        }
        auto db = Database::open(path, {}, problem);
        ASSERT_NE(db, nullptr) << problem.what;
        EXPECT_EQ(db->version(), from);
        ASSERT_TRUE(db->migrate(steps, problem)) << problem.what;
        EXPECT_EQ(db->version(), 3);
        EXPECT_EQ(ask(*db, "SELECT ended FROM contraction WHERE started = 1000"), "1060");
        EXPECT_EQ(ask(*db, "SELECT name FROM sqlite_master WHERE name = 'feed_started'"),
                  "feed_started");
    }
}

TEST(Database, AStepThatFailsIsUndoneWholeAndTheVersionStays) {
    const Migration broken[] = {
        steps[0],
        {2, "CREATE TABLE nappy (at INTEGER); INSERT INTO no_such_table VALUES (1);"},
    };
    const std::string path = temp_db("db-broken-step");
    DatabaseProblem problem;
    auto db = Database::open(path, {}, problem);
    ASSERT_NE(db, nullptr) << problem.what;
    EXPECT_FALSE(db->migrate(broken, problem));
    EXPECT_EQ(problem.kind, Kind::other);
    EXPECT_NE(problem.what.find("no_such_table"), std::string::npos) << problem.what;
    EXPECT_EQ(db->version(), 1);
    EXPECT_FALSE(has_table(*db, "nappy")) << "the step's first statement was kept";

    // Steps out of order are refused before anything is run.
    const Migration skipping[] = {steps[0], steps[2]};
    const std::string other = temp_db("db-skipping");
    auto fresh = Database::open(other, {}, problem);
    ASSERT_NE(fresh, nullptr) << problem.what;
    EXPECT_FALSE(fresh->migrate(skipping, problem));
    EXPECT_NE(problem.what.find("step 2 says 3"), std::string::npos) << problem.what;
    EXPECT_EQ(fresh->version(), 0);
}

// Each file a device may hold where the database should be.
TEST(Database, AnUnusableFileIsSaidForWhatItIsNeverACrash) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        Kind kind;
        const char* says;
    };
    const Case cases[] = {
        {"text, not a database",
         [](const std::string& path) { std::ofstream(path) << "due-date 2027-06-01\n"; },
         Kind::damaged, "is damaged"},
        {"a database cut short",
         [](const std::string& path) {
             {
                 DatabaseProblem p;
                 auto db = Database::open(path, {Database::Journal::rollback, false}, p);
                 db->migrate(steps, p);
                 for (int i = 0; i < 200; ++i)
                     db->write("INSERT INTO feed VALUES (" + std::to_string(i) + ", 'left', 90);",
                               p);
             }
             fs::resize_file(path, fs::file_size(path) / 2 + 100);
         },
         Kind::damaged, "is damaged"},
        {"a link to another file",
         [](const std::string& path) {
             const std::string elsewhere = path + ".elsewhere";
             std::ofstream(elsewhere) << "not ours";
             fs::create_symlink(elsewhere, path);
         },
         Kind::link, "is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = temp_db("db-unusable");
        c.make(path);
        DatabaseProblem problem;
        auto db = Database::open(path, {}, problem);
        EXPECT_EQ(db, nullptr);
        EXPECT_EQ(problem.kind, c.kind) << problem.what;
        EXPECT_NE(problem.what.find(path), std::string::npos) << problem.what;
        EXPECT_NE(problem.what.find(c.says), std::string::npos) << problem.what;
    }
    // The link's target was not touched.
    const std::string path = temp_db("db-link-target");
    std::ofstream(path + ".elsewhere") << "not ours";
    fs::create_symlink(path + ".elsewhere", path);
    DatabaseProblem problem;
    Database::open(path, {}, problem);
    std::ifstream target(path + ".elsewhere");
    std::string kept;
    std::getline(target, kept);
    EXPECT_EQ(kept, "not ours");
}

// A second window writes while the first holds the database: it is told
// the file is in use, and waits for nothing.
TEST(Database, ASecondWriterIsToldTheFileIsInUse) {
    const std::string path = temp_db("db-two-writers");
    DatabaseProblem problem;
    auto first = Database::open(path, {}, problem);
    ASSERT_NE(first, nullptr) << problem.what;
    ASSERT_TRUE(first->migrate(steps, problem)) << problem.what;
    auto second = Database::open(path, {}, problem);
    ASSERT_NE(second, nullptr) << problem.what;
    ASSERT_EQ(sqlite3_exec(first->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(second->write("INSERT INTO contraction VALUES (1, 2);", problem));
    EXPECT_EQ(problem.kind, Kind::locked) << problem.what;
    EXPECT_NE(problem.what.find("another window"), std::string::npos);
    sqlite3_exec(first->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_TRUE(second->write("INSERT INTO contraction VALUES (1, 2);", problem)) << problem.what;
}

TEST(Database, ANewerSchemaIsLeftAsItIs) {
    const std::string path = temp_db("db-newer");
    DatabaseProblem problem;
    {
        auto db = Database::open(path, {}, problem);
        ASSERT_TRUE(db->write("PRAGMA user_version = 9;", problem)) << problem.what;
    }
    auto db = Database::open(path, {}, problem);
    ASSERT_NE(db, nullptr) << problem.what;
    EXPECT_FALSE(db->migrate(steps, problem));
    EXPECT_EQ(problem.kind, Kind::newer);
    EXPECT_NE(problem.what.find("at 9, this one knows up to 3"), std::string::npos) << problem.what;
    EXPECT_EQ(db->version(), 9);
}

// A write that does not fit is said at once and leaves nothing half-written.
TEST(Database, AFullDatabaseSaysSoAndKeepsWhatItHad) {
    const std::string path = temp_db("db-full");
    DatabaseProblem problem;
    auto db = Database::open(path, {}, problem);
    ASSERT_NE(db, nullptr) << problem.what;
    ASSERT_TRUE(db->migrate(steps, problem)) << problem.what;
    const std::string pages = ask(*db, "PRAGMA page_count");
    ASSERT_EQ(sqlite3_exec(db->handle(), ("PRAGMA max_page_count = " + pages).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::string many;
    for (int i = 0; i < 2000; ++i)
        many += "INSERT INTO feed VALUES (" + std::to_string(i) + ", 'right', 120);";
    EXPECT_FALSE(db->write(many, problem));
    EXPECT_EQ(problem.kind, Kind::full) << problem.what;
    EXPECT_EQ(ask(*db, "SELECT count(*) FROM feed"), "0");
}

// Permissions mean nothing to root, who writes every file.
TEST(Database, AFileThatCannotBeWrittenIsReadOnly) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every file";
    const std::string path = temp_db("db-read-only");
    DatabaseProblem problem;
    {
        auto db = Database::open(path, {Database::Journal::rollback, false}, problem);
        ASSERT_TRUE(db->migrate(steps, problem)) << problem.what;
        ASSERT_TRUE(db->write("INSERT INTO contraction VALUES (5, 6);", problem));
    }
    fs::permissions(path, fs::perms::owner_read);
    auto db = Database::open(path, {}, problem);
    ASSERT_NE(db, nullptr) << problem.what;
    EXPECT_EQ(problem.kind, Kind::read_only) << problem.what;
    EXPECT_EQ(ask(*db, "SELECT ended FROM contraction"), "6");
    EXPECT_FALSE(db->write("INSERT INTO contraction VALUES (7, 8);", problem));
    EXPECT_EQ(problem.kind, Kind::read_only) << problem.what;
}

} // namespace
} // namespace cradle
