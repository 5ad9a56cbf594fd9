#include "richtext/RtfDocumentBuilder.h"

#include "base/Windows1252.h"
#include "richtext/RtfTables.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextList>
#include <QTextListFormat>

#include <algorithm>

namespace kovrex::rtf {

namespace {

constexpr int kMaxListText = 32;

qreal twipsToPixels(int twips)
{
    return twips / 15.0; // 1440 twips per inch, 96 pixels per inch
}

} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &doc, qsizetype maxChars, int maxParagraphs,
                                       const RtfTables &tables)
    : m_tables(tables), m_maxChars(maxChars), m_maxParagraphs(maxParagraphs), m_cursor(&doc)
{
    m_cursor.beginEditBlock();
}

void RtfDocumentBuilder::end()
{
    m_cursor.endEditBlock();
    m_cursor = QTextCursor();
}

void RtfDocumentBuilder::cellEnd(const CharProps &chars, const ParaProps &para)
{
    if (m_pendingCellTab)
        text('\t', chars, para);
    m_pendingCellTab = true;
}

void RtfDocumentBuilder::rowEnd(const CharProps &chars, const ParaProps &para)
{
    m_pendingCellTab = false;
    paragraphEnd(chars, para);
}

void RtfDocumentBuilder::beginListText()
{
    m_paragraphHasListText = true;
    m_listText.clear();
}

void RtfDocumentBuilder::listText(char16_t ch)
{
    if (m_listText.size() < kMaxListText)
        m_listText.append(QChar(ch));
}

void RtfDocumentBuilder::finish(const CharProps &chars, const ParaProps &para)
{
    if (!m_paragraphPending)
        finishParagraph(chars, para);
    else
        flushRun();
}

void RtfDocumentBuilder::plainText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.clear();
        text.reserve(bytes.size());
        for (const char c : bytes)
            text.append(QChar(windows1252ToUnicode(static_cast<unsigned char>(c))));
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // One paragraph per line (CR LF, LF or CR); characters a document keeps for its own structure
    // and other control characters are not taken over.
    bool lastWasCr = false;
    for (const QChar c : std::as_const(text)) {
        if (m_stopped)
            break;
        const char16_t u = c.unicode();
        if (u == '\n' && lastWasCr) {
            lastWasCr = false;
            continue;
        }
        lastWasCr = (u == '\r');
        if (u == '\n' || u == '\r' || u == 0x2029) {
            flushRun();
            if (m_paragraphCount >= m_maxParagraphs || m_charCount >= m_maxChars) {
                m_truncated = true;
                m_stopped = true;
                break;
            }
            m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            ++m_paragraphCount;
            ++m_charCount;
            continue;
        }
        if (u < 0x20 && u != '\t')
            continue;
        if ((u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF)
            appendToRun(0xFFFD, {});
        else
            appendToRun(u, {});
    }
    flushRun();
}

void RtfDocumentBuilder::text(char16_t ch, const CharProps &chars, const ParaProps &para)
{
    if (m_stopped)
        return;
    const CharProps props = chars;
    if (props.hidden)
        return;
    // Characters that a QTextDocument keeps for its own structure never come from the input.
    if (ch == '\r' || ch == '\n' || ch == 0x2029 || (ch >= 0xFDD0 && ch <= 0xFDEF) || ch == 0xFFFC || ch == 0xFFFE ||
        ch == 0xFFFF)
        ch = 0xFFFD;
    else if (ch < 0x20 && ch != '\t')
        return;

    if (QChar::isHighSurrogate(ch)) {
        if (m_highSurrogate)
            visible(0xFFFD, props, para);
        m_highSurrogate = ch;
        return;
    }
    if (QChar::isLowSurrogate(ch)) {
        if (m_highSurrogate) {
            const char16_t high = m_highSurrogate;
            m_highSurrogate = 0;
            visible(high, props, para);
            visible(ch, props, para);
        } else {
            visible(0xFFFD, props, para);
        }
        return;
    }
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        visible(0xFFFD, props, para);
    }
    visible(ch, props, para);
}

