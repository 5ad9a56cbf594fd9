/*
 * Finds the version record inside an ELF or PE file and turns it into the texts of
 * TEXEVersionData, parsing the bytes itself on every platform. readBlock() picks the format by the
 * file's first bytes and gets the raw block from elfBlock() or peBlock(); parseBlock() then walks
 * the block's tree of nodes by path. Two kinds of failure are kept apart: a record that cannot be
 * found ends as resourceTypeNotFound, while one that is found but malformed throws invalidData.
 * Inside the finders an empty optional means not found.
 */
#include "app/VersionInfoReader.h"

#include "base/OsError.h"
#include "base/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kovrex {

namespace {

// ---------------------------------------------------------------------------------------------
// Bounded reads of a file. Every read is checked against the file's size, so a damaged header
// can never make us read outside the file.

class BoundedFile
{
public:
    // Only a reference is kept, so the RegularFile must outlive this object.
    explicit BoundedFile(const RegularFile &file) : m_file(file) {}

    quint64 size() const { return m_file.size(); }

    // Reads len bytes at off; false when any of them lies outside the file.
    bool read(quint64 off, quint64 len, void *out) const { return len == 0 || m_file.read(off, len, out); }

    std::optional<QByteArray> bytes(quint64 off, quint64 len) const
    {
        // The range is checked before the buffer is allocated, so a damaged length cannot ask for
        // a huge one. Subtracting avoids off + len, which could wrap around.
        if (off > size() || len > size() - off)
            return std::nullopt;
        QByteArray out(static_cast<qsizetype>(len), Qt::Uninitialized);
        if (!read(off, len, out.data()))
            return std::nullopt;
        return out;
    }

    template <typename T>
    std::optional<T> le(quint64 off, bool bigEndian = false) const
    {
        // Builds the number from its most significant byte down, independent of the machine's own
        // byte order. Bytes 34 12 read as little-endian take b[1] first and give 0x1234; as
        // big-endian they give 0x3412.
        std::array<unsigned char, sizeof(T)> b{};
        if (!read(off, sizeof(T), b.data()))
            return std::nullopt;
        T v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            const std::size_t k = bigEndian ? i : sizeof(T) - 1 - i;
            v = static_cast<T>((static_cast<unsigned long long>(v) << 8) | b[k]);
        }
        return v;
    }

private:
    const RegularFile &m_file;
};

// Lets 32-bit header fields share the 64-bit code path while keeping a failed read as an empty
// value.
std::optional<quint64> widen(std::optional<quint32> v)
{
    if (!v)
        return std::nullopt;
    return quint64(*v);
}

constexpr quint64 kMaxBlock = 0x10000; // a VS_VERSIONINFO block's length is a 16-bit word

// ---------------------------------------------------------------------------------------------
// ELF: the section named ".versioninfo".

