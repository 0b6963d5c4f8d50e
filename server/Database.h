#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Vorlane::Server {

/// A statement with its values bound, stepped row by row. It must not outlive its database, which keeps it prepared
/// for the next time that its text is run.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    ~Statement();

    /// Steps to the next row; false when there is none.
    bool Next();
    int Int(int column) const;
    std::string Text(int column) const;

private:
    friend class Database;

    /// `inUse` marks the database's prepared copy as taken; without one the statement is its own.
    Statement(sqlite3_stmt* statement, bool* inUse) : mStatement(statement), mInUse(inUse) {}
    void Bind(int64_t value);
    void Bind(std::string_view value);

    sqlite3_stmt* mStatement;
    bool* mInUse;
    int mBound = 0;
};

/// An SQLite file, for one thread at a time. A commit is on disk when it returns. Values reach SQL only as bound
/// parameters, and every failure is an exception.
class Database {
public:
    /// Thrown by a reader at the first statement that would change the file.
    struct WriteNeeded {};

    enum class Access {
        /// Takes the file for itself: another writer on it, in this process or another, is refused.
        Writer,
        /// Reads what the writer has committed, beside it, and throws WriteNeeded instead of writing.
        Reader,
        /// Writes beside a running server without taking the file from it, as a developer's tool would.
        Editor,
    };

    /// Makes the file, readable by this user alone, when there is none. `commits` counts the commits that changed
    /// something, and may be shared between connections.
    Database(const std::filesystem::path& file, Access access, std::atomic<uint64_t>* commits = nullptr);
    ~Database();
    Database(const Database&) = delete;

    int64_t Changes() const;

    /// Runs statements that take no values.
    void RunScript(const char* sql);

    template <class... Values>
    Statement Query(const char* sql, const Values&... values) {
        Statement statement = Prepare(sql);
        (statement.Bind(values), ...);
        return statement;
    }

    template <class... Values>
    void Run(const char* sql, const Values&... values) {
        Query(sql, values...).Next();
    }

    /// Keeps all the changes made during its life, or none: whatever was not committed is rolled back.
    class Transaction {
    public:
        /// A writer's transaction takes the file's lock at once: a deferred one could not wait for it when it came to
        /// write.
        explicit Transaction(Database& database) : mDatabase(database) {
            database.Run(database.mAccess == Access::Reader ? "BEGIN" : "BEGIN IMMEDIATE");
        }
        Transaction(const Transaction&) = delete;
        ~Transaction();

        void Commit() { mDatabase.Run("COMMIT"); }

    private:
        Database& mDatabase;
    };

    /// Inside a transaction, keeps the changes made during its life, or none, without ending the transaction.
    class Savepoint {
    public:
        explicit Savepoint(Database& database) : mDatabase(database) { database.Run("SAVEPOINT part"); }
        Savepoint(const Savepoint&) = delete;
        ~Savepoint();

        void Keep();

    private:
        Database& mDatabase;
        bool mKept = false;
    };

private:
    friend class Statement;

    struct Prepared {
        sqlite3_stmt* Statement = nullptr;
        bool InUse = false;
    };

    /// The texts of statements are literals, so their addresses tell them apart.
    Statement Prepare(const char* sql);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mConnection;
    Access mAccess;
    std::unordered_map<const char*, Prepared> mPrepared;
    /// Held open with its lock for as long as this writer lives.
    int mLockedFile = -1;
};

} // namespace Vorlane::Server
