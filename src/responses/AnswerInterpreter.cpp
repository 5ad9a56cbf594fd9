#include "responses/AnswerInterpreter.h"

#include "documents/DocumentPaths.h"
#include "responses/AnswerFields.h"
#include "responses/AnswerPieces.h"
#include "responses/Base64.h"
#include "responses/DecodedDocument.h"
#include "responses/Dialogs.h"
#include "responses/DisplayBlock.h"
#include "responses/ResponseFile.h"
#include "responses/ResponseMemo.h"
#include "responses/StatusReport.h"
#include "workbench/Utf8Text.h"
#include "workbench/TextRules.h"

#include <cstring>
#include <utility>

namespace kovrex {

namespace {

constexpr QByteArrayView kSaleCode = "06000";
constexpr QByteArrayView kCancellationCode = "07000";
constexpr QByteArrayView kEndToEndCode = "09000";
constexpr QByteArrayView kStatusCode = "10000";
constexpr QByteArrayView kLogCode = "15000";

// Lines waiting to go to the memo in one batch. Sent when a message box is about to show, when
// the interpretation ends (also at a failure) and before a save.
class Batch
{
public:
    explicit Batch(ResponseMemo &memo) : m_memo(memo) {}
    ~Batch() { flush(); }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // Starts a new line and gives the buffer to append its text to.
    QString &newLine()
    {
        if (m_any)
            m_text += QLatin1Char('\n');
        m_any = true;
        return m_text;
    }
    void line(const QString &text) { newLine() += text; }
    void line(const QString &label, QByteArrayView utf8Value)
    {
        QString &out = newLine();
        out += label;
        Utf8Text::append(out, utf8Value);
    }
    void lineUtf8(QByteArrayView utf8) { Utf8Text::append(newLine(), utf8); }
    void blockStart(const DisplayBlock &block)
    {
        line(QString());
        line(block.title);
    }
    // The document's lines, one memo line each (none for an empty document).
    void documentLines(const DecodedDocument &document)
    {
        if (document.hasLines())
            document.appendDisplayLines(newLine());
    }
    void reserve(qsizetype extra) { m_text.reserve(m_text.size() + extra); }