std::optional<QByteArray> elfBlock(const BoundedFile &f)
{
    std::array<unsigned char, 16> ident{};
    if (!f.read(0, ident.size(), ident.data()))
        return std::nullopt;
    // ident[4] is the ELF class (1 for 32-bit, 2 for 64-bit) and ident[5] the byte order (1
    // little, 2 big). Every later offset and read depends on both, so other values are rejected.
    const bool is64 = ident[4] == 2;
    const bool be = ident[5] == 2;
    if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2))
        return std::nullopt;

    const auto shoff = is64 ? f.le<quint64>(0x28, be) : widen(f.le<quint32>(0x20, be));
    const auto shentsize = f.le<quint16>(is64 ? 0x3A : 0x2E, be);
    const auto shnum = f.le<quint16>(is64 ? 0x3C : 0x30, be);
    const auto shstrndx = f.le<quint16>(is64 ? 0x3E : 0x32, be);
    if (!shoff || !shentsize || !shnum || !shstrndx || *shnum == 0 || *shstrndx >= *shnum)
        return std::nullopt;
    // 64 and 40 bytes are the sizes of a section header in the two classes. A larger entry is
    // accepted, because the file's own entry size is used as the stride.
    if (*shentsize < (is64 ? 64u : 40u))
        return std::nullopt;

    struct Section
    {
        quint32 name = 0;
        quint32 type = 0;
        quint64 offset = 0;
        quint64 size = 0;
    };
    // Reads one section header. Name and type sit at the same place in both classes; offset and
    // size move because the fields before them are wider in 64-bit files. One failed read makes
    // the whole header unusable.
    auto section = [&](quint16 index) -> std::optional<Section> {
        const quint64 at = *shoff + quint64(index) * *shentsize;
        const auto name = f.le<quint32>(at, be);
        const auto type = f.le<quint32>(at + 4, be);
        std::optional<quint64> offset, size;
        if (is64) {
            offset = f.le<quint64>(at + 0x18, be);
            size = f.le<quint64>(at + 0x20, be);
        } else {
            offset = widen(f.le<quint32>(at + 0x10, be));
            size = widen(f.le<quint32>(at + 0x14, be));
        }
        if (!name || !type || !offset || !size)
            return std::nullopt;
        return Section{*name, *type, *offset, *size};
    };

    // Section names are stored as offsets into this string table, so it has to be read before any
    // name can be compared.
    const auto strtab = section(*shstrndx);
    if (!strtab)
        return std::nullopt;
    static constexpr char kName[] = ".versioninfo";
    constexpr quint64 kNameLen = sizeof kName; // with its NUL
    for (quint16 i = 0; i < *shnum; ++i) {
        const auto s = section(i);
        if (!s)
            return std::nullopt;
        // A NOBITS section has no bytes in the file. The other two tests make sure that 13 bytes,
        // the name and its NUL, fit in the string table from the name's offset. The subtraction
        // comes after the >= test, so it cannot go below zero.
        if (s->type == 8 /* SHT_NOBITS */ || s->name >= strtab->size || strtab->size - s->name < kNameLen)
            continue;
        char name[kNameLen];
        // Comparing the NUL as well keeps a longer name such as ".versioninfo2" from matching.
        if (!f.read(strtab->offset + s->name, kNameLen, name) || std::memcmp(name, kName, kNameLen) != 0)
            continue;
        // The section has been identified by now, so a range outside the file is damage, not
        // absence, and throws.
        if (s->offset > f.size() || s->size > f.size() - s->offset)
            throw OsError::invalidData();
        return f.bytes(s->offset, std::min(s->size, kMaxBlock));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// PE: the first RT_VERSION resource.

std::optional<QByteArray> peBlock(const BoundedFile &f)
{
    // The DOS header holds the file offset of the PE signature at 0x3C.
    const auto lfanew = f.le<quint32>(0x3C);
    if (!lfanew)
        return std::nullopt;
    const auto sig = f.le<quint32>(*lfanew);
    if (!sig || *sig != 0x00004550) // "PE\0\0"
        return std::nullopt;
    // The COFF header follows the 4-byte signature and is 20 bytes long; the optional header comes
    // right after it.
    const quint64 coff = quint64(*lfanew) + 4;
    const auto nsections = f.le<quint16>(coff + 2);
    const auto optSize = f.le<quint16>(coff + 16);
    const quint64 opt = coff + 20;
    const auto magic = f.le<quint16>(opt);
    if (!nsections || !optSize || !magic)
        return std::nullopt;
    quint64 dirs = 0;
    std::optional<quint32> ndirs;
    // 0x10B marks PE32 and 0x20B PE32+, whose wider fields push the data directories from 96 to
    // 112. In both, the directory count is the 4 bytes just before them.
    if (*magic == 0x10B) {
        ndirs = f.le<quint32>(opt + 92);
        dirs = opt + 96;
    } else if (*magic == 0x20B) {
        ndirs = f.le<quint32>(opt + 108);
        dirs = opt + 112;
    } else {
        return std::nullopt;
    }
    // Resources are the third directory of 8 bytes each, at dirs + 16, so three entries (24 bytes)
    // must exist and lie within the optional header.
    if (!ndirs || *ndirs < 3 || dirs + 24 > opt + *optSize)
        return std::nullopt;
    const auto resRva = f.le<quint32>(dirs + 16);
    if (!resRva || *resRva == 0)
        return std::nullopt;

    const quint64 sectionTable = opt + *optSize;
    // Converts an address in the loaded image to a file offset. With a section at address 0x3000
    // whose data starts at file offset 0x1200, address 0x3050 is 0x50 into it and gives 0x1250.
    auto rvaToOffset = [&](quint32 rva, quint32 len) -> std::optional<quint64> {
        for (quint16 i = 0; i < *nsections; ++i) {
            const quint64 at = sectionTable + quint64(i) * 40;
            const auto vsize = f.le<quint32>(at + 8);
            const auto va = f.le<quint32>(at + 12);
            const auto rawSize = f.le<quint32>(at + 16);
            const auto rawPtr = f.le<quint32>(at + 20);
            if (!vsize || !va || !rawSize || !rawPtr)
                return std::nullopt;
            if (rva >= *va && quint64(rva) - *va < std::max(*vsize, *rawSize)) {
                const quint64 inSection = quint64(rva) - *va;
                // The part of a section beyond its raw size exists only in memory, so a range
                // reaching into it has no file offset.
                if (inSection + len > *rawSize)
                    return std::nullopt;
                return quint64(*rawPtr) + inSection;
            }
        }
        return std::nullopt;
    };
    // 16 bytes is the fixed header of a resource directory, the least that must be present in the
    // file.
    const auto resBase = rvaToOffset(*resRva, 16);
    if (!resBase)
        return std::nullopt;

    // Entry of a resource directory: (name or id, offset with the subdirectory bit).
    struct Entry
    {
        quint32 name;
        quint32 offset;
    };
    // Returns the first entry that accept() takes. Named and numbered entries form one table of
    // 8-byte entries after the 16-byte header, so both counts are added. An unreadable entry ends
    // the search.
    auto entries = [&](quint64 dirOffset, auto &&accept) -> std::optional<Entry> {
        const auto named = f.le<quint16>(dirOffset + 12);
        const auto ids = f.le<quint16>(dirOffset + 14);
        if (!named || !ids)
            return std::nullopt;
        const quint32 count = quint32(*named) + *ids;
        for (quint32 i = 0; i < count; ++i) {
            const auto name = f.le<quint32>(dirOffset + 16 + quint64(i) * 8);
            const auto off = f.le<quint32>(dirOffset + 20 + quint64(i) * 8);
            if (!name || !off)
                return std::nullopt;
            if (accept(*name, *off))
                return Entry{*name, *off};
        }
        return std::nullopt;
    };
    // The high bit of an entry's offset marks a subdirectory; the remaining bits count from the
    // start of the resource data, not from the current directory.
    constexpr quint32 kDirBit = 0x80000000u;
    const auto type =
        entries(*resBase, [](quint32 name, quint32 off) { return name == 16 /* RT_VERSION */ && (off & kDirBit); });
    if (!type)
        return std::nullopt;
    // The tree has three levels: type, name, language. Below the type, the first usable entry is
    // taken at each level, so no language is preferred.
    const auto id = entries(*resBase + (type->offset & ~kDirBit), [](quint32, quint32 off) { return off & kDirBit; });
    if (!id)
        return std::nullopt;
    const auto lang =
        entries(*resBase + (id->offset & ~kDirBit), [](quint32, quint32 off) { return !(off & kDirBit); });
    if (!lang)
        return std::nullopt;
    const quint64 dataEntry = *resBase + lang->offset;
    // Unlike the directory offsets, this is an image address again and has to go back through
    // rvaToOffset. A version resource is known to exist here, so failures throw from now on.
    const auto dataRva = f.le<quint32>(dataEntry);
    const auto dataSize = f.le<quint32>(dataEntry + 4);
    if (!dataRva || !dataSize)
        throw OsError::invalidData();
    const auto at = rvaToOffset(*dataRva, *dataSize);
    if (!at)
        throw OsError::invalidData();
    return f.bytes(*at, std::min<quint64>(*dataSize, kMaxBlock));
}

// ---------------------------------------------------------------------------------------------
// The block: nodes of (length, value length, type, key, padding, value, padding, children).

quint16 word(const QByteArray &b, qsizetype at)
{
    // Reads two bytes, low one first, without a range check: the caller must know that at + 1 lies
    // inside the block. The quint8 casts stop bytes of 0x80 and above from being sign-extended.
    return quint16(quint8(b[at]) | (quint16(quint8(b[at + 1])) << 8));
}

// Rounds up to a multiple of four: 5 becomes 8, 8 stays 8.
qsizetype align4(qsizetype v)
{
    return (v + 3) & ~qsizetype(3);
}

// All positions are offsets from the start of the block, not of the node. parseNode() ensures
// start < valueStart <= valueEnd <= childrenStart <= end, which the walkers rely on.
struct Node
{
    qsizetype start = 0;
    qsizetype end = 0;
    quint16 type = 0;
    QString key;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
    qsizetype childrenStart = 0;
};

// Parses the node at an offset; limit is the end of its parent, or of the block for the root, so a
// child cannot reach past its parent.
Node parseNode(const QByteArray &b, qsizetype at, qsizetype limit)
{
    if (at < 0 || limit > b.size() || at + 6 > limit)
        throw OsError::invalidData();
    Node n;
    n.start = at;
    const quint16 length = word(b, at);
    const quint16 valueLength = word(b, at + 2);
    n.type = word(b, at + 4);
    // The length includes the 6-byte header, so a smaller one is damage; rejecting it also keeps
    // the walk over siblings moving.
    if (length < 6 || at + length > limit)
        throw OsError::invalidData();
    n.end = at + length;
    qsizetype p = at + 6;
    for (;;) {
        if (p + 2 > n.end)
            throw OsError::invalidData(); // key without its terminating NUL
        const char16_t c = char16_t(word(b, p));
        p += 2;
        if (c == 0)
            break;
        n.key.append(QChar(c));
    }
    // The value starts on a 4-byte boundary. For a node at 0 with key "Translation", the 12
    // characters with NUL take 24 bytes, ending at 30, so the value starts at 32.
    n.valueStart = align4(p);
    // Type 1 is text, whose length is counted in 16-bit words: 6 means 12 bytes. For other types
    // it is already in bytes.
    const qsizetype valueBytes = n.type == 1 ? qsizetype(valueLength) * 2 : qsizetype(valueLength);
    // A node without a value may end right after its key, leaving no room for the padding. That is
    // accepted, and the empty value is placed at the end.
    if (n.valueStart > n.end) {
        if (valueBytes != 0)
            throw OsError::invalidData();
        n.valueStart = n.end;
    }
    n.valueEnd = n.valueStart + valueBytes;
    if (n.valueEnd > n.end) {
        // Some resource compilers count a text value in bytes rather than in 16-bit words; the text
        // still ends at its NUL inside the node.
        if (n.type != 1)
            throw OsError::invalidData();
        n.valueEnd = n.end;
    }
    // The last node may lack its trailing padding, so the aligned position is held to the node's
    // end.
    n.childrenStart = std::min(align4(n.valueEnd), n.end);
    return n;
}

// The child of a node whose key matches, walking (and so checking) every sibling before it.
std::optional<Node> child(const QByteArray &b, const Node &parent, const QString &key)
{
    qsizetype p = parent.childrenStart;
    // Fewer than 6 bytes cannot hold a header, so such a remainder is taken as padding and not
    // parsed.
    while (p + 6 <= parent.end) {
        const Node c = parseNode(b, p, parent.end);
        if (c.key.compare(key, Qt::CaseInsensitive) == 0)
            return c;
        p = align4(c.end); // every node is at least 6 bytes long, so this always moves on
    }
    return std::nullopt;
}

QString textOf(const QByteArray &b, const Node &n)
{
    QString s;
    // Stops at the first NUL or the end of the value, whichever comes first; an odd last byte is
    // ignored.
    for (qsizetype p = n.valueStart; p + 2 <= n.valueEnd; p += 2) {
        const char16_t c = char16_t(word(b, p));
        if (c == 0)
            break;
        s.append(QChar(c));
    }
    return s;
}

// Descends one key per path part and gives no value when a key is absent; damage met on the way
// throws instead. An empty path yields the root itself.
std::optional<Node> findNode(const QByteArray &block, const QString &path)
{
    Node n = parseNode(block, 0, block.size());
    if (n.key != QLatin1String("VS_VERSION_INFO"))
        throw OsError::invalidData();
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const auto c = child(block, n, part);
        if (!c)
            return std::nullopt;
        n = *c;
    }
    return n;
}

