#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovrex::cli {

// A command line taken apart by ArgumentParser: the values of the options given, the flags given
// and the other arguments in order. Values are exactly as given (nothing trimmed).
struct ParsedArguments
{
    QHash<QString, QString> values;
    QSet<QString> flags;
    QStringList positionals;

    bool has(const QString &option) const { return values.contains(option) || flags.contains(option); }
    std::optional<QString> value(const QString &option) const
    {
        const auto it = values.constFind(option);
        return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
};

} // namespace kovrex::cli
