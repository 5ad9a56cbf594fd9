/*
 * Turns a saved sale or cancellation into a receipt and delivers it as text, PNG, PDF or printer
 * bytes. The arguments are first reduced to a Request, where each combination that makes no sense
 * is refused before a file is opened. The loader then reads the document, a single ReceiptLayout
 * is built from it, and the chosen output draws that layout, so the formats share one arrangement
 * of the receipt. The JSON report is prepared beside it and handed over only once the output has
 * succeeded. Missing fields and notices do not stop the drawing; they are told at the end.
 */
#include "cli/ReceiptCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "receipt/EscPosWriter.h"
#include "receipt/LoadedReceipt.h"
#include "receipt/ReceiptLayout.h"
#include "receipt/ReceiptLoader.h"
#include "receipt/TextReceipt.h"
#include "receiptimage/ReceiptPicture.h"
#include "receiptprinter/PrinterSender.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// What the command was asked for, read from its arguments.
struct Request
{
    // Text is both the first kind and the default, so a command line without an output option
    // prints to standard output and leaves target empty.
    enum class Output { Text, Png, Pdf, EscPos };
    Output output = Output::Text;
    // Destination as typed. For ESC/POS it is also parsed into printer, and it is printer that the
    // sending uses.
    QString target;
    QString document;
    QString sale;
    receipt::ReceiptOptions options;
    // Set only once width and columns have been accepted together; request() returns no Request
    // without it.
    receipt::Paper paper;
    receipt::EscPosOptions escpos;
    // Set only in the ESC/POS branch. It selects writePicture() over write() in execute(), so the
    // printer gets the receipt as one bitmap.
    bool wholePicture = false;
    receipt::PrinterTarget printer;
};

