#pragma once

#include <QString>

#include <exception>

namespace kovrex {

// An operating-system error: a code and its text, as the platform reports it.
class OsError : public std::exception
{
public:
    OsError(int code, QString message) : m_code(code), m_message(std::move(message)) {}

    int code() const { return m_code; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "operating-system error"; }

    // errno and its text (a missing or unreadable file).
    static OsError fromErrno(int errnoValue);
    // The file carries no version record.
    static OsError resourceTypeNotFound();
    // The version record is damaged (truncated, lengths past its end, a loop).
    static OsError invalidData();

    static constexpr int kResourceTypeNotFound = 1813;
    static constexpr int kInvalidData = 13;

private:
    int m_code;
    QString m_message;
};

} // namespace kovrex
