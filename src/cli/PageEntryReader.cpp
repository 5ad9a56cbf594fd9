/*
 * Turns parsed arguments and secrets into the entries for one function's page, or into the first
 * refusal met. read() walks the function's options and then its secrets, checks each value against
 * its control and queues it, so texts keep the table's order. File options go through InputFiles,
 * and the entries own the temporary folder that may hold standard input, so they must outlive any
 * use of those paths.
 */
#include "cli/PageEntryReader.h"

#include "cli/InputFiles.h"
#include "cli/InputLimits.h"
#include "cli/Secrets.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// The memo's own line break, as a plain-text memo gives its text.
QString memoLineBreaks(QString text)
{
    // The pair goes first: replacing lone CRs first would turn "a\r\nb" into "a\n\nb", with a line
    // too many.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

QString PageEntryReader::signatureText(const QByteArray &fileContent)
{
    // Line breaks are made uniform before the end is looked at, so one test covers LF, CR LF and
    // CR. Just one break is dropped: "abc\r\n" gives "abc", and "abc\n\n" gives "abc\n".
    QString text = memoLineBreaks(QString::fromUtf8(fileContent));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

std::variant<PageEntries, QString> PageEntryReader::read(const FunctionDescription &function,
                                                         const ParsedArguments &args, Secrets &secrets, Purpose purpose)
{
    PageEntries entries;
    for (const PageOption &option : function.options) {
        const QString optionName = u"--"_s + option.definition.name;
        // Checked before any value is read, so a conflicting pair is refused without opening a
        // file or consuming standard input for this option.
        if (!option.excludes.isEmpty() && args.has(option.definition.name) && args.has(option.excludes))
            return u"%1 e --%2 não podem ser dadas juntas."_s.arg(optionName, option.excludes);
        if (option.kind == PageOptionKind::Check) {
            // Entered even when the flag is absent, so the box is explicitly unticked rather than
            // left as it was.
            entries.checks.insert(option.control, args.flags.contains(option.definition.name));
            continue;
        }
        const std::optional<QString> given = args.value(option.definition.name);
        if (!given) {
            // The other way of filling the same control, or the control's start state.
            if (!option.excludes.isEmpty() && args.has(option.excludes))
                continue;
            // isNull(), not isEmpty(): a null default means the control is left alone, while an
            // empty one would be entered as a text. Uf is left out because its control is filled
            // by index, not by text.
            if (option.kind != PageOptionKind::Uf && !option.defaultText.isNull())
                entries.texts.append({option.control, option.defaultText, optionName});
            continue;
        }
        QString value = *given;
        switch (option.kind) {
        case PageOptionKind::Text:
        case PageOptionKind::ComboText:
            if (const std::optional<QString> refusal = InputLimits::refuseLength(optionName, option.control, value))
                return *refusal;
            break;
        case PageOptionKind::Cnpj: {
            const std::optional<QString> digits = InputLimits::cnpjDigits(value);
            if (!digits)
                return u"%1 não cabe no campo de CNPJ: até 14 dígitos, com ou sem \".\", \"/\" e \"-\"."_s.arg(
                    optionName);
            value = *digits;
            break;
        }
        case PageOptionKind::Uf: {
            const std::optional<int> index = InputLimits::ufIndex(value);
            if (!index)
                return u"%1: \"%2\" não é uma UF da lista."_s.arg(optionName, value);
            entries.ufIndex = *index;
            // The index is the whole entry; going on would also queue the abbreviation as a text
            // for the same control.
            continue;
        }
        case PageOptionKind::SignatureText: value = memoLineBreaks(value); break;
        case PageOptionKind::SignatureFile: {
            const InputFiles::Resolved resolved = InputFiles::resolve(value, entries.stdinFolder, optionName);
            if (!resolved.refusal.isEmpty())
                return resolved.refusal;
            QFile file(resolved.path);
            if (!file.open(QIODevice::ReadOnly))
                return u"%1: não foi possível ler o arquivo %2."_s.arg(optionName, value);
            value = signatureText(file.read(64 * 1024));
            break;
        }
        case PageOptionKind::File: {
            // What a file picker puts into the edit: an existing file's whole path, however long.
            const InputFiles::Resolved resolved = InputFiles::resolve(value, entries.stdinFolder, optionName);
            if (!resolved.refusal.isEmpty())
                return resolved.refusal;
            value = resolved.path;
            // Only a resolved file ticks the box, so the tick never comes without the path queued
            // below.
            if (!option.ticks.isEmpty())
                entries.checks.insert(option.ticks, true);
            // The "or" keeps a request made by an earlier option when a later file option makes
            // none.
            entries.generateCancellation = entries.generateCancellation || option.generatesCancellation;
            break;
        }
        case PageOptionKind::Check: break;
        }
        entries.texts.append({option.control, value, optionName});
    }
    for (const SecretInput &secret : function.secrets) {
        const std::optional<QString> value = secrets.value(secret.variable);
        // When the code was to come from standard input, its absence is reported with that
        // reading's own error, whatever the purpose. Otherwise only a call insists on codes, and
        // the name decides: a missing KOVREX_NOVO_CODIGO2 is refused, a missing KOVREX_PROXY_SENHA
        // is not.
        if (!value) {
            if (secrets.codeFromStdin() && secret.variable == Secrets::codeVariable())
                return secrets.stdinError();
            // A code left out is no empty code: a device counts the wrong codes it is given.
            if (purpose == Purpose::Call && secret.variable.contains(u"CODIGO"_s))
                return secret.variable == Secrets::codeVariable()
                           ? u"falta KOVREX_CODIGO (ou --codigo-stdin); nada foi chamado."_s
                           : u"falta %1; nada foi chamado."_s.arg(secret.variable);
        }
        // A secret left out and not refused above is still queued, as an empty text. The length
        // refusal names the variable, and the last field marks the text as coming from the
        // environment.
        const QString text = value.value_or(QString());
        if (const std::optional<QString> refusal = InputLimits::refuseLength(secret.variable, secret.control, text))
            return *refusal;
        entries.texts.append({secret.control, text, secret.variable, true});
    }
    return entries;
}

} // namespace kovrex::cli
