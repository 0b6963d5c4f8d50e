#include "server/Database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace Vorlane::Server {

namespace {

constexpr int LockPatienceMs = 5000;

void Check(sqlite3* connection, int status) {
    if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE)
        throw std::runtime_error(fmt::format("Database error: {}", sqlite3_errmsg(connection)));
}

/// The file holds account ids and session keys. SQLite would let everybody read it, but keeps the rights it finds.
void CreatePrivately(const std::filesystem::path& file) {
    if (const int created = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        created >= 0)
        close(created);
}

/// Two servers on one file would each take the other's answered changes for stale ones, and wait on each other's
/// locks. The lock goes with the descriptor, which is held until the writer closes.
int LockForWriting(const std::filesystem::path& file) {
    CreatePrivately(file);
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw std::runtime_error(fmt::format("Cannot open the database {}", file.string()));
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        throw std::runtime_error(fmt::format(
            "Another server is already using the database {}; two servers cannot share one", file.string()));
    }
    return descriptor;
}

int CountCommit(void* counter) {
    ++*static_cast<std::atomic<uint64_t>*>(counter);
    return 0; // lets the commit go on
}

} // namespace

Statement::Statement(Statement&& other) noexcept
    : mStatement(std::exchange(other.mStatement, nullptr)), mInUse(other.mInUse), mBound(other.mBound) {}

Statement::~Statement() {
    if (!mStatement) return;
    if (!mInUse) {
        sqlite3_finalize(mStatement);
        return;
    }
    sqlite3_reset(mStatement);
    sqlite3_clear_bindings(mStatement);
    *mInUse = false;
}

void Statement::Bind(int64_t value) {
    Check(sqlite3_db_handle(mStatement), sqlite3_bind_int64(mStatement, ++mBound, value));
}

void Statement::Bind(std::string_view value) {
    const char* text = value.empty() ? "" : value.data(); // a null pointer would bind NULL
    Check(sqlite3_db_handle(mStatement),
          sqlite3_bind_text64(mStatement, ++mBound, text, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool Statement::Next() {
    const int status = sqlite3_step(mStatement);
    Check(sqlite3_db_handle(mStatement), status);
    return status == SQLITE_ROW;
}

int Statement::Int(int column) const {
    return sqlite3_column_int(mStatement, column);
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(mStatement, column);
    return {text, text + sqlite3_column_bytes(mStatement, column)};
}

Database::Database(const std::filesystem::path& file, Access access, std::atomic<uint64_t>* commits)
    : mConnection(nullptr, sqlite3_close), mAccess(access) {
    // An absolute path cannot be taken for one of SQLite's special names.
    const std::filesystem::path path = std::filesystem::absolute(file);
    if (access == Access::Writer) mLockedFile = LockForWriting(path);
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    mConnection.reset(opened);
    Check(opened, status);
    sqlite3_busy_timeout(opened, LockPatienceMs);
    if (commits) sqlite3_commit_hook(opened, CountCommit, commits);
    if (access == Access::Writer) RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
}

Database::~Database() {
    for (const auto& [sql, prepared] : mPrepared)
        sqlite3_finalize(prepared.Statement);
    mConnection.reset();
    if (mLockedFile >= 0) close(mLockedFile);
}

Statement Database::Prepare(const char* sql) {
    Prepared& prepared = mPrepared[sql];
    // A statement whose rows are still being read is in use: the same text inside that loop gets one of its own.
    const bool own = prepared.Statement == nullptr || prepared.InUse;
    sqlite3_stmt* statement = nullptr;
    if (own) {
        Check(mConnection.get(),
              sqlite3_prepare_v3(mConnection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
        if (mAccess == Access::Reader && !sqlite3_stmt_readonly(statement)) {
            sqlite3_finalize(statement);
            throw WriteNeeded{};
        }
        if (prepared.Statement != nullptr) return Statement(statement, nullptr);
        prepared.Statement = statement;
    }
    prepared.InUse = true;
    return Statement(prepared.Statement, &prepared.InUse);
}

int64_t Database::Changes() const {
    return sqlite3_total_changes64(mConnection.get());
}

void Database::RunScript(const char* sql) {
    Check(mConnection.get(), sqlite3_exec(mConnection.get(), sql, nullptr, nullptr, nullptr));
}

Database::Savepoint::~Savepoint() {
    if (!mKept && sqlite3_get_autocommit(mDatabase.mConnection.get()) == 0)
        sqlite3_exec(mDatabase.mConnection.get(), "ROLLBACK TO part; RELEASE part", nullptr, nullptr, nullptr);
}

void Database::Savepoint::Keep() {
    mDatabase.Run("RELEASE part");
    mKept = true;
}

Database::Transaction::~Transaction() {
    sqlite3* connection = mDatabase.mConnection.get();
    const bool stillOpen = sqlite3_get_autocommit(connection) == 0;
    if (stillOpen) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace Vorlane::Server