void RtfDocumentBuilder::visible(char16_t ch, const CharProps &props, const ParaProps &para)
{
    beginPendingParagraph();
    if (m_stopped)
        return;
    if (m_pendingCellTab) {
        m_pendingCellTab = false;
        appendToRun('\t', props);
    }
    // A bullet followed by a tab at the start of a paragraph makes it a bulleted paragraph.
    if (!m_paragraphHasText && !m_heldBullet && !m_bulletFromText && !m_paragraphHasListText &&
        para.list == ListKind::None && kindOfBullet(ch) != ListKind::None) {
        m_heldBullet = ch;
        m_heldBulletProps = props;
        return;
    }
    if (m_heldBullet) {
        if (ch == '\t') {
            m_bulletFromText = true;
            m_bulletKindFromText = kindOfBullet(m_heldBullet);
            m_heldBullet = 0;
            return;
        }
        releaseHeldBullet();
    }
    appendToRun(ch, props);
    m_paragraphHasText = true;
}

void RtfDocumentBuilder::releaseHeldBullet()
{
    if (!m_heldBullet)
        return;
    const char16_t bullet = m_heldBullet;
    m_heldBullet = 0;
    appendToRun(bullet, m_heldBulletProps);
    m_paragraphHasText = true;
}

void RtfDocumentBuilder::appendToRun(char16_t ch, const CharProps &props)
{
    if (m_charCount >= m_maxChars) {
        m_truncated = true;
        m_stopped = true;
        return;
    }
    if (!m_run.isEmpty() && !(props == m_runProps))
        flushRun();
    if (m_run.isEmpty())
        m_runProps = props;
    m_run.append(QChar(ch));
    ++m_charCount;
}