    void flush()
    {
        if (!m_any)
            return;
        m_memo.appendLines(m_text);
        m_text = QString();
        m_any = false;
    }

private:
    ResponseMemo &m_memo;
    QString m_text;
    bool m_any = false;
};

// The answer up to a zero byte (the library's answers are NUL-terminated).
QByteArrayView answerView(const QByteArray &answer)
{
    const void *zero = std::memchr(answer.constData(), 0, std::size_t(answer.size()));
    return zero ? QByteArrayView(answer.constData(), static_cast<const char *>(zero) - answer.constData())
                : QByteArrayView(answer);
}

bool pieceIs(QByteArrayView answer, qsizetype index, QByteArrayView code)
{
    const auto piece = AnswerPieces::piece(answer, index);
    return piece && *piece == code;
}

// Clears the memo and shows the response text; the text is released right after.
void showResponseText(ResponseMemo &memo, QByteArrayView answer)
{
    memo.setText(Utf8Text::decode(answer));
}

// Fields first .. last joined without separator and decoded from Base64, read in place.
DecodedDocument decodeFields(const AnswerFields &fields, qsizetype first, qsizetype last)
{
    return DecodedDocument(Base64::decode(fields.span(first, last)));
}

// The sale display (steps 1 to 4); false at the first missing field.
bool showSale(const AnswerFields &fields, Batch &batch)
{
    static const std::pair<QString, int> kInfo[] = {
        {QStringLiteral("Data_Hora da emissão: "), 7}, {QStringLiteral("Chave de Consulta: "), 8},
        {QStringLiteral("Total da CFe: "), 9},         {QStringLiteral("CPF_CNPJ do Cliente: "), 10},
        {QStringLiteral("Assinatura QRCODE: "), 11},
    };
    const DisplayBlock info = DisplayBlock::saleInfo();
    batch.blockStart(info);
    for (const auto &[label, index] : kInfo) {
        const auto value = fields.at(index);
        if (!value)
            return false;
        batch.line(label, *value);
    }
    batch.line(info.closing());
    return true;
}

bool showCancellationInfo(const AnswerFields &fields, Batch &batch)
{
    static const std::pair<QString, int> kInfo[] = {
        {QStringLiteral("Data_Hora da emissão: "), 7},
        {QStringLiteral("Chave de Consulta: "), 8},
        {QStringLiteral("Total da CFe: "), 9},
    };
    const DisplayBlock info = DisplayBlock::cancellationInfo();
    batch.blockStart(info);
    for (const auto &[label, index] : kInfo) {
        const auto value = fields.at(index);
        if (!value)
            return false;
        batch.line(label, *value);
    }
    const QString customer = QStringLiteral("CPF_CNPJ do Cliente: ");
    const QString signature = QStringLiteral("Assinatura QRCODE: ");
    if (fields.count() == 11) {
        // An answer of exactly 11 fields carries no CPF or CNPJ: field 10 is the signature.
        batch.line(customer);
        batch.line(signature, *fields.at(10));
    } else {
        const auto cpf = fields.at(10);
        if (!cpf)
            return false;
        batch.line(customer, *cpf);
        const auto qr = fields.at(11);
        if (!qr)
            return false;
        batch.line(signature, *qr);
    }
    batch.line(info.closing());
    return true;
}

// Field 6 as a Base64 block and its decoded document as an XML block.
DecodedDocument showDocumentBlocks(const AnswerFields &fields, Batch &batch, const DisplayBlock &base64Block,
                                   const DisplayBlock &xmlBlock)
{
    const QByteArrayView base64 = fields.at(6).value_or(QByteArrayView());
    DecodedDocument document(Base64::decode(base64));
    batch.reserve(base64.size() + document.bytes().size() + 256);
    batch.blockStart(base64Block);
    batch.lineUtf8(base64);
    batch.line(base64Block.closing());
    batch.blockStart(xmlBlock);
    batch.documentLines(document);
    batch.line(xmlBlock.closing());
    return document;
}

} // namespace

AnswerInterpreter::AnswerInterpreter(ResponseMemo &memo, Dialogs &dialogs, QString programFolder)
    : m_memo(memo), m_dialogs(dialogs), m_programFolder(std::move(programFolder))
{
}

QString AnswerInterpreter::successCode(int page)
{
    switch (page) {
    case 4:
        return QStringLiteral("09000");
    case 5:
        return QStringLiteral("10000");
    case 7:
        return QStringLiteral("15000");
    case 8:
    case 16:
        return QStringLiteral("06000");
    case 9:
        return QStringLiteral("07000");
    default:
        return QString();
    }
}

InterpretationResult AnswerInterpreter::interpret(int page, const QByteArray &answer, const QString &fileEditText)
{
    switch (page) {
    case 4:
        return endToEndTest(answer);
    case 5:
        return operationalStatus(answer);
    case 7:
        return logs(answer);
    case 8:
        return sale(answer, fileEditText);
    case 9:
        return cancellation(answer, fileEditText);
    case 16:
        return lastFiscalSession(answer);
    default:
        showResponseText(m_memo, answerView(answer));
        return {};
    }
}

InterpretationResult AnswerInterpreter::endToEndTest(const QByteArray &answerBytes)
{
    const QByteArrayView answer = answerView(answerBytes);
    showResponseText(m_memo, answer);
    InterpretationResult result;
    if (!pieceIs(answer, 1, kEndToEndCode))
        return result;
    result.codeMatched = true;

    const auto message = AnswerPieces::piece(answer, 2);
    if (!message)
        return result;
    m_dialogs.message(Utf8Text::decode(*message));

    const AnswerFields fields(answer);
    // Fields 5 .. count-4: the returned document; the last three fields are other values.
    const DecodedDocument document = decodeFields(fields, 5, fields.count() - 4);
    {
        Batch batch(m_memo);
        const DisplayBlock block = DisplayBlock::endToEndTest();
        batch.reserve(document.bytes().size() + 128);
        batch.blockStart(block);
        batch.documentLines(document);
        batch.line(block.closing());
    }
    const QString path = DocumentPaths::savedEndToEndTest(m_programFolder);
    if (!ResponseFile::save(path, document))
        return result;
    result.savedFile = path;
    m_dialogs.message(QStringLiteral("CFe de retorno salvo na pasta Retornos"));
    result.resultButtonsEnabled = true;
    return result;
}

InterpretationResult AnswerInterpreter::operationalStatus(const QByteArray &answerBytes)
{
    const QByteArrayView answer = answerView(answerBytes);
    showResponseText(m_memo, answer);
    InterpretationResult result;
    if (!pieceIs(answer, 1, kStatusCode))
        return result;
    result.codeMatched = true;

    const AnswerFields fields(answer);
    const DisplayBlock block = DisplayBlock::status();
    Batch batch(m_memo);
    batch.blockStart(block);
    const qsizetype lastShown =
        std::min(fields.count() - 1, qsizetype(StatusReport::kStateField + StatusReport::kMaxExtraFields));
    qsizetype position = StatusReport::kFirstField;
    bool complete = true;
    fields.forEach(StatusReport::kFirstField, lastShown, [&](QByteArrayView field) {
        QString value = Utf8Text::decode(field);
        if (position == StatusReport::kStateField) {
            const std::optional<qint32> state = toInteger(value);
            if (!state) {
                complete = false;
                return false;
            }
            value = StatusReport::stateName(*state);
        }
        batch.line(StatusReport::line(StatusReport::label(position), value));
        ++position;
        return true;
    });
    if (!complete)
        return result;
    if (fields.count() - 1 > lastShown)
        batch.line(StatusReport::moreFieldsLine(fields.count() - 1 - lastShown));
    batch.line(block.closing());
    return result;
}

InterpretationResult AnswerInterpreter::logs(const QByteArray &answerBytes)
{
    const QByteArrayView answer = answerView(answerBytes);
    showResponseText(m_memo, answer);
    InterpretationResult result;
    if (!pieceIs(answer, 1, kLogCode))
        return result;
    result.codeMatched = true;

    const AnswerFields fields(answer);
    const DecodedDocument log = decodeFields(fields, 5, fields.count() - 1);
    Batch batch(m_memo);
    const DisplayBlock block = DisplayBlock::log();
    batch.reserve(log.bytes().size() + 128);
    batch.blockStart(block);
    batch.documentLines(log);
    // The log is added as one text ending in a line end of its own, which leaves one empty line.
    batch.line(QString());
    batch.line(block.closing());
    batch.flush();
    result.scrollToEnd = true;
    return result;
}

InterpretationResult AnswerInterpreter::sale(const QByteArray &answerBytes, const QString &edtCFe)
{
    const QByteArrayView answer = answerView(answerBytes);
    showResponseText(m_memo, answer);
    InterpretationResult result;
    if (!pieceIs(answer, 1, kSaleCode))
        return result;
    result.codeMatched = true;

    const AnswerFields fields(answer);
    DecodedDocument document;
    {
        Batch batch(m_memo);
        if (!showSale(fields, batch))
            return result;
        document = showDocumentBlocks(fields, batch, DisplayBlock::saleBase64(), DisplayBlock::saleXml());
    }
    const QString path = DocumentPaths::savedSale(m_programFolder, edtCFe);
    if (!ResponseFile::save(path, document))
        return result;
    result.savedFile = path;
    m_dialogs.message(QStringLiteral("CFe de retorno salvo na pasta Retornos com nome: Resp_") +
                      DocumentPaths::fileNameOfEdit(edtCFe));
    result.resultButtonsEnabled = true;
    return result;
}

InterpretationResult AnswerInterpreter::cancellation(const QByteArray &answerBytes, const QString &edtXml9)
{
    const QByteArrayView answer = answerView(answerBytes);
    showResponseText(m_memo, answer);
    InterpretationResult result;
    if (!pieceIs(answer, 1, kCancellationCode))
        return result;
    result.codeMatched = true;

    const auto message = AnswerPieces::piece(answer, 3);
    if (!message)
        return result;
    m_dialogs.message(Utf8Text::decode(*message));

    const AnswerFields fields(answer);
    DecodedDocument document;
    {
        Batch batch(m_memo);
        if (!showCancellationInfo(fields, batch))
            return result;
        document =
            showDocumentBlocks(fields, batch, DisplayBlock::cancellationBase64(), DisplayBlock::cancellationXml());
    }
    const QString path = DocumentPaths::savedCancellation(m_programFolder, edtXml9);
    if (!ResponseFile::save(path, document))
        return result;
    result.savedFile = path;
    m_dialogs.message(QStringLiteral("CFeCanc de retorno salvo na pasta Retornos com nome: RespCanc_") +
                      DocumentPaths::fileNameOfEdit(edtXml9));
    result.resultButtonsEnabled = true;
    return result;
}

InterpretationResult AnswerInterpreter::lastFiscalSession(const QByteArray &answerBytes)
{
    const QByteArrayView answer = answerView(answerBytes);
    showResponseText(m_memo, answer);
    InterpretationResult result;
    const auto code = AnswerPieces::piece(answer, 1);
    if (!code)
        return result;
    const AnswerFields fields(answer);
    Batch batch(m_memo);
    if (*code == kSaleCode) {
        result.codeMatched = true;
        if (showSale(fields, batch))
            showDocumentBlocks(fields, batch, DisplayBlock::saleBase64(), DisplayBlock::saleXml());
    } else if (*code == kCancellationCode) {
        result.codeMatched = true;
        if (showCancellationInfo(fields, batch))
            showDocumentBlocks(fields, batch, DisplayBlock::cancellationBase64(), DisplayBlock::cancellationXml());
    }
    return result;
}

} // namespace kovrex
