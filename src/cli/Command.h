#pragma once

#include "cli/GlobalOptions.h"
#include "cli/OptionDefinition.h"
#include "cli/ParsedArguments.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovrex::cli {

class CliOutput;

// One verb of kovrex-cli: a library function ("AtivarSAT") or a document operation ("validar").
// run() reads the command's arguments, answers --help, and otherwise executes the command.
class Command
{
public:
    Command(QString name, QString summary);
    virtual ~Command() = default;

    const QString &name() const { return m_name; }
    const QString &summary() const { return m_summary; }

    // Reads the arguments that follow the command's name and runs it; the exit status.
    virtual int run(const QStringList &arguments, CliOutput &output);

    // The Portuguese --help of the command.
    virtual QString help() const;

    // The options every command takes (besides the global ones).
    static OptionDefinition helpOption();

    // Whether the command needs the device library. A command that only works on documents
    // (validating, generating a cancellation) says no: it runs where no library is installed,
    // and starts without loading one.
    virtual bool needsLibrary() const { return true; }

    // The global options given before the command's name.
    void setLeadingGlobals(const GlobalOptions &globals) { m_globals = globals; }
    // The global options of this run, wherever they were given.
    const GlobalOptions &globals() const { return m_globals; }

protected:
    // The command's options, the common ones included.
    virtual QList<OptionDefinition> options() const = 0;
    // How many arguments that are not options the command takes.
    virtual int maxPositionals() const { return 0; }
    // "kovrex-cli NAME [opções]" and further lines.
    virtual QString usageLine() const;
    // What --help shows after the options (variables, output); empty by default.
    virtual QString helpDetails() const { return {}; }
    virtual int execute(const ParsedArguments &arguments, CliOutput &output) = 0;

    // The options as --help lists them.
    static QString optionList(const QList<OptionDefinition> &options);
    // Reads the arguments against `options` and the global options (taken into globals() and
    // applied to the output): the arguments, or the usage error already printed.
    std::optional<ParsedArguments> parse(const QStringList &arguments, const QList<OptionDefinition> &options,
                                         int maxPositionals, CliOutput &output);
    // Prints --help.
    void printHelp() const;

private:
    QString m_name;
    QString m_summary;
    GlobalOptions m_globals;
};

} // namespace kovrex::cli