// Checks run from the general to the particular, and the first failure writes its own usage
// message and returns std::nullopt. The caller therefore has nothing to print and only picks the
// exit code.
std::optional<Request> request(const ParsedArguments &arguments, CliOutput &output)
{
    Request r;
    if (arguments.positionals.isEmpty()) {
        output.usage(u"falta o ARQUIVO; veja \"kovrex-cli extrato --help\"."_s);
        return std::nullopt;
    }
    r.document = arguments.positionals.first();
    // Counts the outputs asked for instead of stopping at the first. --texto --png a.png gives 2
    // and is refused below, while --texto alone gives 1 and leaves the default kind in place.
    int outputs = arguments.has(u"texto"_s) ? 1 : 0;
    for (const auto &[option, kind] :
         {std::pair{u"png"_s, Request::Output::Png}, std::pair{u"pdf"_s, Request::Output::Pdf},
          std::pair{u"escpos"_s, Request::Output::EscPos}}) {
        if (const std::optional<QString> target = arguments.value(option)) {
            ++outputs;
            r.output = kind;
            r.target = *target;
            // An empty destination, as in --png=, is refused here, before it could reach a file or
            // printer routine.
            if (r.target.isEmpty()) {
                output.usage(u"--%1 precisa do destino."_s.arg(option));
                return std::nullopt;
            }
        }
    }
    // Must come before r.output is relied on: with two targets the loop would have kept just the
    // last one in its list.
    if (outputs > 1) {
        output.usage(u"escolha uma saída só: --texto, --png, --pdf ou --escpos."_s);
        return std::nullopt;
    }
    // These options have an effect only in the ESC/POS branch below. Refusing them with another
    // output tells the user, where they would otherwise be ignored in silence. A new printer
    // option has to be added to this test and to its message.
    const bool escposOnly = arguments.has(u"pagina-de-codigo"_s) || arguments.has(u"qr-imagem"_s) ||
                            arguments.has(u"sem-corte"_s) || arguments.has(u"imagem-inteira"_s);
    if (escposOnly && r.output != Request::Output::EscPos) {
        output.usage(u"--pagina-de-codigo, --qr-imagem, --imagem-inteira e --sem-corte valem só com --escpos."_s);
        return std::nullopt;
    }
    if (r.output == Request::Output::EscPos) {
        // The fallback goes through fromName() like a typed name, so the default and the help text
        // must both stay a name it knows.
        const QString page = arguments.value(u"pagina-de-codigo"_s).value_or(u"pc860"_s);
        const std::optional<receipt::PrinterCodePage::Id> codePage = receipt::PrinterCodePage::fromName(page);
        if (!codePage) {
            output.usage(u"--pagina-de-codigo deve ser pc860, pc850, wpc1252 ou ascii."_s);
            return std::nullopt;
        }
        r.escpos.codePage = *codePage;
        r.escpos.symbolsAsImages = arguments.has(u"qr-imagem"_s);
        // The option is a negative one: the paper is cut unless --sem-corte is given.
        r.escpos.cut = !arguments.has(u"sem-corte"_s);
        r.wholePicture = arguments.has(u"imagem-inteira"_s);
        QString error;
        // The destination is parsed before the document is loaded, so a malformed printer address
        // is reported without any work done.
        const std::optional<receipt::PrinterTarget> target = receipt::PrinterTarget::parse(r.target, &error);
        if (!target) {
            output.usage(u"--escpos: "_s + error);
            return std::nullopt;
        }
        r.printer = *target;
    }
    // Letter case is ignored, so "m" is taken as "M". The comparison below is on the whole text,
    // so "LM" or an empty value is refused.
    const QString level = arguments.value(u"qr-nivel"_s).value_or(u"L"_s).toUpper();
    if (level != u"L"_s && level != u"M"_s) {
        output.usage(u"--qr-nivel deve ser L ou M."_s);
        return std::nullopt;
    }
    r.options.qrLevelM = level == u"M"_s;
    r.sale = arguments.value(u"venda"_s).value_or(QString());
    r.options.summary = arguments.has(u"resumido"_s);
    r.options.singleBarcode = arguments.has(u"barras-44"_s);
    const QString width = arguments.value(u"largura"_s).value_or(u"80"_s);
    // Compared as text, so " 80" and "080" are refused, and the toInt() further down can only
    // yield 80 or 58.
    if (width != u"80"_s && width != u"58"_s) {
        output.usage(u"--largura deve ser 80 ou 58."_s);
        return std::nullopt;
    }
    // Zero stands for "not given" and leaves the choice to Paper::of(). It cannot be typed:
    // --colunas 0 fails the check below, as do a negative number and a text that is not a number.
    int columns = 0;
    if (const std::optional<QString> text = arguments.value(u"colunas"_s)) {
        bool ok = false;
        columns = text->toInt(&ok);
        if (!ok || columns <= 0) {
            output.usage(u"--colunas deve ser um número: 48 ou 64 em 80 mm, 32 ou 42 em 58 mm."_s);
            return std::nullopt;
        }
    }
    // Width and columns are judged together, because a column count belongs to one paper: by the
    // help text, 64 goes with 80 mm and 42 with 58 mm, so 64 on 58 mm ends in the message below.
    const std::optional<receipt::Paper> paper = receipt::Paper::of(width.toInt(), columns);
    if (!paper) {
        output.usage(
            u"--colunas %1 não cabe em %2 mm: use 48 ou 64 em 80 mm, 32 ou 42 em 58 mm."_s.arg(columns).arg(width));
        return std::nullopt;
    }
    r.paper = *paper;
    return r;
}

// The receipt as data, for --json.
QJsonObject reportOf(const receipt::LoadedReceipt &loaded, const receipt::ReceiptLayout &layout)
{
    const receipt::Receipt &r = loaded.receipt;
    QJsonObject report;
    report.insert(u"arquivo"_s, loaded.documentPath);
    report.insert(u"tipo"_s, r.kind == receipt::Receipt::Kind::Cancellation ? u"cancelamento"_s : u"venda"_s);
    report.insert(u"chave"_s, r.key);
    // Only a cancellation refers to another sale, so a reader of the JSON must not expect these
    // two keys for a plain sale.
    if (r.kind == receipt::Receipt::Kind::Cancellation) {
        report.insert(u"chaveVendaCancelada"_s, r.saleKey);
        report.insert(u"vendaCancelada"_s, loaded.salePath);
    }
    report.insert(u"teste"_s, r.test);
    report.insert(u"largura"_s, layout.paper().millimetres);
    report.insert(u"colunas"_s, layout.paper().columns);
    report.insert(u"camposAusentes"_s, QJsonArray::fromStringList(r.missingFields));
    // Notices come from two places, reading the document and fitting it on the paper, and are
    // joined in that order. The end of execute() writes the same joined list.
    report.insert(u"avisos"_s, QJsonArray::fromStringList(r.notices + layout.notices()));
    report.insert(u"qrCode"_s, QJsonArray::fromStringList(r.qrContents));
    return report;
}

} // namespace

