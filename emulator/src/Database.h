#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kovrex::sat {

class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One prepared SQLite statement; bind by position (from 1), step, read columns (from 0).
class Statement
{
public:
    Statement(sqlite3 *db, std::string_view sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, std::int64_t value);
    Statement &bind(int index, std::string_view text);
    Statement &bindNull(int index);
    // True while a row is available.
    bool step();
    void run();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

// A connection to the device's database: WAL journal, full synchronisation, foreign keys on.
class Database
{
public:
    explicit Database(const std::string &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void exec(const char *sql);
    Statement prepare(std::string_view sql) { return Statement(m_db, sql); }
    std::int64_t lastInsertId() const;
    // For a connection inherited through fork(): forget it without closing, as SQLite requires.
    void abandon() { m_db = nullptr; }
    // Whether the database file was deleted or renamed since it was opened: the connection then
    // writes into a file that no longer has the path.
    bool hasMoved();
    // Empties the journal (a TRUNCATE checkpoint) once it holds more than a few hundred pages, so
    // that it never grows with the device's age. Outside a transaction; failures are left to the
    // next time.
    void checkpointWhenLarge();

private:
    static int walCommitted(void *self, sqlite3 *db, const char *name, int pages);

    sqlite3 *m_db = nullptr;
    int m_walPages = 0;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without commit().
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_open = true;
};

} // namespace kovrex::sat
