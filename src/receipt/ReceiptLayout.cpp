#include "receipt/ReceiptLayout.h"

#include "receipt/Code128Symbol.h"
#include "receipt/QrSymbol.h"

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

namespace {

const QChar kNoBreak(0x00A0);

QString visible(QString text)
{
    text.replace(kNoBreak, u' ');
    return text;
}

} // namespace

QStringList ReceiptLayout::wrap(const QString &text, int columns)
{
    QStringList lines;
    QString current;
    const auto flush = [&] {
        lines.append(visible(current));
        current.clear();
    };
    for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!current.isEmpty() && current.size() + 1 + word.size() <= columns) {
            current += u' ' + word;
            continue;
        }
        if (!current.isEmpty())
            flush();
        while (word.size() > columns) {
            lines.append(visible(word.left(columns)));
            word = word.mid(columns);
        }
        current = word;
    }
    if (!current.isEmpty() || lines.isEmpty())
        flush();
    return lines;
}

ReceiptLayout::ReceiptLayout(const Receipt &receipt, const Paper &paper) : m_paper(paper)
{
    bool single = receipt.options.singleBarcode;
    if (single && code128Modules(44) * kBarcodeModuleDots > paper.dots()) {
        single = false;
        m_notices.append(
            u"O código de barras de 44 dígitos não cabe em %1 mm: impresso em dois de 22."_s.arg(paper.millimetres));
    }
    m_qrLevelM = receipt.options.qrLevelM;
    for (const ReceiptSection &section : receipt.sections) {
        for (const ReceiptElement &element : section.elements)
            add(element, section.id, single);
    }
}

void ReceiptLayout::addBarcode(const QString &digits, ReceiptSection::Id section)
{
    auto matrix = std::make_shared<SymbolMatrix>(Code128Symbol::encode(digits));
    if (matrix->isEmpty()) {
        // The line stays (the text shows the digits); the pictures and the printer skip it.
        m_notices.append(matrix->error());
        m_lines.append({LaidOutLine::Kind::Barcode, digits, ReceiptElement::Align::Centre, false, section, nullptr, 0});
        return;
    }
    int dots = kBarcodeModuleDots;
    const int modules = matrix->width() + 2 * Code128Symbol::kQuietZone;
    while (dots > 1 && modules * dots > m_paper.dots())
        --dots;
    if (modules * dots > m_paper.dots())
        m_notices.append(
            u"O código de barras de %1 dígitos não cabe em %2 mm."_s.arg(digits.size()).arg(m_paper.millimetres));
    m_lines.append({LaidOutLine::Kind::Barcode, digits, ReceiptElement::Align::Centre, false, section, matrix, dots});
}

void ReceiptLayout::addQrCode(const QString &content, ReceiptSection::Id section)
{
    auto matrix =
        std::make_shared<SymbolMatrix>(QrSymbol::encode(content, m_qrLevelM ? QrSymbol::Level::M : QrSymbol::Level::L));
    if (matrix->isEmpty()) {
        m_notices.append(matrix->error());
        return;
    }
    // Four dots per module as usual; narrowed to three or two when the paper is too narrow.
    int dots = kQrModuleDots;
    const int modules = matrix->width() + 2 * QrSymbol::kQuietZone;
    while (dots > 2 && modules * dots > m_paper.dots())
        --dots;
    if (dots < kQrModuleDots)
        m_notices.append(
            u"O QR Code (%1 módulos) foi estreitado para %2 pontos por módulo em %3 mm."_s.arg(matrix->width())
                .arg(dots)
                .arg(m_paper.millimetres));
    if (modules * dots > m_paper.dots())
        m_notices.append(u"O QR Code de %1 módulos não cabe em %2 mm."_s.arg(matrix->width()).arg(m_paper.millimetres));
    m_lines.append({LaidOutLine::Kind::QrCode, content, ReceiptElement::Align::Centre, false, section, matrix, dots});
}

void ReceiptLayout::add(const ReceiptElement &element, ReceiptSection::Id section, bool singleBarcode)
{
    const int columns = m_paper.columns;
    const auto text = [&](const QString &line, ReceiptElement::Align align, bool bold) {
        m_lines.append({LaidOutLine::Kind::Text, line, align, bold, section, nullptr, 0});
    };
    switch (element.kind) {
    case ReceiptElement::Kind::Text:
        for (const QString &line : wrap(element.text, columns))
            text(line, element.align, element.bold);
        break;
    case ReceiptElement::Kind::Pair: {
        const QString value = visible(element.value);
        const QStringList labelLines = wrap(element.text, columns);
        for (qsizetype i = 0; i + 1 < labelLines.size(); ++i)
            text(labelLines.at(i), ReceiptElement::Align::Left, element.bold);
        const QString last = labelLines.last();
        if (last.size() + 1 + value.size() <= columns) {
            text(last + QString(columns - last.size() - value.size(), u' ') + value, ReceiptElement::Align::Left,
                 element.bold);
        } else {
            text(last, ReceiptElement::Align::Left, element.bold);
            for (const QString &line : wrap(value, columns))
                text(line, ReceiptElement::Align::Right, element.bold);
        }
        break;
    }
    case ReceiptElement::Kind::Rule: text(QString(columns, u'-'), ReceiptElement::Align::Left, false); break;
    case ReceiptElement::Kind::Fill:
        text(QString(columns, element.text.at(0)), ReceiptElement::Align::Left, false);
        break;
    case ReceiptElement::Kind::Blank: text(QString(), ReceiptElement::Align::Left, false); break;
    case ReceiptElement::Kind::Barcode:
        if (singleBarcode || element.text.size() <= 22) {
            addBarcode(element.text, section);
        } else {
            const qsizetype half = element.text.size() / 2;
            addBarcode(element.text.left(half), section);
            addBarcode(element.text.mid(half), section);
        }
        break;
    case ReceiptElement::Kind::QrCode: addQrCode(element.text, section); break;
    }
}

} // namespace kovrex::receipt