// Paired by index with kNames below: a field added or moved here needs the same change there, or
// texts land in the wrong members. Key case does not matter, because child() compares without it.
const std::array<QString TEXEVersionData::*, 12> kFields = {
    &TEXEVersionData::CompanyName,      &TEXEVersionData::FileDescription, &TEXEVersionData::FileVersion,
    &TEXEVersionData::InternalName,     &TEXEVersionData::LegalCopyright,  &TEXEVersionData::LegalTrademarks,
    &TEXEVersionData::OriginalFileName, &TEXEVersionData::ProductName,     &TEXEVersionData::ProductVersion,
    &TEXEVersionData::Comments,         &TEXEVersionData::PrivateBuild,    &TEXEVersionData::SpecialBuild,
};
const std::array<const char *, 12> kNames = {
    "CompanyName",      "FileDescription", "FileVersion",    "InternalName", "LegalCopyright", "LegalTrademarks",
    "OriginalFileName", "ProductName",     "ProductVersion", "Comments",     "PrivateBuild",   "SpecialBuild",
};

} // namespace

namespace versioninfo {

QByteArray readBlock(const QString &fileName)
{
    // The temporary file stays open until the inner call has returned its own copy of the bytes.
    return readBlock(RegularFile(fileName));
}

QByteArray readBlock(const RegularFile &file)
{
    const BoundedFile f(file);
    char magic[4] = {};
    // A file shorter than 4 bytes fails this read and is reported like one of an unknown format.
    if (f.read(0, 4, magic)) {
        std::optional<QByteArray> block;
        if (std::memcmp(magic, "\177ELF", 4) == 0)
            block = elfBlock(f);
        else if (magic[0] == 'M' && magic[1] == 'Z')
            block = peBlock(f);
        if (block)
            return *block;
    }
    throw OsError::resourceTypeNotFound();
}

std::optional<QByteArray> queryValue(const QByteArray &block, const QString &path)
{
    const auto n = findNode(block, path);
    if (!n)
        return std::nullopt;
    // Returns the raw value bytes, so a text may still carry its terminating NUL; textOf() is the
    // one that strips it.
    return block.mid(n->valueStart, n->valueEnd - n->valueStart);
}

TEXEVersionData parseBlock(const QByteArray &block, TEXEVersionData initial)
{
    const auto translation = findNode(block, QStringLiteral("\\VarFileInfo\\Translation"));
    // One language and code page pair takes 4 bytes. Only the first pair is used, even when the
    // record lists more.
    if (!translation || translation->valueEnd - translation->valueStart < 4)
        throw OsError::resourceTypeNotFound();
    const quint16 language = word(block, translation->valueStart);
    const quint16 codePage = word(block, translation->valueStart + 2);
    // The string table's key is both numbers as four hex digits each: language 0x0409 with code
    // page 1200 (0x04B0) gives "040904B0".
    const QString key =
        QStringLiteral("%1%2").arg(language, 4, 16, QLatin1Char('0')).arg(codePage, 4, 16, QLatin1Char('0')).toUpper();
    TEXEVersionData data = std::move(initial);
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const auto n =
            findNode(block, QStringLiteral("\\StringFileInfo\\") + key + QLatin1Char('\\') + QLatin1String(kNames[i]));
        // An absent key leaves the text that came in through initial; a key with an empty value
        // overwrites it.
        if (n)
            data.*kFields[i] = textOf(block, *n);
    }
    return data;
}

} // namespace versioninfo

TEXEVersionData GetEXEVersionData(const QString &FileName, TEXEVersionData initial)
{
    return versioninfo::parseBlock(versioninfo::readBlock(FileName), std::move(initial));
}

TEXEVersionData GetEXEVersionData(const RegularFile &file, TEXEVersionData initial)
{
    // Reads through the file the caller already holds open, so the record belongs to that file
    // even if its name is given to another.
    return versioninfo::parseBlock(versioninfo::readBlock(file), std::move(initial));
}

} // namespace kovrex