// Works on the raw argument array, so it can be answered before any Qt application object exists.
// The command name and the option are looked for independently, in either order, and both must be
// present.
bool ReceiptCommand::paints(int argc, char *argv[])
{
    // The command's name may follow global options; an option may be written --opção=VALOR.
    bool receipt = false;
    bool picture = false;
    for (int i = 1; i < argc; ++i) {
        // What follows "--" is no longer an option, so a file called --png after it does not
        // count.
        if (std::strcmp(argv[i], "--") == 0)
            break;
        receipt = receipt || std::strcmp(argv[i], "extrato") == 0;
        // Keep in step with the uses of ReceiptPicture in execute(): these are the three options
        // that lead to it. Plain --escpos is absent because it goes through EscPosWriter::write().
        for (const char *option : {"--png", "--pdf", "--imagem-inteira"}) {
            const std::size_t size = std::strlen(option);
            // The character after the name must end the argument or be "=". For --png, 5
            // characters long, argv[i][5] is '\0' in "--png" and '=' in "--png=a.png", while
            // "--pngx" is rejected. The index is valid because strncmp() has already matched that
            // many characters.
            if (std::strncmp(argv[i], option, size) == 0 && (argv[i][size] == '\0' || argv[i][size] == '='))
                picture = true;
        }
    }
    return receipt && picture;
}

ReceiptCommand::ReceiptCommand()
    : Command(u"extrato"_s, u"Desenha o extrato do CF-e-SAT de uma venda ou de um cancelamento emitidos."_s)
{
}

QList<OptionDefinition> ReceiptCommand::options() const
{
    // Entries with an empty second member are flags, which request() reads with has(); the others
    // carry a value. The defaults named in these texts are set by the value_or() calls there, so
    // change both together.
    return {
        {u"venda"_s, u"ARQUIVO"_s, u"a venda cancelada, para o extrato de um cancelamento"_s},
        {u"resumido"_s, {}, u"extrato resumido: sem a lista de itens"_s},
        {u"largura"_s, u"MM"_s, u"largura do papel: 80 (padrão) ou 58"_s},
        {u"colunas"_s, u"N"_s, u"colunas de texto: 48 (padrão) ou 64 em 80 mm, 32 (padrão) ou 42 em 58 mm"_s},
        {u"barras-44"_s, {}, u"um código de barras de 44 dígitos onde o papel permite (padrão: dois de 22)"_s},
        {u"qr-nivel"_s, u"NÍVEL"_s, u"correção de erros do QR Code: L (padrão) ou M"_s},
        {u"texto"_s, {}, u"o extrato em texto na saída padrão (padrão)"_s},
        {u"png"_s, u"SAÍDA"_s, u"o extrato como imagem PNG a 203 dpi"_s},
        {u"pdf"_s, u"SAÍDA"_s, u"o extrato como PDF da largura do papel e do comprimento do extrato"_s},
        {u"escpos"_s, u"DESTINO"_s,
         u"o extrato em ESC/POS para um arquivo, um dispositivo (/dev/usb/lp0), uma fila do CUPS "
         u"(cups:FILA) ou uma impressora de rede (host:porta; porta 9100 com host: ou tcp:host)"_s},
        {u"pagina-de-codigo"_s, u"PÁGINA"_s, u"página de código do texto: pc860 (padrão), pc850, wpc1252 ou ascii"_s},
        {u"qr-imagem"_s, {}, u"QR Code e códigos de barras como imagem (GS v 0), para impressoras sem eles"_s},
        {u"imagem-inteira"_s, {}, u"o extrato inteiro como uma imagem (GS v 0)"_s},
        {u"sem-corte"_s, {}, u"sem o corte parcial do papel no fim"_s},
        helpOption()};
}

QString ReceiptCommand::usageLine() const
{
    return u"kovrex-cli extrato ARQUIVO [--venda ARQUIVO_DA_VENDA] [--resumido]\n"
           u"       [--largura 80|58] [--colunas N] [--barras-44] [--qr-nivel L|M]\n"
           u"       [--texto | --png SAÍDA | --pdf SAÍDA | --escpos DESTINO]\n"
           u"       [--pagina-de-codigo PÁGINA] [--qr-imagem] [--imagem-inteira]\n"
           u"       [--sem-corte]"_s;
}

