#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace backend {

/// The service's SQLite file. Texts are stored as bytes, and values reach a statement only as bound parameters.
/// Failures throw `std::runtime_error`.
class Database {
public:
    using Value = std::variant<int64_t, std::string>;

    struct Row {
        int64_t integer(size_t column) const { return std::get<int64_t>(values.at(column)); }
        const std::string& text(size_t column) const { return std::get<std::string>(values.at(column)); }

        std::vector<Value> values;
    };

    /// Rolls back unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;

        void commit();

    private:
        Database& database;
    };

    explicit Database(const std::filesystem::path& file);

    /// Several statements without parameters.
    void executeScript(const char* sql);
    std::vector<Row> run(const char* sql, const std::vector<Value>& parameters = {});

private:
    void check(int code) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle;
};

}  // namespace backend
