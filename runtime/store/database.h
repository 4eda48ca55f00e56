#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;

namespace cradle {

// What went wrong with the database, in a form the app can act on: the
// tools go read-only or off, the reading parts go on. `what` is a sentence
// for the log and the screen, naming the file.
struct DatabaseProblem {
    enum class Kind {
        none,
        damaged,   // not a database, or one whose pages do not check out
        locked,    // another window of the app is writing to it
        read_only, // the file or its folder cannot be written
        full,      // the disk (or the database's own limit) is full
        link,      // a link stands where the file should be; never followed
        newer,     // made by a newer version of the app, whose schema we do not know
        other,
    };
    Kind kind = Kind::none;
    std::string what;

    explicit operator bool() const { return kind != Kind::none; }
};

// One step of the schema: the statements that bring a database at
// `version - 1` to `version`. Versions count from 1, one after another.
struct Migration {
    int version = 0;
    const char* sql = "";
};

// An SQLite database of the app's own, kept in one file in the data folder.
// Made owner read and write only, never opened through a link, written with
// the rollback journal or the write-ahead log and synchronous=FULL, so an
// entry that was said to be saved survives a crash or a power cut. The
// schema's version is SQLite's user_version.
class Database {
public:
    // The write-ahead log where the file system has shared memory; the
    // classic rollback journal elsewhere (a browser's stored folder).
    enum class Journal { write_ahead, rollback };
    struct Options {
        Journal journal = Journal::write_ahead;
        bool read_only = false;
    };

    // Opens the database at `path`, making it when missing (unless
    // read-only), and checks that it is one. Null, with `problem` set,
    // when it cannot be used at all; opened read-only, with `problem` set
    // to say so, when the file is there but cannot be written.
    static std::unique_ptr<Database> open(const std::string& path, const Options& options,
                                          DatabaseProblem& problem);
    // A database in memory only: for runs that keep nothing on disk.
    static std::unique_ptr<Database> in_memory(DatabaseProblem& problem);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The schema's version: 0 for a database that has none yet.
    int version();
    // Brings the schema up to the last of `steps`, each step in a
    // transaction of its own with its version written in the same one, so
    // that a step that fails leaves the database at the step before it.
    // False with `problem` set when one failed, when the steps are not
    // numbered 1, 2, 3..., or when the database is newer than the last.
    bool migrate(std::span<const Migration> steps, DatabaseProblem& problem);
    // Runs statements that give no rows, in one write transaction that
    // waits for no other writer: false with `problem` set, and nothing
    // written, when any fails.
    bool write(std::string_view sql, DatabaseProblem& problem);

    // For the statements of the tools built on it.
    sqlite3* handle() { return db_; }
    const std::string& path() const { return path_; }

private:
    Database(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    bool prepare(const Options& options, DatabaseProblem& problem);
    DatabaseProblem problem_from(int code, std::string_view doing) const;

    sqlite3* db_ = nullptr;
    std::string path_;
};

} // namespace cradle
