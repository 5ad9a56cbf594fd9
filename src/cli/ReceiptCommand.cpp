#include "cli/ReceiptCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "receipt/LoadedReceipt.h"
#include "receipt/ReceiptLayout.h"
#include "receipt/ReceiptLoader.h"
#include "receipt/TextReceipt.h"
#include "receiptimage/ReceiptPicture.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// What the command was asked for, read from its arguments.
struct Request
{
    enum class Output { Text, Png, Pdf };
    Output output = Output::Text;
    QString target;
    QString document;
    QString sale;
    receipt::ReceiptOptions options;
    receipt::Paper paper;
};

std::optional<Request> request(const ParsedArguments &arguments, CliOutput &output)
{
    Request r;
    if (arguments.positionals.isEmpty()) {
        output.usage(u"falta o ARQUIVO; veja \"kovrex-cli extrato --help\"."_s);
        return std::nullopt;
    }
    r.document = arguments.positionals.first();
    int outputs = arguments.has(u"texto"_s) ? 1 : 0;
    for (const auto &[option, kind] :
         {std::pair{u"png"_s, Request::Output::Png}, std::pair{u"pdf"_s, Request::Output::Pdf}}) {
        if (const std::optional<QString> target = arguments.value(option)) {
            ++outputs;
            r.output = kind;
            r.target = *target;
            if (r.target.isEmpty()) {
                output.usage(u"--%1 precisa do arquivo de saída."_s.arg(option));
                return std::nullopt;
            }
        }
    }
    if (outputs > 1) {
        output.usage(u"escolha uma saída só: --texto, --png ou --pdf."_s);
        return std::nullopt;
    }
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
    if (width != u"80"_s && width != u"58"_s) {
        output.usage(u"--largura deve ser 80 ou 58."_s);
        return std::nullopt;
    }
    int columns = 0;
    if (const std::optional<QString> text = arguments.value(u"colunas"_s)) {
        bool ok = false;
        columns = text->toInt(&ok);
        if (!ok || columns <= 0) {
            output.usage(u"--colunas deve ser um número: 48 ou 64 em 80 mm, 32 ou 42 em 58 mm."_s);
            return std::nullopt;
        }
    }
    const std::optional<receipt::Paper> paper = receipt::Paper::of(width.toInt(), columns);
    if (!paper) {
        output.usage(
            u"--colunas %1 não cabe em %2 mm: use 48 ou 64 em 80 mm, 32 ou 42 em 58 mm."_s.arg(columns).arg(width));
        return std::nullopt;
    }
    r.paper = *paper;
    return r;
}

void writeStdout(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

bool ReceiptCommand::paints(int argc, char *argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "extrato") != 0)
        return false;
    for (int i = 2; i < argc; ++i) {
        for (const char *option : {"--png", "--pdf", "--escpos"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

ReceiptCommand::ReceiptCommand()
    : Command(u"extrato"_s, u"Desenha o extrato do CF-e-SAT de uma venda ou de um cancelamento emitidos."_s)
{
}

QList<OptionDefinition> ReceiptCommand::options() const
{
    return {{u"venda"_s, u"ARQUIVO"_s, u"a venda cancelada, para o extrato de um cancelamento"_s},
            {u"resumido"_s, {}, u"extrato resumido: sem a lista de itens"_s},
            {u"largura"_s, u"MM"_s, u"largura do papel: 80 (padrão) ou 58"_s},
            {u"colunas"_s, u"N"_s, u"colunas de texto: 48 (padrão) ou 64 em 80 mm, 32 (padrão) ou 42 em 58 mm"_s},
            {u"barras-44"_s, {}, u"um código de barras de 44 dígitos onde o papel permite (padrão: dois de 22)"_s},
            {u"qr-nivel"_s, u"NÍVEL"_s, u"correção de erros do QR Code: L (padrão) ou M"_s},
            {u"texto"_s, {}, u"o extrato em texto na saída padrão (padrão)"_s},
            {u"png"_s, u"SAÍDA"_s, u"o extrato como imagem PNG a 203 dpi"_s},
            {u"pdf"_s, u"SAÍDA"_s, u"o extrato como PDF da largura do papel e do comprimento do extrato"_s},
            verboseOption(),
            helpOption()};
}

QString ReceiptCommand::usageLine() const
{
    return u"kovrex-cli extrato ARQUIVO [--venda ARQUIVO_DA_VENDA] [--resumido] [--largura 80|58] [--colunas N]\n"
           u"                   [--barras-44] [--qr-nivel L|M] (--texto | --png SAÍDA | --pdf SAÍDA)"_s;
}

QString ReceiptCommand::helpDetails() const
{
    return u"ARQUIVO é um CFe ou um CFeCanc como o SAT os emitiu (por exemplo Retornos/Resp_venda.xml).\n"
           u"Para um cancelamento sem --venda, a venda cancelada é procurada pela chave de chCanc na pasta\n"
           u"do cancelamento e em Retornos, na pasta do programa.\n"
           u"Não usa a biblioteca do equipamento.\n"
           u"Erro padrão: cada campo ausente pelo seu caminho (ide/nserieSAT...) e cada aviso.\n"
           u"Código de saída: 0 com o extrato desenhado, 1 desenhado com campos ausentes ou avisos,\n"
           u"2 para uso inválido ou ARQUIVO que não é uma venda ou um cancelamento emitidos (nada é escrito).\n"_s;
}

int ReceiptCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    const std::optional<Request> r = request(arguments, output);
    if (!r)
        return ExitCode::BadUsage;
    const receipt::LoadedReceipt loaded =
        receipt::ReceiptLoader::load(r->document, r->sale, r->options, QCoreApplication::applicationDirPath());
    if (!loaded.ok()) {
        output.usage(loaded.error);
        return ExitCode::BadUsage;
    }
    if (!loaded.salePath.isEmpty())
        output.info(u"venda cancelada: %1"_s.arg(loaded.salePath));
    const receipt::ReceiptLayout layout(loaded.receipt, r->paper);
    QString error;
    switch (r->output) {
    case Request::Output::Text: writeStdout(receipt::TextReceipt::render(layout)); break;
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
    }
    for (const QString &field : loaded.receipt.missingFields)
        output.error(u"campo ausente: %1"_s.arg(field));
    for (const QString &notice : loaded.receipt.notices + layout.notices())
        output.error(notice);
    return loaded.receipt.complete() ? ExitCode::Success : ExitCode::Failed;
}

} // namespace kovrex::cli