QTextCharFormat RtfDocumentBuilder::charFormat(const CharProps &props) const
{
    QTextCharFormat format;
    if (props.bold)
        format.setFontWeight(QFont::Bold);
    if (props.italic)
        format.setFontItalic(true);
    if (props.underline)
        format.setFontUnderline(true);
    if (props.strike)
        format.setFontStrikeOut(true);
    if (props.vertical == VerticalPosition::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (props.vertical == VerticalPosition::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (props.fontSize > 0)
        format.setFontPointSize(props.fontSize / 2.0);
    if (props.font >= 0) {
        const RtfTables::Font *font = m_tables.font(props.font);
        if (font != nullptr && font->kind == FontKind::Text && !font->name.isEmpty()) {
            format.setFontFamilies(QStringList{font->name});
            // The family class chooses the replacement when the named font is missing.
            switch (font->family) {
            case FontFamily::Roman: format.setFontStyleHint(QFont::Serif); break;
            case FontFamily::Swiss: format.setFontStyleHint(QFont::SansSerif); break;
            case FontFamily::Modern:
                format.setFontStyleHint(QFont::TypeWriter);
                format.setFontFixedPitch(true);
                break;
            case FontFamily::Script: format.setFontStyleHint(QFont::Cursive); break;
            case FontFamily::Decor: format.setFontStyleHint(QFont::Decorative); break;
            case FontFamily::Nil:
            case FontFamily::Tech: break;
            }
        }
    }
    if (const QColor color = m_tables.color(props.color); color.isValid())
        format.setForeground(color);
    if (const QColor background = m_tables.color(props.background); background.isValid())
        format.setBackground(background);
    return format;
}

void RtfDocumentBuilder::flushRun()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.resize(0);
}

void RtfDocumentBuilder::paragraphEnd(const CharProps &chars, const ParaProps &para)
{
    if (m_stopped)
        return;
    beginPendingParagraph(); // an empty paragraph: two paragraph ends in a row
    if (m_stopped)
        return;
    finishParagraph(chars, para);
    m_paragraphPending = true;
}

void RtfDocumentBuilder::beginPendingParagraph()
{
    if (!m_paragraphPending)
        return;
    if (m_paragraphCount >= m_maxParagraphs || m_charCount >= m_maxChars) {
        m_truncated = true;
        m_stopped = true;
        return;
    }
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    ++m_paragraphCount;
    ++m_charCount;
    m_paragraphPending = false;
}

ListKind RtfDocumentBuilder::kindOfBullet(char16_t ch)
{
    switch (ch) {
    case 0x2022: // bullet
    case 0x00B7: // middle dot (a Symbol bullet read as Windows-1252)
    case 0x25CF: // black circle
    case 0x2219: // bullet operator
    case 0x2043: // hyphen bullet
    case 0x27A2: // arrowhead
    case 0x2713: // check mark
    case 0x25C6: // black diamond
        return ListKind::Bullet;
    case 0x25E6: // white bullet
    case 0x25CB: // white circle
        return ListKind::Circle;
    case 0x25AA: // small black square
    case 0x25A0: // black square
    case 0x25FE:
    case 0x25FC: return ListKind::Square;
    default: return ListKind::None;
    }
}

ListKind RtfDocumentBuilder::kindOfListText(const QString &text)
{
    const QString shown = text.trimmed();
    if (shown.isEmpty())
        return ListKind::Bullet;
    bool digit = false;
    for (const QChar c : shown) {
        if (c.isDigit())
            digit = true;
    }
    if (digit)
        return ListKind::Decimal;
    const QChar first = shown.front();
    if (first.isLetter() && shown.size() <= 4) {
        const QString mark = shown.chopped(shown.back().isLetter() ? 0 : 1);
        const bool roman = !mark.isEmpty() && std::all_of(mark.begin(), mark.end(), [](QChar c) {
            return QStringLiteral("ivxlcdmIVXLCDM").contains(c);
        }) && mark.size() > 1;
        if (roman)
            return first.isLower() ? ListKind::LowerRoman : ListKind::UpperRoman;
        return first.isLower() ? ListKind::LowerAlpha : ListKind::UpperAlpha;
    }
    const ListKind bullet = kindOfBullet(first.unicode());
    return bullet == ListKind::None ? ListKind::Bullet : bullet;
}

void RtfDocumentBuilder::finishParagraph(const CharProps &chars, const ParaProps &para)
{
    releaseHeldBullet();
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendToRun(0xFFFD, chars);
    }
    m_pendingCellTab = false;
    flushRun();

    ListKind kind = ListKind::None;
    int level = 0;
    if (m_bulletFromText) {
        kind = m_bulletKindFromText;
    } else if (m_paragraphHasListText) {
        kind = kindOfListText(m_listText);
        if (kind == ListKind::Bullet && para.list != ListKind::None)
            kind = para.list;
        level = para.listLevel;
    } else if (para.list != ListKind::None) {
        kind = para.list;
        level = para.listLevel;
    }

    QTextBlockFormat block;
    switch (para.alignment) {
    case Alignment::Centre: block.setAlignment(Qt::AlignHCenter); break;
    case Alignment::Right: block.setAlignment(Qt::AlignRight); break;
    case Alignment::Justified: block.setAlignment(Qt::AlignJustify); break;
    case Alignment::Left: block.setAlignment(Qt::AlignLeft); break;
    }
    if (para.spaceBefore > 0)
        block.setTopMargin(twipsToPixels(para.spaceBefore));
    if (para.spaceAfter > 0)
        block.setBottomMargin(twipsToPixels(para.spaceAfter));
    if (para.rightIndent > 0)
        block.setRightMargin(twipsToPixels(para.rightIndent));
    if (kind == ListKind::None) {
        if (para.leftIndent > 0)
            block.setLeftMargin(twipsToPixels(para.leftIndent));
        if (para.firstIndent != 0)
            block.setTextIndent(twipsToPixels(std::max(para.firstIndent, -std::max(para.leftIndent, 0))));
    }
    m_cursor.setBlockFormat(block);

    if (kind == ListKind::None) {
        m_lists = {};
    } else {
        ListSlot &slot = m_lists[std::size_t(level)];
        if (slot.list && slot.kind == kind) {
            slot.list->add(m_cursor.block());
        } else {
            QTextListFormat format;
            switch (kind) {
            case ListKind::Circle: format.setStyle(QTextListFormat::ListCircle); break;
            case ListKind::Square: format.setStyle(QTextListFormat::ListSquare); break;
            case ListKind::Decimal: format.setStyle(QTextListFormat::ListDecimal); break;
            case ListKind::LowerAlpha: format.setStyle(QTextListFormat::ListLowerAlpha); break;
            case ListKind::UpperAlpha: format.setStyle(QTextListFormat::ListUpperAlpha); break;
            case ListKind::LowerRoman: format.setStyle(QTextListFormat::ListLowerRoman); break;
            case ListKind::UpperRoman: format.setStyle(QTextListFormat::ListUpperRoman); break;
            default: format.setStyle(QTextListFormat::ListDisc); break;
            }
            format.setIndent(level + 1);
            slot.list = m_cursor.createList(format);
            slot.kind = kind;
        }
        for (std::size_t deeper = std::size_t(level) + 1; deeper < m_lists.size(); ++deeper)
            m_lists[deeper] = {};
    }

    m_paragraphHasText = false;
    m_heldBullet = 0;
    m_listText.clear();
    m_paragraphHasListText = false;
    m_bulletFromText = false;
    m_bulletKindFromText = ListKind::None;
}

} // namespace kovrex::rtf
