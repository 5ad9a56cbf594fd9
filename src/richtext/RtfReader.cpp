#include "richtext/RtfReader.h"

#include "base/Windows1252.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>
#include <QTextListFormat>

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace kovrex {

namespace {

// clang-format off
enum class Kw {
    // character formatting
    B, I, Ul, UlNone, Strike, V, Super, Sub, NoSuperSub, Fs, F, Cf, Cb, Plain,
    // paragraph formatting
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Ls, Ilvl, Intbl,
    // breaks and characters
    Par, Line, Tab, Cell, Row, Page, Symbol,
    // escapes
    U, Uc, Bin,
    // tables of the header
    Fonttbl, Colortbl, Fcharset, FontFamily, Red, Green, Blue,
    // numbering
    Pntext, Listtext, Pn, PnLvlBlt, PnLvlBody, PnLvlCont, PnLvl, PnDec, PnLcltr, PnUcltr, PnLcrm, PnUcrm,
    Upr, Ud,
    // groups whose content is not text of the document
    SkipDestination,
};
// clang-format on

struct KwInfo
{
    Kw kw;
    char16_t symbol = 0; // the character of Kw::Symbol, the family class of Kw::FontFamily
};

const std::unordered_map<std::string_view, KwInfo> &keywords()
{
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t{
            {"b", {Kw::B}},
            {"i", {Kw::I}},
            {"ul", {Kw::Ul}},
            {"ulnone", {Kw::UlNone}},
            {"strike", {Kw::Strike}},
            {"striked", {Kw::Strike}},
            {"v", {Kw::V}},
            {"super", {Kw::Super}},
            {"sub", {Kw::Sub}},
            {"nosupersub", {Kw::NoSuperSub}},
            {"fs", {Kw::Fs}},
            {"f", {Kw::F}},
            {"cf", {Kw::Cf}},
            {"cb", {Kw::Cb}},
            {"highlight", {Kw::Cb}},
            {"chcbpat", {Kw::Cb}},
            {"plain", {Kw::Plain}},
            {"pard", {Kw::Pard}},
            {"ql", {Kw::Ql}},
            {"qc", {Kw::Qc}},
            {"qr", {Kw::Qr}},
            {"qj", {Kw::Qj}},
            {"li", {Kw::Li}},
            {"lin", {Kw::Li}},
            {"ri", {Kw::Ri}},
            {"rin", {Kw::Ri}},
            {"fi", {Kw::Fi}},
            {"sb", {Kw::Sb}},
            {"sa", {Kw::Sa}},
            {"ls", {Kw::Ls}},
            {"ilvl", {Kw::Ilvl}},
            {"intbl", {Kw::Intbl}},
            {"par", {Kw::Par}},
            {"line", {Kw::Line}},
            {"lbr", {Kw::Line}},
            {"tab", {Kw::Tab}},
            {"cell", {Kw::Cell}},
            {"nestcell", {Kw::Cell}},
            {"row", {Kw::Row}},
            {"nestrow", {Kw::Row}},
            {"page", {Kw::Page}},
            {"sect", {Kw::Page}},
            {"emdash", {Kw::Symbol, 0x2014}},
            {"endash", {Kw::Symbol, 0x2013}},
            {"bullet", {Kw::Symbol, 0x2022}},
            {"lquote", {Kw::Symbol, 0x2018}},
            {"rquote", {Kw::Symbol, 0x2019}},
            {"ldblquote", {Kw::Symbol, 0x201C}},
            {"rdblquote", {Kw::Symbol, 0x201D}},
            {"emspace", {Kw::Symbol, 0x2003}},
            {"enspace", {Kw::Symbol, 0x2002}},
            {"qmspace", {Kw::Symbol, 0x2005}},
            {"zwj", {Kw::Symbol, 0x200D}},
            {"zwnj", {Kw::Symbol, 0x200C}},
            {"zwbo", {Kw::Symbol, 0x200B}},
            {"ltrmark", {Kw::Symbol, 0x200E}},
            {"rtlmark", {Kw::Symbol, 0x200F}},
            {"u", {Kw::U}},
            {"uc", {Kw::Uc}},
            {"bin", {Kw::Bin}},
            {"fonttbl", {Kw::Fonttbl}},
            {"colortbl", {Kw::Colortbl}},
            {"fcharset", {Kw::Fcharset}},
            {"fnil", {Kw::FontFamily, 0}},
            {"froman", {Kw::FontFamily, 1}},
            {"fswiss", {Kw::FontFamily, 2}},
            {"fmodern", {Kw::FontFamily, 3}},
            {"fscript", {Kw::FontFamily, 4}},
            {"fdecor", {Kw::FontFamily, 5}},
            {"ftech", {Kw::FontFamily, 6}},
            {"red", {Kw::Red}},
            {"green", {Kw::Green}},
            {"blue", {Kw::Blue}},
            {"pntext", {Kw::Pntext}},
            {"listtext", {Kw::Listtext}},
            {"pn", {Kw::Pn}},
            {"pnlvlblt", {Kw::PnLvlBlt}},
            {"pnlvlbody", {Kw::PnLvlBody}},
            {"pnlvlcont", {Kw::PnLvlCont}},
            {"pnlvl", {Kw::PnLvl}},
            {"pndec", {Kw::PnDec}},
            {"pnlcltr", {Kw::PnLcltr}},
            {"pnucltr", {Kw::PnUcltr}},
            {"pnlcrm", {Kw::PnLcrm}},
            {"pnucrm", {Kw::PnUcrm}},
            {"upr", {Kw::Upr}},
            {"ud", {Kw::Ud}},
        };
        // Underline styles: all of them underline.
        for (const char *name : {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
                                 "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(name, KwInfo{Kw::Ul});
        // Destinations that carry no text of the document (most writers also mark them with \*).
        static constexpr std::string_view skipped =
            "stylesheet info pict object objdata objclass header headerl headerr headerf footer footerl "
            "footerr footerf footnote fldinst listtable listoverridetable revtbl rsidtbl xmlnstbl themedata "
            "colorschememapping latentstyles datastore generator filetbl nonshppict shpinst shptxt sp sn sv "
            "pntxta pntxtb bkmkstart bkmkend annotation atnid atnauthor atndate atnref atntime author "
            "operator title subject doccomm keywords comment company category manager hlinkbase template "
            "userprops docvar pgdsctbl ftnsep ftnsepc ftncn aftnsep aftnsepc aftncn txe xe tc listpicture "
            "mmathPr passwordhash fchars lchars htmltag mhtmltag defchp defpap panose falt fontemb fontfile "
            "blipuid picprop private protusertbl wgrffmtfilter creatim revtim printim buptim";
        for (std::size_t pos = 0; pos < skipped.size();) {
            const std::size_t end = std::min(skipped.find(' ', pos), skipped.size());
            t.emplace(skipped.substr(pos, end - pos), KwInfo{Kw::SkipDestination});
            pos = end + 1;
        }
        return t;
    }();
    return table;
}

constexpr int kMaxNameLength = 32;     // longer control words are not RTF; they are skipped
constexpr int kMaxDigits = 10;         // further digits of a parameter are read and dropped
constexpr int kMaxFontSize = 576;      // half-points (288 points)
constexpr int kMaxTwips = 31680;       // 22 inches
constexpr int kMaxTableEntries = 4096; // fonts and colours
constexpr int kMaxListText = 32;
constexpr int kMaxFontName = 128;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int clampTwips(int value)
{
    return std::clamp(value, -kMaxTwips, kMaxTwips);
}

qreal twipsToPixels(int twips)
{
    return twips / 15.0; // 1440 twips per inch, 96 pixels per inch
}

bool isSymbolFontName(const QString &name)
{
    return name.startsWith(QLatin1String("Symbol"), Qt::CaseInsensitive);
}

bool isWingdingsFontName(const QString &name)
{
    return name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("Webdings"), Qt::CaseInsensitive);
}

} // namespace

void RtfReader::reset()
{
    m_stack.clear();
    m_stack.reserve(std::size_t(std::max(1, m_limits.maxDepth)));
    m_sharedDepth = 0;
    m_fallbackToSkip = 0;
    m_malformed = false;
    m_truncated = false;
    m_stop = false;
    m_rootClosed = false;
    m_data = nullptr;
    m_size = 0;
    m_pos = 0;
    m_fonts.clear();
    m_fontTableIndex = -1;
    m_fontTableEntry = {};
    m_colors.clear();
    m_red = m_green = m_blue = -1;
    m_run.clear();
    m_runProps = {};
    m_highSurrogate = 0;
    m_charCount = 0;
    m_paragraphCount = 1;
    m_paragraphPending = false;
    m_paragraphHasText = false;
    m_heldBullet = 0;
    m_heldBulletProps = {};
    m_listText.clear();
    m_paragraphHasListText = false;
    m_bulletFromText = false;
    m_bulletKindFromText = ListKind::None;
    m_pendingCellTab = false;
    m_lists = {};
}

bool RtfReader::read(const QByteArray &rtf, QTextDocument &doc)
{
    reset();
    m_doc = &doc;
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    m_cursor = QTextCursor(&doc);
    m_cursor.beginEditBlock();

    // "{\rtf", after an optional UTF-8 byte-order mark and blanks.
    qsizetype start = 0;
    if (rtf.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    const bool isRtf = QByteArrayView(rtf).sliced(start).startsWith("{\\rtf");
    if (isRtf) {
        parse(rtf.constData() + start, rtf.size() - start);
        if (!m_rootClosed && !m_truncated)
            m_malformed = true;
        if (!m_paragraphPending)
            finishParagraph();
        else
            flushRun();
    } else {
        readPlainText(rtf);
    }

    m_cursor.endEditBlock();
    m_cursor = QTextCursor();
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
    m_doc = nullptr;
    m_lists = {};
    m_stack.clear();
    m_run.clear();
    return isRtf;
}

void RtfReader::readPlainText(const QByteArray &bytes)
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
    QString line;
    bool lastWasCr = false;
    for (const QChar c : std::as_const(text)) {
        if (m_stop)
            break;
        const char16_t u = c.unicode();
        if (u == '\n' && lastWasCr) {
            lastWasCr = false;
            continue;
        }
        lastWasCr = (u == '\r');
        if (u == '\n' || u == '\r' || u == 0x2029) {
            flushRun();
            if (m_paragraphCount >= m_limits.maxParagraphs || m_charCount >= m_limits.maxChars) {
                m_truncated = true;
                m_stop = true;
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

void RtfReader::parse(const char *data, qsizetype size)
{
    m_data = data;
    m_size = size;
    m_pos = 0;
    while (m_pos < m_size && !m_stop) {
        if (!m_stack.empty() && m_stack.back().destination == Destination::Skip) {
            skipGroup();
            continue;
        }
        const char c = m_data[m_pos++];
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            readControl();
            break;
        case '\r':
        case '\n':
            break; // line ends of the file are not text
        default:
            byteText(static_cast<unsigned char>(c));
            break;
        }
    }
}

void RtfReader::skipGroup()
{
    // Nothing in a skipped group is read: only braces, escaped characters and binary data count.
    while (m_pos < m_size) {
        const char c = m_data[m_pos++];
        if (c == '{') {
            ++m_sharedDepth;
        } else if (c == '}') {
            if (m_sharedDepth > 0) {
                --m_sharedDepth;
            } else {
                closeGroup();
                return;
            }
        } else if (c == '\\') {
            if (m_pos >= m_size) {
                m_malformed = true;
                return;
            }
            if (!isLetter(m_data[m_pos])) {
                ++m_pos; // "\{", "\}", "\\" and the other symbols
                continue;
            }
            const qsizetype nameStart = m_pos;
            while (m_pos < m_size && isLetter(m_data[m_pos]))
                ++m_pos;
            const bool bin = m_pos - nameStart == 3 && std::string_view(m_data + nameStart, 3) == "bin";
            const bool negative = m_pos < m_size && m_data[m_pos] == '-';
            if (negative)
                ++m_pos;
            long long count = 0;
            while (m_pos < m_size && isDigit(m_data[m_pos])) {
                if (count < m_size)
                    count = count * 10 + (m_data[m_pos] - '0');
                ++m_pos;
            }
            if (m_pos < m_size && m_data[m_pos] == ' ')
                ++m_pos;
            if (bin && !negative) {
                if (count > m_size - m_pos) {
                    m_malformed = true;
                    m_pos = m_size;
                } else {
                    m_pos += qsizetype(count);
                }
            }
        }
    }
}

void RtfReader::readControl()
{
    if (m_pos >= m_size) {
        m_malformed = true;
        return;
    }
    const char c = m_data[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            hexEscape();
            return;
        }
        if (consumeFallback())
            return;
        controlSymbol(c);
        return;
    }
    const qsizetype nameStart = m_pos;
    while (m_pos < m_size && isLetter(m_data[m_pos]))
        ++m_pos;
    const qsizetype nameLength = m_pos - nameStart;
    bool negative = false;
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    bool hasParam = false;
    long long value = 0;
    int digits = 0;
    while (m_pos < m_size && isDigit(m_data[m_pos])) {
        if (digits < kMaxDigits)
            value = value * 10 + (m_data[m_pos] - '0');
        ++digits;
        ++m_pos;
        hasParam = true;
    }
    if (negative)
        value = -value;
    value = std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos; // the blank that ends a control word belongs to it
    controlWord(std::string_view(m_data + nameStart, std::size_t(nameLength)), hasParam, int(value));
}

void RtfReader::hexEscape()
{
    int high = m_pos < m_size ? hexValue(m_data[m_pos]) : -1;
    if (high < 0) {
        // "\'" without a hexadecimal digit: dropped.
        m_malformed = true;
        return;
    }
    ++m_pos;
    int value = high;
    const int low = m_pos < m_size ? hexValue(m_data[m_pos]) : -1;
    if (low >= 0) {
        value = high * 16 + low;
        ++m_pos;
    } else {
        m_malformed = true;
    }
    if (consumeFallback())
        return;
    const auto byte = static_cast<unsigned char>(value);
    if (byte < 0x20) {
        if (byte == '\t')
            character('\t');
        return;
    }
    character(decodeByte(byte));
}

bool RtfReader::consumeFallback()
{
    if (m_fallbackToSkip > 0) {
        --m_fallbackToSkip;
        return true;
    }
    return false;
}

void RtfReader::byteText(unsigned char byte)
{
    if (consumeFallback())
        return;
    if (state().starPending) {
        // "{\*" followed by text: the group is an unknown destination.
        state().starPending = false;
        setDestination(Destination::Skip);
    }
    if (byte < 0x20) {
        if (byte == '\t')
            character('\t');
        return;
    }
    character(byte < 0x80 && fontKind() == 0 ? char16_t(byte) : decodeByte(byte));
}

int RtfReader::fontKind() const
{
    const int font = m_stack.back().chars.font;
    if (font < 0)
        return 0;
    const auto it = m_fonts.constFind(font);
    if (it == m_fonts.constEnd())
        return 0;
    return it->kind;
}

char16_t RtfReader::decodeByte(unsigned char byte) const
{
    switch (fontKind()) {
    case 1:
        return symbolFontToUnicode(byte);
    case 2:
        return wingdingsFontToUnicode(byte);
    default:
        return windows1252ToUnicode(byte);
    }
}

void RtfReader::openGroup()
{
    m_fallbackToSkip = 0;
    if (m_stack.empty()) {
        m_stack.emplace_back();
        return;
    }
    if (state().starPending) {
        state().starPending = false;
        setDestination(Destination::Skip);
    }
    if (int(m_stack.size()) >= std::max(1, m_limits.maxDepth) || state().destination == Destination::Skip) {
        // Groups deeper than the limit, and groups inside a skipped one, share the state of the
        // deepest group kept; only their count is followed.
        ++m_sharedDepth;
        return;
    }
    GroupState child = state();
    child.numberingKind = ListKind::None;
    child.numberingLevel = 0;
    child.numberingContinue = false;
    m_stack.push_back(child);
}

void RtfReader::closeGroup()
{
    m_fallbackToSkip = 0;
    if (m_sharedDepth > 0) {
        --m_sharedDepth;
        return;
    }
    if (m_stack.empty())
        return;
    if (m_stack.size() == 1) {
        // The document's closing brace: what follows it is not read. Its state stays for the last
        // paragraph.
        m_rootClosed = true;
        m_stop = true;
        return;
    }
    const GroupState closing = m_stack.back();
    m_stack.pop_back();
    if (closing.destination == Destination::FontTable)
        finishFontEntry();
    if (closing.destination == Destination::Numbering && state().destination == Destination::Text) {
        ParaProps &para = state().para;
        if (closing.numberingContinue) {
            para.list = ListKind::None;
        } else {
            para.list = closing.numberingKind == ListKind::None ? ListKind::Bullet : closing.numberingKind;
            para.listLevel = closing.numberingLevel;
        }
    }
}

void RtfReader::setDestination(Destination destination)
{
    if (m_stack.size() < 2)
        return; // the document group itself is always text
    GroupState &s = state();
    if (s.destination == Destination::Skip)
        return;
    if (destination == Destination::ListText) {
        if (s.destination != Destination::Text) {
            s.destination = Destination::Skip;
            return;
        }
        m_paragraphHasListText = true;
        m_listText.clear();
    }
    s.destination = destination;
}

void RtfReader::finishFontEntry()
{
    if (m_fontTableIndex >= 0 && m_fonts.size() < kMaxTableEntries) {
        FontEntry entry = m_fontTableEntry;
        entry.name = entry.name.trimmed();
        if (entry.charset == 2 || isSymbolFontName(entry.name))
            entry.kind = isWingdingsFontName(entry.name) ? 2 : 1;
        if (isWingdingsFontName(entry.name))
            entry.kind = 2;
        m_fonts.insert(m_fontTableIndex, entry);
    }
    m_fontTableIndex = -1;
    m_fontTableEntry = {};
}

void RtfReader::controlSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        character(char16_t(symbol));
        break;
    case '~':
        character(0x00A0);
        break;
    case '_':
        character(0x2011);
        break;
    case '\t':
        character('\t');
        break;
    case '\r':
    case '\n':
        if (state().destination == Destination::Text)
            endParagraph();
        break;
    case '*':
        state().starPending = true;
        break;
    default:
        break; // "\-" (optional hyphen), "\:" and unknown symbols
    }
}

void RtfReader::controlWord(std::string_view name, bool hasParam, int param)
{
    const bool counted = consumeFallback();
    const auto &table = keywords();
    const auto it = name.size() <= std::size_t(kMaxNameLength) ? table.find(name) : table.end();
    if (it != table.end() && it->second.kw == Kw::Bin) {
        // Binary data: skipped whatever the state, also when the word is part of a fallback.
        const qsizetype count = hasParam && param > 0 ? param : 0;
        if (count > m_size - m_pos) {
            m_malformed = true;
            m_pos = m_size;
        } else {
            m_pos += count;
        }
        return;
    }
    if (counted)
        return;

    GroupState &s = state();
    if (s.starPending) {
        s.starPending = false;
        const bool honoured =
            it != table.end() &&
            (it->second.kw == Kw::Pn || (it->second.kw == Kw::Ud && s.destination == Destination::Alternate));
        if (!honoured) {
            setDestination(Destination::Skip);
            return;
        }
    }
    if (it == table.end())
        return; // unknown control word
    const KwInfo info = it->second;
    const bool on = !hasParam || param != 0;
    CharProps &chars = s.chars;
    ParaProps &para = s.para;

    switch (info.kw) {
    case Kw::B:
        chars.bold = on;
        break;
    case Kw::I:
        chars.italic = on;
        break;
    case Kw::Ul:
        chars.underline = on;
        break;
    case Kw::UlNone:
        chars.underline = false;
        break;
    case Kw::Strike:
        chars.strike = on;
        break;
    case Kw::V:
        chars.hidden = on;
        break;
    case Kw::Super:
        chars.vertical = 1;
        break;
    case Kw::Sub:
        chars.vertical = -1;
        break;
    case Kw::NoSuperSub:
        chars.vertical = 0;
        break;
    case Kw::Fs:
        chars.fontSize = hasParam ? std::clamp(param, 0, kMaxFontSize) : 0;
        break;
    case Kw::F:
        if (s.destination == Destination::FontTable) {
            finishFontEntry();
            m_fontTableIndex = std::max(0, param);
        } else {
            chars.font = hasParam ? std::max(0, param) : -1;
        }
        break;
    case Kw::Cf:
        chars.color = std::max(0, param);
        break;
    case Kw::Cb:
        chars.background = std::max(0, param);
        break;
    case Kw::Plain:
        chars = CharProps{};
        break;
    case Kw::Pard:
        para = ParaProps{};
        break;
    case Kw::Ql:
        para.alignment = 0;
        break;
    case Kw::Qc:
        para.alignment = 1;
        break;
    case Kw::Qr:
        para.alignment = 2;
        break;
    case Kw::Qj:
        para.alignment = 3;
        break;
    case Kw::Li:
        para.leftIndent = clampTwips(param);
        break;
    case Kw::Ri:
        para.rightIndent = clampTwips(param);
        break;
    case Kw::Fi:
        para.firstIndent = clampTwips(param);
        break;
    case Kw::Sb:
        para.spaceBefore = std::clamp(param, 0, kMaxTwips);
        break;
    case Kw::Sa:
        para.spaceAfter = std::clamp(param, 0, kMaxTwips);
        break;
    case Kw::Ls:
        if (para.list == ListKind::None)
            para.list = ListKind::Bullet;
        break;
    case Kw::Ilvl:
        para.listLevel = std::clamp(param, 0, int(m_lists.size()) - 1);
        break;
    case Kw::Intbl:
        para.inTable = true;
        break;
    case Kw::Par:
    case Kw::Page:
        if (s.destination == Destination::Text)
            endParagraph();
        break;
    case Kw::Row:
        if (s.destination == Destination::Text) {
            m_pendingCellTab = false;
            endParagraph();
        }
        break;
    case Kw::Cell:
        if (s.destination == Destination::Text) {
            if (m_pendingCellTab)
                emitText('\t');
            m_pendingCellTab = true;
        }
        break;
    case Kw::Line:
        character(0x2028);
        break;
    case Kw::Tab:
        character('\t');
        break;
    case Kw::Symbol:
        character(info.symbol);
        break;
    case Kw::U: {
        int value = param;
        if (value < 0)
            value += 65536;
        char16_t ch = (hasParam && value >= 0 && value <= 0xFFFF) ? char16_t(value) : char16_t(0xFFFD);
        if (ch >= 0xF020 && ch <= 0xF0FF) {
            // Symbol-font characters written in the private area.
            const char16_t mapped = symbolFontToUnicode(static_cast<unsigned char>(ch & 0xFF));
            if (mapped != windows1252ToUnicode(static_cast<unsigned char>(ch & 0xFF)))
                ch = mapped;
        }
        character(ch);
        m_fallbackToSkip = state().unicodeSkip;
        break;
    }
    case Kw::Uc:
        s.unicodeSkip = std::clamp(param, 0, 16);
        break;
    case Kw::Bin:
        break;
    case Kw::Fonttbl:
        setDestination(Destination::FontTable);
        break;
    case Kw::Colortbl:
        setDestination(Destination::ColorTable);
        break;
    case Kw::Fcharset:
        if (s.destination == Destination::FontTable)
            m_fontTableEntry.charset = param;
        break;
    case Kw::FontFamily:
        if (s.destination == Destination::FontTable)
            m_fontTableEntry.family = int(info.symbol);
        break;
    case Kw::Red:
        if (s.destination == Destination::ColorTable)
            m_red = std::clamp(param, 0, 255);
        break;
    case Kw::Green:
        if (s.destination == Destination::ColorTable)
            m_green = std::clamp(param, 0, 255);
        break;
    case Kw::Blue:
        if (s.destination == Destination::ColorTable)
            m_blue = std::clamp(param, 0, 255);
        break;
    case Kw::Pntext:
    case Kw::Listtext:
        setDestination(Destination::ListText);
        break;
    case Kw::Pn:
        setDestination(Destination::Numbering);
        break;
    case Kw::PnLvlBlt:
        if (s.destination == Destination::Numbering) {
            s.numberingKind = ListKind::Bullet;
            s.numberingLevel = 0;
        }
        break;
    case Kw::PnLvlBody:
        if (s.destination == Destination::Numbering && s.numberingKind == ListKind::None)
            s.numberingKind = ListKind::Decimal;
        break;
    case Kw::PnLvlCont:
        if (s.destination == Destination::Numbering)
            s.numberingContinue = true;
        break;
    case Kw::PnLvl:
        if (s.destination == Destination::Numbering) {
            s.numberingLevel = std::clamp(param - 1, 0, int(m_lists.size()) - 1);
            if (s.numberingKind == ListKind::None)
                s.numberingKind = ListKind::Decimal;
        }
        break;
    case Kw::PnDec:
    case Kw::PnLcltr:
    case Kw::PnUcltr:
    case Kw::PnLcrm:
    case Kw::PnUcrm:
        if (s.destination == Destination::Numbering && s.numberingKind != ListKind::Bullet) {
            s.numberingKind = info.kw == Kw::PnDec     ? ListKind::Decimal
                              : info.kw == Kw::PnLcltr ? ListKind::LowerAlpha
                              : info.kw == Kw::PnUcltr ? ListKind::UpperAlpha
                              : info.kw == Kw::PnLcrm  ? ListKind::LowerRoman
                                                       : ListKind::UpperRoman;
        }
        break;
    case Kw::Upr:
        setDestination(Destination::Alternate);
        break;
    case Kw::Ud:
        if (s.destination == Destination::Alternate)
            s.destination = Destination::Text;
        break;
    case Kw::SkipDestination:
        setDestination(Destination::Skip);
        break;
    }
}

void RtfReader::character(char16_t ch)
{
    GroupState &s = state();
    switch (s.destination) {
    case Destination::Text:
        emitText(ch);
        break;
    case Destination::FontTable:
        if (ch == ';')
            finishFontEntry();
        else if (m_fontTableIndex >= 0 && m_fontTableEntry.name.size() < kMaxFontName)
            m_fontTableEntry.name.append(QChar(ch));
        break;
    case Destination::ColorTable:
        if (ch == ';') {
            if (m_colors.size() < kMaxTableEntries) {
                if (m_red < 0 && m_green < 0 && m_blue < 0)
                    m_colors.append(QColor()); // "auto": the document's colour
                else
                    m_colors.append(QColor(std::max(0, m_red), std::max(0, m_green), std::max(0, m_blue)));
            }
            m_red = m_green = m_blue = -1;
        }
        break;
    case Destination::ListText:
        if (m_listText.size() < kMaxListText)
            m_listText.append(QChar(ch));
        break;
    case Destination::Skip:
    case Destination::Numbering:
    case Destination::Alternate:
        break;
    }
}

void RtfReader::emitText(char16_t ch)
{
    if (m_stop)
        return;
    const CharProps props = state().chars;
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
            visible(0xFFFD, props);
        m_highSurrogate = ch;
        return;
    }
    if (QChar::isLowSurrogate(ch)) {
        if (m_highSurrogate) {
            const char16_t high = m_highSurrogate;
            m_highSurrogate = 0;
            visible(high, props);
            visible(ch, props);
        } else {
            visible(0xFFFD, props);
        }
        return;
    }
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        visible(0xFFFD, props);
    }
    visible(ch, props);
}

