/*
 * Checks an emitted document and prints one line per check, with the same results as JSON. The
 * repeatable --ac option is pulled out of the arguments before the base class parses the rest, and
 * its values wait in m_authorities until execute() uses them. There the authority files, the
 * cancelled sale and the folders to search are gathered into one options object, and a single call
 * does the verification. Input that cannot be read ends the command before that call.
 */
#include "cli/VerifyCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "verification/DocumentVerifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

using verification::DocumentVerifier;
using verification::VerificationOptions;
using verification::VerificationResult;

VerifyCommand::VerifyCommand()
    : Command(u"conferir"_s,
              u"Confere um CFe ou CFeCanc emitido: assinatura, certificado, chave, QR, valores e layout."_s)
{
}

// ParsedArguments holds one value per option name, so a repeated --ac would lose all but one. The
// list is cleared first so that a second run on the same object does not inherit authorities from
// the one before.
int VerifyCommand::run(const QStringList &arguments, CliOutput &output)
{
    // --ac may come several times: its values are taken here, the rest is read as usual.
    m_authorities.clear();
    QStringList rest;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The marker itself matches neither branch below and so goes into rest, where the base
        // class still needs it to know that the options have ended.
        if (!optionsEnded && argument == u"--"_s)
            optionsEnded = true;
        if (!optionsEnded && argument == u"--ac"_s) {
            if (i + 1 >= arguments.size()) {
                output.usage(u"a opção --ac precisa de um valor (ARQUIVO.pem)"_s);
                return ExitCode::BadUsage;
            }
            // Takes the next argument whatever it looks like, and the increment keeps the loop
            // from reading it again as a file name.
            m_authorities << arguments.at(++i);
        } else if (!optionsEnded && argument.startsWith(u"--ac="_s)) {
            // Five is the length of "--ac=", so "--ac=a.pem" yields "a.pem".
            m_authorities << argument.mid(5);
        } else {
            rest << argument;
        }
    }
    return Command::run(rest, output);
}

QList<OptionDefinition> VerifyCommand::options() const
{
    // --ac is listed so that the help shows it, although run() has already removed its uses from
    // what the parser receives.
    return {{u"venda"_s, u"ARQUIVO"_s,
             u"a venda emitida que o cancelamento cancela (sem ela, procurada pela chave em Retornos)"_s},
            {u"ac"_s, u"ARQUIVO.pem"_s, u"uma autoridade certificadora confiável (pode vir várias vezes)"_s},
            helpOption()};
}

QString VerifyCommand::usageLine() const
{
    return u"kovrex-cli conferir ARQUIVO [--venda ARQUIVO] [--ac ARQUIVO.pem]…"_s;
}

QString VerifyCommand::helpDetails() const
{
    return u"Confere sem rede e sem a biblioteca do equipamento: a assinatura XML-DSig do infCFe (xmlsec1),\n"
           u"o certificado (validade na emissão, titular, emissor e cadeia até uma autoridade de --ac), a chave\n"
           u"(módulo 11 e cada parte contra o documento), a assinatura do QR (a regra do emulador), os valores\n"
           u"(vProd, vItem, totais, vCFe, rateio, troco; arredondamento meio para cima, ao centavo) e o layout\n"
           u"(os XSD da pasta Schemas da pasta do programa); de um cancelamento, também chCanc e a venda\n"
           u"cancelada (comprador, total e emissão), dada com --venda ou achada pela chave na pasta do arquivo\n"
           u"ou em Retornos da pasta de trabalho.\n"
           u"\n"
           u"Saída padrão: uma linha por item, \"OK\", \"FALHA\" ou \"NÃO VERIFICADO\", dois espaços, o item e o\n"
           u"motivo (\"OK  assinatura: …\"). Sem --ac a cadeia do certificado fica NÃO VERIFICADO.\n"
           u"Código de saída: 0 quando nenhum item falha, 1 quando algum falha, 2 para uso inválido ou um\n"
           u"ARQUIVO que não é um documento emitido.\n"_s;
}

int VerifyCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    if (arguments.positionals.isEmpty()) {
        output.usage(u"falta o ARQUIVO; veja \"kovrex-cli conferir --help\"."_s);
        return ExitCode::BadUsage;
    }
    const QString path = arguments.positionals.first();
    VerificationOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    for (const QString &authority : std::as_const(m_authorities)) {
        QString error;
        const QByteArray text = DocumentVerifier::readAuthorityFile(authority, &error);
        // An empty result is the sign of failure, with the reason in error. One bad authority file
        // stops the command, so the chain is never judged with fewer authorities than the user
        // named.
        if (text.isEmpty()) {
            output.usage(error);
            return ExitCode::BadUsage;
        }
        options.authorities << text;
    }
    if (const std::optional<QString> sale = arguments.value(u"venda"_s)) {
        QFile file(*sale);
        // The size is tested before opening, so an oversized file is never read into memory. A
        // file of exactly kMaximumSize is still accepted, and a folder or a missing path fails
        // isFile().
        if (!QFileInfo(*sale).isFile() || QFileInfo(*sale).size() > DocumentVerifier::kMaximumSize ||
            !file.open(QIODevice::ReadOnly)) {
            output.usage(u"a venda %1 não pôde ser lida"_s.arg(QDir::toNativeSeparators(*sale)));
            return ExitCode::BadUsage;
        }
        options.sale = file.readAll();
    }
    const QString workFolder = globals().chosenWorkFolder().value_or(options.programFolder);
    // Two places to look for the cancelled sale: the document's own folder, then Retornos in the
    // work folder. The work folder falls back to the program's folder when none was chosen.
    options.saleFolders << QFileInfo(path).absolutePath() << QDir(workFolder).filePath(u"Retornos"_s);

    const VerificationResult result = DocumentVerifier::verifyFile(path, options);
    output.report().insert(u"comando"_s, name());
    output.report().insert(u"arquivo"_s, path);
    // A refusal means the file could not be judged at all, which differs from a failed check: the
    // report gets the reason and no list of checks, and the exit code is BadUsage.
    if (result.refused()) {
        output.report().insert(u"recusa"_s, result.refusal);
        output.usage(u"%1: %2"_s.arg(QDir::toNativeSeparators(path), result.refusal));
        return ExitCode::BadUsage;
    }
    output.report().insert(
        u"documento"_s, result.document == VerificationResult::Document::Cancellation ? u"cancelamento"_s : u"venda"_s);
    output.report().insert(u"chave"_s, result.id);
    QStringList lines;
    QJsonArray checks;
    // Both forms are filled in one pass, so the printed lines and the JSON entries have the same
    // order and number.
    for (const verification::VerificationCheck &check : result.checks) {
        lines << check.line();
        checks.append(QJsonObject{{u"item"_s, verification::VerificationCheck::kindId(check.kind)},
                                  {u"nome"_s, verification::VerificationCheck::kindName(check.kind)},
                                  {u"veredito"_s, verification::VerificationCheck::verdictId(check.verdict)},
                                  {u"texto"_s, verification::VerificationCheck::verdictText(check.verdict)},
                                  {u"motivo"_s, check.reason}});
    }
    output.report().insert(u"verificacoes"_s, checks);
    output.printLines(lines);
    // Only a failed check changes the exit code. By the help text, an item left unverified, such
    // as the chain without --ac, still ends in 0.
    return result.anyFailed() ? ExitCode::Failed : ExitCode::Success;
}

} // namespace kovrex::cli
