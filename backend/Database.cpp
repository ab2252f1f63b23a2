/*
 * Wraps one SQLite connection. Each call of run prepares a statement, binds its values, steps
 * through it and copies the rows out, so no result refers to SQLite's memory afterwards. SQLite's
 * result codes pass through check, which turns failures into exceptions; the rollback in the
 * destructor is the exception to this.
 */
#include "backend/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace backend {
namespace {

// How long a statement waits for another connection's lock before it fails as busy.
constexpr int kBusyMilliseconds = 5000;

int bind(sqlite3_stmt* statement, int position, const Database::Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, position, *number);
    const auto& bytes = std::get<std::string>(value);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the value must live until
    // the statement is finished. In run the caller's parameters do.
    return sqlite3_bind_blob64(statement, position, bytes.data(), bytes.size(), SQLITE_STATIC);
}

Database::Value read(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
        return int64_t{sqlite3_column_int64(statement, column)};
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    // A NULL and an empty blob both come back as a null pointer, and both are read as an empty
    // string.
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
}

}  // namespace

Database::Database(const std::filesystem::path& file) : handle(nullptr, sqlite3_close) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* opened = nullptr;
    const int code = sqlite3_open(file.c_str(), &opened);
    // SQLite usually hands out a handle even when opening fails. Owning it before the check gets
    // it closed and lets check read its message.
    handle.reset(opened);
    check(code);
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    executeScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
}

void Database::executeScript(const char* sql) { check(sqlite3_exec(handle.get(), sql, nullptr, nullptr, nullptr)); }

std::vector<Database::Row> Database::run(const char* sql, const std::vector<Value>& parameters) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(handle.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);

    int position = 0;
    for (const Value& parameter : parameters) check(bind(statement, ++position, parameter));

    std::vector<Row> rows;
    int code = 0;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row.values.push_back(read(statement, column));
        }
    }
    check(code);
    return rows;
}

void Database::check(int code) const {
    if (code == SQLITE_OK || code == SQLITE_DONE) return;
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(handle.get()));
}

Database::Transaction::Transaction(Database& database) : database(database) {
    // Takes the write lock at the start, so what the transaction reads cannot be changed by
    // another writer before it writes.
    database.executeScript("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    sqlite3* handle = database.handle.get();
    // Autocommit is off only while a transaction is open, so nothing happens after a commit. The
    // result is ignored because a destructor must not throw.
    if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit() { database.executeScript("COMMIT"); }

}  // namespace backend