QString ReceiptCommand::helpDetails() const
{
    return u"ARQUIVO é um CFe ou um CFeCanc como o SAT os emitiu (por exemplo Retornos/Resp_venda.xml).\n"
           u"Para um cancelamento sem --venda, a venda cancelada é procurada pela chave de chCanc na pasta\n"
           u"do cancelamento e em Retornos, na pasta do programa.\n"
           u"Não usa a biblioteca do equipamento.\n"
           u"Erro padrão: cada campo ausente pelo seu caminho (ide/nserieSAT...) e cada aviso.\n"
           u"Código de saída: 0 com o extrato desenhado, 1 desenhado com campos ausentes ou avisos,\n"
           u"2 para uso inválido, ARQUIVO que não é uma venda ou um cancelamento emitidos, ou destino que não\n"
           u"aceitou o extrato inteiro (nada é dado como impresso).\n"_s;
}

int ReceiptCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    const std::optional<Request> r = request(arguments, output);
    if (!r)
        return ExitCode::BadUsage;
    // Without a chosen work folder the program's own folder is searched, which is what the help
    // text promises for the cancelled sale.
    const receipt::LoadedReceipt loaded =
        receipt::ReceiptLoader::load(r->document, r->sale, r->options,
                                     globals().chosenWorkFolder().value_or(QCoreApplication::applicationDirPath()));
    if (!loaded.ok()) {
        output.usage(loaded.error);
        return ExitCode::BadUsage;
    }
    if (!loaded.salePath.isEmpty())
        output.info(u"venda cancelada: %1"_s.arg(loaded.salePath));
    // Built once and passed to each renderer and to the report, so the notices told at the end
    // belong to the very layout that was drawn.
    const receipt::ReceiptLayout layout(loaded.receipt, r->paper);
    QJsonObject report = reportOf(loaded, layout);
    report.insert(u"comando"_s, name());
    QString error;
    switch (r->output) {
    case Request::Output::Text: {
        QStringList lines = receipt::TextReceipt::render(layout).split(u'\n');
        // Counts on the rendered text ending with a line feed: "a\nb\n" splits into "a", "b" and
        // an empty entry, which would print as an extra blank line. If render() stopped ending its
        // text so, this would drop a real line.
        lines.removeLast();
        output.printLines(lines);
        report.insert(u"texto"_s, QJsonArray::fromStringList(lines));
        break;
    }
    case Request::Output::Png:
        if (!receipt::ReceiptPicture::writePng(layout, r->target, &error)) {
            output.usage(error);
            return ExitCode::BadUsage;
        }
        break;
    case Request::Output::Pdf:
        if (!receipt::ReceiptPicture::writePdf(layout, r->target, &error)) {
            output.usage(error);
            return ExitCode::BadUsage;
        }
        break;
    case Request::Output::EscPos: {
        receipt::EscPosWriter writer(r->escpos);
        // Both calls return the full byte sequence in memory, so the writer's problems can be
        // examined before the first byte leaves.
        const QByteArray bytes = r->wholePicture
                                     ? writer.writePicture(receipt::ReceiptPicture::monoBitmap(layout), r->paper)
                                     : writer.write(layout);
        if (!writer.problems().isEmpty()) {
            // Nothing is sent that would print cut off.
            for (const QString &problem : writer.problems())
                output.error(problem);
            output.usage(u"%1: nada foi enviado."_s.arg(r->printer.describe()));
            return ExitCode::BadUsage;
        }
        // A failed delivery gives the same exit code as bad usage, as the help text states, but is
        // reported as an error since the command line itself was right.
        if (!receipt::PrinterSender::send(bytes, r->printer, &error)) {
            output.error(error);
            return ExitCode::BadUsage;
        }
        output.info(u"%1 bytes enviados para %2"_s.arg(bytes.size()).arg(r->printer.describe()));
        report.insert(u"bytes"_s, bytes.size());
        break;
    }
    }
    // For a printer the report holds its description, not the text typed, matching the messages
    // above.
    if (r->output != Request::Output::Text)
        report.insert(u"saida"_s, r->output == Request::Output::EscPos ? r->printer.describe() : r->target);
    // Copied only here, after the early returns, so a failed output never leaves this report's
    // entries behind as if a receipt had been made.
    for (auto it = report.constBegin(); it != report.constEnd(); ++it)
        output.report().insert(it.key(), it.value());
    for (const QString &field : loaded.receipt.missingFields)
        output.error(u"campo ausente: %1"_s.arg(field));
    for (const QString &notice : loaded.receipt.notices + layout.notices())
        output.error(notice);
    // The receipt has been delivered by now. Failed here means it was drawn but is not complete,
    // which a script can tell from BadUsage, where nothing was accepted in full.
    return loaded.receipt.complete() ? ExitCode::Success : ExitCode::Failed;
}

} // namespace kovrex::cli
