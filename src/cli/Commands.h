#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kovrex::cli {

class CliOutput;
class Command;

// Every verb of kovrex-cli, and the program's own --help.
class Commands
{
public:
    Commands();
    ~Commands();

    // The command of that name (function names with letter case ignored); nullptr when none.
    Command *find(const QString &name) const;

    // Runs the program's arguments (without the program's name); the exit status.
    int run(const QStringList &arguments, CliOutput &output) const;

    // The program's --help and --version.
    QString help() const;
    static QString version();

private:
    // The exit status of the command, before the output is finished.
    int dispatch(const QStringList &arguments, CliOutput &output) const;

    std::vector<std::unique_ptr<Command>> m_functions;
    std::vector<std::unique_ptr<Command>> m_others;
};

} // namespace kovrex::cli
