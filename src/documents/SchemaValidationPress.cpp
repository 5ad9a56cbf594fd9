#include "documents/SchemaValidationPress.h"

#include "documents/DocumentBytes.h"
#include "documents/DocumentFile.h"

#include <QRegularExpression>

namespace kovrex {

namespace {

// The memo lines of one entry: a line break inside it starts a new line; a break at its very end
// ends its last line and adds no empty one.
QStringList memoLines(const QString &entry)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = entry.split(lineBreak);
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The memo's colour while a page validates: green for page 9's cancellation, red otherwise.
SchemaValidationPress::Colour validatingColour(int page, SchemaKind kind)
{
    return page == 9 && kind == SchemaKind::Cancellation ? SchemaValidationPress::Colour::Green
                                                         : SchemaValidationPress::Colour::Red;
}

} // namespace

SchemaKind SchemaValidationPress::kindFor(int page, bool checkCFe)
{
    return page == 9 && !checkCFe ? SchemaKind::Cancellation : SchemaKind::Sale;
}

QString SchemaValidationPress::progressLine(int page, SchemaKind kind, int layoutIndex)
{
    const QString layout = SchemaFiles::layoutName(layoutIndex);
    if (page == 9 && kind == SchemaKind::Cancellation)
        return QStringLiteral("Submetendo ao XSD de cancelamento do layout ") + layout + QStringLiteral(" ...");
    return QStringLiteral("Submetendo ao XSD do layout ") + layout + QStringLiteral(" ...");
}

QString SchemaValidationPress::successLine(int page, SchemaKind kind)
{
    if (page == 4)
        return QStringLiteral("Validação do XML OK.");
    if (kind == SchemaKind::Cancellation)
        return QStringLiteral("Validação do XML do CFeCanc OK.");
    return QStringLiteral("Validação do XML do CFe OK.");
}

QString SchemaValidationPress::schemaMissingLine(int page, SchemaKind kind)
{
    if (page == 4)
        return QStringLiteral("Arquivo XSD não foi encontrado.");
    if (kind == SchemaKind::Cancellation)
        return QStringLiteral("Arquivo XSD para validação do CFeCanc não foi encontrado.");
    return QStringLiteral("Arquivo XSD para validação do CFe não foi encontrado.");
}

QString SchemaValidationPress::documentMissingLine(const QString &fileEdit)
{
    return QStringLiteral("Arquivo: ") + fileEdit + QStringLiteral(" não existe.");
}

SchemaValidationPress::Outcome SchemaValidationPress::press(const Inputs &in)
{
    Outcome outcome;
    const bool alone = in.page == 8;

    // 1. The document.
    if (!DocumentFile::exists(in.fileEdit)) {
        outcome.clearMemo = alone;
        outcome.lines.append({documentMissingLine(in.fileEdit), Colour::Red});
        return outcome;
    }

    // What is validated must be what is sent: a document the library would receive cut short (a
    // NUL byte, UTF-16 or UTF-32) or one too large to be read fails with the reason.
    if (const QString problem = DocumentBytes::fileProblem(in.fileEdit); !problem.isEmpty()) {
        outcome.clearMemo = true;
        outcome.lines.append({problem, Colour::Red});
        return outcome;
    }

    // 2. The schema of the kind and layout.
    const SchemaKind kind = kindFor(in.page, in.checkCFe);
    const QString schema = SchemaFiles::path(in.programFolder, kind, in.layoutIndex);
    if (!DocumentFile::exists(schema)) {
        outcome.clearMemo = alone;
        outcome.lines.append({schemaMissingLine(in.page, kind), validatingColour(in.page, kind)});
        return outcome;
    }

    return validated(in.page, kind, in.layoutIndex, XmlValidation::ValidarXmlComXsd(in.fileEdit, schema));
}

SchemaValidationPress::Outcome SchemaValidationPress::validated(int page, SchemaKind kind, int layoutIndex,
                                                                const XmlValidation::Result &result)
{
    const Colour colour = validatingColour(page, kind);

    // 3. The progress line, alone in the memo.
    Outcome outcome;
    outcome.clearMemo = true;
    outcome.lines.append({progressLine(page, kind, layoutIndex), colour});

    // 4. The reasons.
    if (!result.schemaError.isEmpty()) {
        outcome.errorReport = result.schemaError;
        return outcome;
    }
    for (const QString &entry : result.messages) {
        for (const QString &line : memoLines(entry))
            outcome.lines.append({line, colour});
    }

    // 5. Nothing but the progress line: the document is valid, and the memo turns to the normal
    // colour.
    if (outcome.lines.size() == 1) {
        outcome.lines.first().colour = Colour::WindowText;
        outcome.lines.append({successLine(page, kind), Colour::WindowText});
        return outcome;
    }
    // 6. Page 9 with the sale schema: a node judged neither valid nor invalid counts as valid.
    if (page == 9 && kind == SchemaKind::Sale && outcome.lines.size() == 2 &&
        outcome.lines.at(1).text.left(30) == neitherValidNorInvalid()) {
        outcome.lines.first().colour = Colour::WindowText;
        outcome.lines[1] = {successLine(page, kind), Colour::WindowText};
    }
    return outcome;
}

} // namespace kovrex
