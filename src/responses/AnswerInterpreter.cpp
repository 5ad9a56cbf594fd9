#include "responses/AnswerInterpreter.h"

#include "base/ErrorReport.h"
#include "base/PageCatalogue.h"
#include "base/TextRules.h"
#include "base/Utf8Text.h"
#include "documents/DocumentFile.h"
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

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <optional>
#include <span>
#include <utility>

namespace kovrex {

namespace {

constexpr QByteArrayView kSaleCode = "06000";
constexpr QByteArrayView kCancellationCode = "07000";
constexpr QByteArrayView kEndToEndCode = "09000";
constexpr QByteArrayView kStatusCode = "10000";
constexpr QByteArrayView kLogCode = "15000";

// Lines waiting to go to the memo in one batch, as UTF-8 (the answer's own encoding, so that a
// document of many megabytes is not held a second time in UTF-16). Sent when a message box is
// about to show, when the interpretation ends (also at a failure) and before a save.
class Batch
{
public:
    explicit Batch(ResponseMemo &memo) : m_memo(memo) {}
    ~Batch() { flush(); }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // Starts a new line and gives the buffer to append its bytes to.
    QByteArray &newLine()
    {
        if (m_any)
            m_bytes += '\n';
        m_any = true;
        return m_bytes;
    }
    void line(const QString &text) { newLine() += text.toUtf8(); }
    void line(const QString &label, QByteArrayView utf8Value)
    {
        QByteArray &out = newLine();
        out += label.toUtf8();
        out += utf8Value;
    }
    void lineUtf8(QByteArrayView utf8) { newLine() += utf8; }
    void blockStart(const DisplayBlock &block)
    {
        line(QString());
        line(block.title);
    }
    // The document's lines, one memo line each (none for an empty document): its bytes, without
    // the final line end.
    void documentLines(const DecodedDocument &document)
    {
        if (!document.hasLines())
            return;
        QByteArrayView bytes(document.bytes());
        if (bytes.endsWith("\r\n"))
            bytes.chop(2);
        else if (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        newLine() += bytes;
    }
    void reserve(qsizetype extra) { m_bytes.reserve(m_bytes.size() + extra); }

    void flush()
    {
        if (!m_any)
            return;
        m_memo.appendUtf8Lines(m_bytes);
        m_bytes = QByteArray();
        m_any = false;
    }

private:
    ResponseMemo &m_memo;
    QByteArray m_bytes;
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

// Clears the memo and shows the response text `answer`, the part of `answerBytes` before a zero
// byte: the bytes themselves (shared, not copied) when there is none.
void showResponseText(ResponseMemo &memo, const QByteArray &answerBytes, QByteArrayView answer)
{
    memo.setResponseText(answer.size() == answerBytes.size() ? answerBytes : answer.toByteArray());
}

// Fields first .. last joined without separator and decoded from Base64, read in place.
DecodedDocument decodeFields(const AnswerFields &fields, qsizetype first, qsizetype last)
{
    return DecodedDocument(Base64::decode(fields.span(first, last)));
}

// The information lines of a sale; a cancellation shows the same, its last two as told below.
const std::pair<QString, int> kInfoLines[] = {
    {QStringLiteral("Data_Hora da emissão: "), 7}, {QStringLiteral("Chave de Consulta: "), 8},
    {QStringLiteral("Total da CFe: "), 9},         {QStringLiteral("CPF_CNPJ do Cliente: "), 10},
    {QStringLiteral("Assinatura QRCODE: "), 11},
};

// One line a label and its field; false at the first missing field.
bool showInfoLines(const AnswerFields &fields, Batch &batch, std::span<const std::pair<QString, int>> lines)
{
    for (const auto &[label, index] : lines) {
        const auto value = fields.at(index);
        if (!value)
            return false;
        batch.line(label, *value);
    }
    return true;
}

// The sale information block: its opening line, the info lines and its closing line; false at the
// first missing field.
bool showSale(const AnswerFields &fields, Batch &batch)
{
    const DisplayBlock info = DisplayBlock::saleInfo();
    batch.blockStart(info);
    if (!showInfoLines(fields, batch, kInfoLines))
        return false;
    batch.line(info.closing());
    return true;
}

bool showCancellationInfo(const AnswerFields &fields, Batch &batch)
{
    const DisplayBlock info = DisplayBlock::cancellationInfo();
    batch.blockStart(info);
    const std::span<const std::pair<QString, int>> lines(kInfoLines);
    if (!showInfoLines(fields, batch, lines.first(3)))
        return false;
    if (fields.count() == 11) {
        // An answer of exactly 11 fields carries no CPF or CNPJ: field 10 is the signature.
        batch.line(lines[3].first);
        batch.line(lines[4].first, *fields.at(10));
    } else if (!showInfoLines(fields, batch, lines.last(2))) {
        return false;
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

// What the displays of a sale and of a cancellation differ in.
struct ResultDisplay
{
    bool (*showInfo)(const AnswerFields &fields, Batch &batch);
    DisplayBlock (*base64Block)();
    DisplayBlock (*xmlBlock)();
};

const ResultDisplay kSaleDisplay{showSale, DisplayBlock::saleBase64, DisplayBlock::saleXml};
const ResultDisplay kCancellationDisplay{showCancellationInfo, DisplayBlock::cancellationBase64,
                                         DisplayBlock::cancellationXml};

// The information block, then the Base64 and XML blocks of field 6; no document (and nothing
// after the information) when a field of the information is missing.
std::optional<DecodedDocument> showResult(const AnswerFields &fields, Batch &batch, const ResultDisplay &display)
{
    if (!display.showInfo(fields, batch))
        return std::nullopt;
    return showDocumentBlocks(fields, batch, display.base64Block(), display.xmlBlock());
}

// Shows the response text; true (and codeMatched) when piece 1 of the answer is the success code.
bool showAndMatch(ResponseMemo &memo, const QByteArray &answerBytes, QByteArrayView answer, QByteArrayView code,
                  InterpretationResult &result)
{
    showResponseText(memo, answerBytes, answer);
    result.codeMatched = pieceIs(answer, 1, code);
    return result.codeMatched;
}

// A message box with piece `index` of the answer; false when the answer has no such piece.
bool showPieceMessage(Dialogs &dialogs, QByteArrayView answer, qsizetype index)
{
    const auto message = AnswerPieces::piece(answer, index);
    if (!message)
        return false;
    dialogs.message(Utf8Text::decode(*message));
    return true;
}

// Saves the returned document; once it is written whole, shows the message and enables the
// result buttons. A file that cannot be written is reported instead (what was not saved, the
// system's error, that no earlier file was replaced); the display stays on screen and the
// buttons stay disabled. `what` names the document in that report ("o CFe de retorno").
void saveReturned(Dialogs &dialogs, const QString &path, const DecodedDocument &document, const QString &message,
                  const QString &what, InterpretationResult &result)
{
    if (const std::optional<OsError> error = ResponseFile::save(path, document)) {
        // The device did what it was asked: the operator must know that it is done and where
        // the document is missing, so as not to do it a second time.
        const QFileInfo target(path);
        dialogs.documentNotKept(
            DocumentFile::notSaved(what, QStringLiteral("Retornos"), target.fileName()) + QLatin1Char('\n') +
            ErrorReport::osError(error->code(), error->message()) + QLatin1Char('\n') +
            DocumentFile::nothingReplaced() + QLatin1Char('\n') +
            QStringLiteral("O equipamento SAT respondeu com sucesso: o documento foi emitido, mas não "
                           "está salvo na pasta %1.")
                .arg(QDir::toNativeSeparators(target.absolutePath())));
        result.saveFailed = true;
        return;
    }
    result.savedFile = path;
    dialogs.message(message);
    result.resultButtonsEnabled = true;
}

// What the results of a sale and of a cancellation check, say and save differently.
struct DocumentResult
{
    QByteArrayView code;
    // The piece shown in a message box before the display (0: none).
    qsizetype messagePiece;
    ResultDisplay display;
    QString (*savedPath)(const QString &programFolder, QStringView editText);
    // The message after the save, followed by the file name of the edit.
    QString savedMessage;
    // The saved document as a failed save names it.
    QString savedWhat;
};

// The steps of a sale or a cancellation result: the response text, the message box, the display
// blocks, the saved document and its message.
InterpretationResult interpretDocumentResult(ResponseMemo &memo, Dialogs &dialogs, const QString &programFolder,
                                             const DocumentResult &kind, const QByteArray &answerBytes,
                                             const QString &editText)
{
    const QByteArrayView answer = answerView(answerBytes);
    InterpretationResult result;
    if (!showAndMatch(memo, answerBytes, answer, kind.code, result))
        return result;
    if (kind.messagePiece > 0 && !showPieceMessage(dialogs, answer, kind.messagePiece))
        return result;

    const AnswerFields fields(answer);
    std::optional<DecodedDocument> document;
    {
        Batch batch(memo);
        document = showResult(fields, batch, kind.display);
    }
    if (!document)
        return result;
    saveReturned(dialogs, kind.savedPath(programFolder, editText), *document,
                 kind.savedMessage + DocumentPaths::fileNameOfEdit(editText), kind.savedWhat, result);
    return result;
}

} // namespace

AnswerInterpreter::AnswerInterpreter(ResponseMemo &memo, Dialogs &dialogs, QString programFolder)
    : m_memo(memo), m_dialogs(dialogs), m_programFolder(std::move(programFolder))
{
}

InterpretationResult AnswerInterpreter::interpret(int page, const QByteArray &answer, const QString &fileEditText)
{
    const PageDescription *description = PageCatalogue::page(page);
    switch (description ? description->answer : AnswerKind::Shown) {
    case AnswerKind::EndToEndTest: return endToEndTest(answer);
    case AnswerKind::OperationalStatus: return operationalStatus(answer);
    case AnswerKind::Logs: return logs(answer);
    case AnswerKind::Sale: return sale(answer, fileEditText);
    case AnswerKind::Cancellation: return cancellation(answer, fileEditText);
    case AnswerKind::LastFiscalSession: return lastFiscalSession(answer);
    case AnswerKind::Shown: break;
    }
    showResponseText(m_memo, answer, answerView(answer));
    return {};
}

InterpretationResult AnswerInterpreter::endToEndTest(const QByteArray &answerBytes)
{
    const QByteArrayView answer = answerView(answerBytes);
    InterpretationResult result;
    if (!showAndMatch(m_memo, answerBytes, answer, kEndToEndCode, result) || !showPieceMessage(m_dialogs, answer, 2))
        return result;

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
    saveReturned(m_dialogs, DocumentPaths::savedEndToEndTest(m_programFolder), document,
                 QStringLiteral("CFe de retorno salvo na pasta Retornos com nome: ") +
                     QFileInfo(DocumentPaths::savedEndToEndTest(m_programFolder)).fileName(),
                 QStringLiteral("o CFe de retorno"), result);
    return result;
}

InterpretationResult AnswerInterpreter::operationalStatus(const QByteArray &answerBytes)
{
    const QByteArrayView answer = answerView(answerBytes);
    InterpretationResult result;
    if (!showAndMatch(m_memo, answerBytes, answer, kStatusCode, result))
        return result;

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
    InterpretationResult result;
    if (!showAndMatch(m_memo, answerBytes, answer, kLogCode, result))
        return result;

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
    static const DocumentResult kSale{kSaleCode,
                                      0,
                                      kSaleDisplay,
                                      DocumentPaths::savedSale,
                                      QStringLiteral("CFe de retorno salvo na pasta Retornos com nome: Resp_"),
                                      QStringLiteral("o CFe de retorno")};
    return interpretDocumentResult(m_memo, m_dialogs, m_programFolder, kSale, answerBytes, edtCFe);
}

InterpretationResult AnswerInterpreter::cancellation(const QByteArray &answerBytes, const QString &edtXml9)
{
    static const DocumentResult kCancellation{
        kCancellationCode,
        3,
        kCancellationDisplay,
        DocumentPaths::savedCancellation,
        QStringLiteral("CFeCanc de retorno salvo na pasta Retornos com nome: RespCanc_"),
        QStringLiteral("o CFeCanc de retorno")};
    return interpretDocumentResult(m_memo, m_dialogs, m_programFolder, kCancellation, answerBytes, edtXml9);
}

InterpretationResult AnswerInterpreter::lastFiscalSession(const QByteArray &answerBytes)
{
    const QByteArrayView answer = answerView(answerBytes);
    showResponseText(m_memo, answerBytes, answer);
    InterpretationResult result;
    const auto code = AnswerPieces::piece(answer, 1);
    if (!code)
        return result;
    const ResultDisplay *display = *code == kSaleCode           ? &kSaleDisplay
                                   : *code == kCancellationCode ? &kCancellationDisplay
                                                                : nullptr;
    if (!display)
        return result;
    result.codeMatched = true;
    const AnswerFields fields(answer);
    Batch batch(m_memo);
    showResult(fields, batch, *display);
    return result;
}

} // namespace kovrex
