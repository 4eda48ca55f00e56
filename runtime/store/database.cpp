#include "runtime/store/database.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace cradle {

namespace {

// Collects the first column of the rows a statement gives.
int first_column(void* out, int columns, char** values, char**) {
    auto* text = static_cast<std::string*>(out);
    if (columns > 0 && values[0] != nullptr && text->empty()) *text = values[0];
    return 0;
}

// The file itself, made owner read and write only before SQLite sees it
// (SQLite's own default would let everyone read it), and refused where a
// link stands in its place. Its journal and log take the same permissions.
DatabaseProblem make_own_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return {DatabaseProblem::Kind::link,
                    path + " is a link, which Cradle does not follow: nothing is kept there"};
        if (error == EACCES || error == EROFS || error == EPERM)
            return {DatabaseProblem::Kind::read_only,
                    path + " cannot be written (" + std::strerror(error) +
                        "): your entries can be read but not changed"};
        return {DatabaseProblem::Kind::other,
                path + " cannot be opened: " + std::string(std::strerror(error))};
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return {};
}

} // namespace

DatabaseProblem Database::problem_from(int code, std::string_view doing) const {
    using Kind = DatabaseProblem::Kind;
    const std::string detail =
        std::string(doing) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {Kind::damaged,
                path_ + " is damaged: it is not a database Cradle can read (" + detail + ")"};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Kind::locked, path_ + " is in use by another window of Cradle: your entries can "
                                      "be read here but not changed until it closes"};
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return {Kind::read_only, path_ + " cannot be written (" + detail +
                                     "): your entries can be read but not "
                                     "changed"};
    case SQLITE_FULL:
        return {Kind::full, path_ + " cannot grow, the disk is full: nothing more can be saved"};
    case SQLITE_CANTOPEN:
        if (code == SQLITE_CANTOPEN_SYMLINK)
            return {Kind::link,
                    path_ + " is a link, which Cradle does not follow: nothing is kept there"};
        break;
    default: break;
    }
    return {Kind::other, path_ + ": " + detail};
}

std::unique_ptr<Database> Database::open(const std::string& path, const Options& options,
                                         DatabaseProblem& problem) {
    problem = {};
    Options use = options;
    if (!use.read_only) {
        problem = make_own_file(path);
        // A file that is there but cannot be written is still read.
        struct stat there {};
        if (problem.kind == DatabaseProblem::Kind::read_only &&
            ::lstat(path.c_str(), &there) == 0 && S_ISREG(there.st_mode))
            use.read_only = true;
        else if (problem)
            return nullptr;
    }
    const DatabaseProblem kept = problem;
    sqlite3* db = nullptr;
    const int flags = (use.read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE;
    const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    std::unique_ptr<Database> database(new Database(db, path));
    if (opened != SQLITE_OK) {
        problem = database->problem_from(opened, "opening it");
        return nullptr;
    }
    if (!database->prepare(use, problem)) return nullptr;
    problem = kept;
    return database;
}

std::unique_ptr<Database> Database::in_memory(DatabaseProblem& problem) {
    problem = {};
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(
        ":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
        nullptr);
    std::unique_ptr<Database> database(new Database(db, "the database in memory"));
    if (opened != SQLITE_OK) {
        problem = database->problem_from(opened, "opening it");
        return nullptr;
    }
    return database;
}

Database::~Database() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
}

// The journal and the syncing every write relies on, then a check that the
// file is a database whose pages hold together: a damaged file is found
// here, before anything reads a tool's entries from it.
bool Database::prepare(const Options& options, DatabaseProblem& problem) {
    std::string said;
    const char* journal = options.journal == Journal::write_ahead ? "PRAGMA journal_mode=WAL"
                                                                  : "PRAGMA journal_mode=DELETE";
    int code = SQLITE_OK;
    if (!options.read_only) {
        code = sqlite3_exec(db_, journal, first_column, &said, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK)
        code = sqlite3_exec(db_, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        problem = problem_from(code, "setting it up");
        return false;
    }
    std::string check;
    code = sqlite3_exec(db_, "PRAGMA quick_check", first_column, &check, nullptr);
    if (code != SQLITE_OK) {
        problem = problem_from(code, "checking it");
        return false;
    }
    if (check != "ok") {
        problem = problem_from(SQLITE_CORRUPT, "checking it: " + check);
        return false;
    }
    return true;
}

int Database::version() {
    std::string said;
    if (sqlite3_exec(db_, "PRAGMA user_version", first_column, &said, nullptr) != SQLITE_OK)
        return -1;
    return said.empty() ? 0 : std::stoi(said);
}

bool Database::write(std::string_view sql, DatabaseProblem& problem) {
    problem = {};
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        problem = problem_from(code, "starting to write");
        return false;
    }
    const std::string statements(sql);
    code = sqlite3_exec(db_, statements.c_str(), nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        problem = problem_from(code, "writing");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool Database::migrate(std::span<const Migration> steps, DatabaseProblem& problem) {
    problem = {};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].version != static_cast<int>(i) + 1) {
            problem = {DatabaseProblem::Kind::other,
                       "the schema's steps are not numbered 1, 2, 3...: step " +
                           std::to_string(i + 1) + " says " + std::to_string(steps[i].version)};
            return false;
        }
    }
    const int at = version();
    const int last = static_cast<int>(steps.size());
    if (at < 0) {
        problem = problem_from(sqlite3_errcode(db_), "reading its version");
        return false;
    }
    if (at > last) {
        problem = {DatabaseProblem::Kind::newer,
                   path_ + " was made by a newer version of Cradle (its schema is at " +
                       std::to_string(at) + ", this one knows up to " + std::to_string(last) +
                       "): your entries can be read but not changed"};
        return false;
    }
    for (int v = at + 1; v <= last; ++v) {
        const std::string sql = std::string(steps[static_cast<std::size_t>(v - 1)].sql) +
                                "\nPRAGMA user_version = " + std::to_string(v) + ";";
        if (!write(sql, problem)) return false;
    }
    return true;
}

} // namespace cradle