void RtfReader::visible(char16_t ch, const CharProps &props)
{
    beginPendingParagraph();
    if (m_stop)
        return;
    if (m_pendingCellTab) {
        m_pendingCellTab = false;
        appendToRun('\t', props);
    }
    // A bullet followed by a tab at the start of a paragraph makes it a bulleted paragraph.
    if (!m_paragraphHasText && !m_heldBullet && !m_bulletFromText && !m_paragraphHasListText &&
        state().para.list == ListKind::None && kindOfBullet(ch) != ListKind::None) {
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

void RtfReader::releaseHeldBullet()
{
    if (!m_heldBullet)
        return;
    const char16_t bullet = m_heldBullet;
    m_heldBullet = 0;
    appendToRun(bullet, m_heldBulletProps);
    m_paragraphHasText = true;
}

void RtfReader::appendToRun(char16_t ch, const CharProps &props)
{
    if (m_charCount >= m_limits.maxChars) {
        m_truncated = true;
        m_stop = true;
        return;
    }
    if (!m_run.isEmpty() && !(props == m_runProps))
        flushRun();
    if (m_run.isEmpty())
        m_runProps = props;
    m_run.append(QChar(ch));
    ++m_charCount;
}

QTextCharFormat RtfReader::charFormat(const CharProps &props) const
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
    if (props.vertical > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (props.vertical < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (props.fontSize > 0)
        format.setFontPointSize(props.fontSize / 2.0);
    if (props.font >= 0) {
        const auto it = m_fonts.constFind(props.font);
        if (it != m_fonts.constEnd() && it->kind == 0 && !it->name.isEmpty()) {
            format.setFontFamilies(QStringList{it->name});
            // The family class chooses the replacement when the named font is missing.
            switch (it->family) {
            case 1:
                format.setFontStyleHint(QFont::Serif);
                break;
            case 2:
                format.setFontStyleHint(QFont::SansSerif);
                break;
            case 3:
                format.setFontStyleHint(QFont::TypeWriter);
                format.setFontFixedPitch(true);
                break;
            case 4:
                format.setFontStyleHint(QFont::Cursive);
                break;
            case 5:
                format.setFontStyleHint(QFont::Decorative);
                break;
            default:
                break;
            }
        }
    }
    if (props.color > 0 && props.color < m_colors.size() && m_colors.at(props.color).isValid())
        format.setForeground(m_colors.at(props.color));
    if (props.background > 0 && props.background < m_colors.size() && m_colors.at(props.background).isValid())
        format.setBackground(m_colors.at(props.background));
    return format;
}

void RtfReader::flushRun()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.resize(0);
}

void RtfReader::endParagraph()
{
    if (m_stop)
        return;
    beginPendingParagraph(); // an empty paragraph: two paragraph ends in a row
    if (m_stop)
        return;
    finishParagraph();
    m_paragraphPending = true;
}

void RtfReader::beginPendingParagraph()
{
    if (!m_paragraphPending)
        return;
    if (m_paragraphCount >= m_limits.maxParagraphs || m_charCount >= m_limits.maxChars) {
        m_truncated = true;
        m_stop = true;
        return;
    }
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    ++m_paragraphCount;
    ++m_charCount;
    m_paragraphPending = false;
}

RtfReader::ListKind RtfReader::kindOfBullet(char16_t ch)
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
    case 0x25FC:
        return ListKind::Square;
    default:
        return ListKind::None;
    }
}

