#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Vorlane::Server {

/// A statement with its values bound, stepped row by row. It must not outlive its database.
class Statement {
public:
    /// Steps to the next row; false when there is none.
    bool Next();
    int Int(int column) const;
    std::string Text(int column) const;

private:
    friend class Database;

    Statement(sqlite3* connection, const char* sql);
    void Bind(int64_t value);
    void Bind(std::string_view value);

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> mStatement;
    int mBound = 0;
};

/// An SQLite file, for one thread at a time. A commit is on disk when it returns. Values reach SQL only as bound
/// parameters, and every failure is an exception.
class Database {
public:
    /// Makes the file, readable by this user alone, when there is none.
    explicit Database(const std::filesystem::path& file);

    /// Runs statements that take no values.
    void RunScript(const char* sql);

    template <class... Values>
    Statement Query(const char* sql, const Values&... values) {
        Statement statement(mConnection.get(), sql);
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
        explicit Transaction(Database& database) : mDatabase(database) { database.RunScript("BEGIN IMMEDIATE"); }
        Transaction(const Transaction&) = delete;
        ~Transaction();

        void Commit() { mDatabase.RunScript("COMMIT"); }

    private:
        Database& mDatabase;
    };

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mConnection;
};

} // namespace Vorlane::Server
