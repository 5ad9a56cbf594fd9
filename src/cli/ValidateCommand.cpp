/*
 * Validates each file given against the schema of its kind and layout, and folds the verdicts into
 * one exit code. The work goes in two passes: all names are resolved first, and only when none is
 * refused does the driver start and validate them in order. The kind is the same for the whole
 * run, while the layout is either imposed by the option or read from each document's own head.
 * Each verdict also becomes an entry of the JSON report.
 */
#include "cli/ValidateCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/InputFiles.h"
#include "cli/WorkbenchDriver.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

ValidateCommand::ValidateCommand()
    : Command(u"validar"_s, u"Faz o \"Validar xml\" de documentos contra o XSD do leiaute."_s)
{
}

QList<OptionDefinition> ValidateCommand::options() const
{
    return {{u"tipo"_s, u"TIPO"_s,
             u"venda (como EnviarDadosVenda), venda-emitida (CancelarUltimaVenda com o CFe emitido) ou "
             u"cancelamento (CancelarUltimaVenda com o XML de cancelamento)"_s},
            {u"layout"_s, u"LAYOUT"_s,
             u"0.07 ou 0.08 (padrão: o versaoDadosEnt ou versao do documento; 0.08 quando ele não diz)"_s},
            helpOption()};
}

QString ValidateCommand::usageLine() const
{
    return u"kovrex-cli validar --tipo venda|venda-emitida|cancelamento [--layout 0.07|0.08]\n"
           u"                   ARQUIVO..."_s;
}

QString ValidateCommand::helpDetails() const
{
    return u"Cada ARQUIVO (\"-\" é a entrada padrão) é validado por si, com o seu veredito; os XSD são\n"
           u"os da pasta Schemas da pasta do programa. Não precisa da biblioteca do equipamento.\n"
           u"Saída padrão: as linhas do memo de comando de cada arquivo. Código de saída: 0 quando\n"
           u"todos passam, 1 quando algum acusa falhas, 2 para uso inválido ou um ARQUIVO que não pode\n"
           u"ser lido (nada é validado).\n"_s;
}

QString ValidateCommand::documentLayout(const QString &file)
{
    // The start tag of infCFe is near the start of the document: its head is read, not the whole
    // document (a sale of megabytes is parsed once, by the validation).
    QFile in(file);
    // A file that cannot be opened gets the default layout here; this function reports no errors
    // and leaves them to the validation.
    if (!in.open(QIODevice::ReadOnly))
        return u"0.08"_s;
    const QString head = QString::fromUtf8(in.read(64 * 1024));
    // Allows a namespace prefix, so both <infCFe ...> and <x:infCFe ...> match. The capture is the
    // attribute text up to the closing ">".
    static const QRegularExpression tag(u"<(?:[A-Za-z_][\\w.-]*:)?infCFe\\b([^>]*)>"_s);
    const QString attributes = tag.match(head).captured(1);
    // The order is the precedence: versaoDadosEnt wins when both are present. The search for
    // versao cannot hit versaoDadosEnt by mistake, because an "=" must follow the name.
    for (const QString &name : {u"versaoDadosEnt"_s, u"versao"_s}) {
        // The first group is the quote character and \1 demands the same one at the end, so the
        // version is the second group: versao='0.07' gives 0.07.
        const QRegularExpression attribute(u"\\b"_s + name + u"\\s*=\\s*([\"'])([^\"']*)\\1"_s);
        const QString version = attribute.match(attributes).captured(2);
        // A version other than these two is passed over, so versao="0.06" ends in the default
        // 0.08.
        if (version == u"0.07"_s || version == u"0.08"_s)
            return version;
    }
    return u"0.08"_s;
}

int ValidateCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    static const QHash<QString, WorkbenchDriver::Validation> kinds{
        {u"venda"_s, WorkbenchDriver::Validation::Sale},
        {u"venda-emitida"_s, WorkbenchDriver::Validation::EmittedSale},
        {u"cancelamento"_s, WorkbenchDriver::Validation::Cancellation},
    };
    const std::optional<QString> tipo = arguments.value(u"tipo"_s);
    if (!tipo || !kinds.contains(*tipo)) {
        output.usage(u"--tipo deve ser venda, venda-emitida ou cancelamento."_s);
        return ExitCode::BadUsage;
    }
    const std::optional<QString> layout = arguments.value(u"layout"_s);
    if (layout && *layout != u"0.07"_s && *layout != u"0.08"_s) {
        output.usage(u"--layout deve ser 0.07 ou 0.08."_s);
        return ExitCode::BadUsage;
    }
    if (arguments.positionals.isEmpty()) {
        output.usage(u"falta o ARQUIVO; veja \"kovrex-cli validar --help\"."_s);
        return ExitCode::BadUsage;
    }
    // Every file is checked before any is validated: a name mistyped is said at once.
    std::shared_ptr<QTemporaryDir> stdinFolder;
    QStringList files;
    for (const QString &given : arguments.positionals) {
        // The temporary folder's pointer is declared outside the loop and lives to the end of the
        // method. QTemporaryDir deletes its folder when destroyed, so a path inside it must be
        // validated before then.
        const InputFiles::Resolved resolved = InputFiles::resolve(given, stdinFolder, QString());
        if (!resolved.refusal.isEmpty()) {
            output.usage(resolved.refusal);
            return ExitCode::BadUsage;
        }
        files << resolved.path;
    }
    WorkbenchDriver driver(output, globals());
    // Passes on that no device library is needed, so the command can run without one.
    if (const std::optional<int> failed = driver.start(QString(), needsLibrary()))
        return *failed;
    int status = ExitCode::Success;
    QJsonArray verdicts;
    for (const QString &file : files) {
        const QString fileLayout = layout ? *layout : documentLayout(file);
        const int verdict = driver.validate(kinds.value(*tipo), fileLayout == u"0.08"_s, file);
        // With a single file the exit code already tells the verdict, so the extra note is written
        // only to tell several files apart.
        if (files.size() > 1)
            output.note(verdict == ExitCode::Success ? u"válido"_s : u"inválido"_s, file);
        verdicts.append(QJsonObject{{u"arquivo"_s, file}, {u"layout"_s, fileLayout}, {u"valido"_s, verdict == 0}});
        // Keeps the gravest result, and a later valid file does not reset it. Verdicts Failed,
        // BadUsage, Failed give BadUsage, since once reached it stays; Failed followed by Success
        // gives Failed.
        if (verdict != ExitCode::Success)
            status = verdict == ExitCode::BadUsage || status == ExitCode::BadUsage ? int(ExitCode::BadUsage)
                                                                                   : int(ExitCode::Failed);
    }
    output.report().insert(u"comando"_s, name());
    output.report().insert(u"arquivosValidados"_s, verdicts);
    return status;
}

} // namespace kovrex::cli