RtfReader::ListKind RtfReader::kindOfListText(const QString &text)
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

void RtfReader::finishParagraph()
{
    releaseHeldBullet();
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendToRun(0xFFFD, m_stack.empty() ? CharProps{} : state().chars);
    }
    m_pendingCellTab = false;
    flushRun();

    const ParaProps para = m_stack.empty() ? ParaProps{} : state().para;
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
    case 1:
        block.setAlignment(Qt::AlignHCenter);
        break;
    case 2:
        block.setAlignment(Qt::AlignRight);
        break;
    case 3:
        block.setAlignment(Qt::AlignJustify);
        break;
    default:
        block.setAlignment(Qt::AlignLeft);
        break;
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
            case ListKind::Circle:
                format.setStyle(QTextListFormat::ListCircle);
                break;
            case ListKind::Square:
                format.setStyle(QTextListFormat::ListSquare);
                break;
            case ListKind::Decimal:
                format.setStyle(QTextListFormat::ListDecimal);
                break;
            case ListKind::LowerAlpha:
                format.setStyle(QTextListFormat::ListLowerAlpha);
                break;
            case ListKind::UpperAlpha:
                format.setStyle(QTextListFormat::ListUpperAlpha);
                break;
            case ListKind::LowerRoman:
                format.setStyle(QTextListFormat::ListLowerRoman);
                break;
            case ListKind::UpperRoman:
                format.setStyle(QTextListFormat::ListUpperRoman);
                break;
            default:
                format.setStyle(QTextListFormat::ListDisc);
                break;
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

bool readRtf(const QByteArray &rtf, QTextDocument &doc)
{
    RtfReader reader;
    return reader.read(rtf, doc);
}

bool loadRtfFile(const QString &path, QTextDocument &doc, QString *errorMessage, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > maxBytes) {
        if (errorMessage)
            *errorMessage = QStringLiteral("O arquivo %1 é grande demais (%2 bytes).").arg(path).arg(file.size());
        return false;
    }
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString());
        return false;
    }
    readRtf(bytes, doc);
    return true;
}

} // namespace kovrex
