// kovrex_versiongen: builds a VS_VERSIONINFO block from a version description.
//
//   kovrex_versiongen <description> (--block <out.bin> | --cpp <out.cpp> | --rc <out.rc>)...
//
// The description format is documented in cmake/KovrexVersionInfo.cmake.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Description
{
    std::vector<std::pair<std::uint16_t, std::uint16_t>> translations{{0x0416, 0x04E4}};
    bool hasTranslation = true;
    std::string stringTableKey; // empty: from the first translation
    bool hasStringTable = true;
    std::uint16_t fixed[4] = {0, 0, 0, 0};
    bool fixedGiven = false;
    std::vector<std::pair<std::string, std::string>> values;
};

std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

[[noreturn]] void fail(const std::string &what)
{
    std::cerr << "kovrex_versiongen: " << what << '\n';
    std::exit(1);
}

void parseNumbers(const std::string &text, std::uint16_t out[4])
{
    std::uint16_t n[4] = {0, 0, 0, 0};
    int i = 0;
    std::uint32_t cur = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            cur = cur * 10 + std::uint32_t(c - '0');
            if (cur > 0xFFFF)
                cur = 0xFFFF;
            any = true;
        } else if ((c == '.' || c == ',') && i < 3) {
            n[i++] = std::uint16_t(cur);
            cur = 0;
        } else {
            break;
        }
    }
    if (any)
        n[i] = std::uint16_t(cur);
    for (int k = 0; k < 4; ++k)
        out[k] = n[k];
}

Description readDescription(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot read " + path);
    Description d;
    std::string line;
    std::string fileVersionText;
    while (std::getline(in, line)) {
        if (line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF)
            line.erase(0, 3); // byte-order mark
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos)
            fail("line without '=': " + t);
        const std::string key = trim(t.substr(0, eq));
        const std::string value = trim(t.substr(eq + 1));
        if (key == "translation") {
            d.translations.clear();
            std::stringstream ss(value);
            std::string pair;
            while (std::getline(ss, pair, ',')) {
                std::stringstream ps(pair);
                std::string lang, cp;
                ps >> lang >> cp;
                if (lang.empty() || cp.empty())
                    fail("translation wants pairs of hexadecimal words: " + value);
                d.translations.emplace_back(std::uint16_t(std::stoul(lang, nullptr, 16)),
                                            std::uint16_t(std::stoul(cp, nullptr, 16)));
            }
        } else if (key == "notranslation") {
            d.hasTranslation = value != "1";
        } else if (key == "stringtable") {
            if (value == "none")
                d.hasStringTable = false;
            else
                d.stringTableKey = value;
        } else if (key == "fixedversion") {
            parseNumbers(value, d.fixed);
            d.fixedGiven = true;
        } else {
            if (key == "FileVersion")
                fileVersionText = value;
            d.values.emplace_back(key, value);
        }
    }
    if (!d.fixedGiven)
        parseNumbers(fileVersionText, d.fixed);
    if (d.stringTableKey.empty()) {
        char buf[16];
        const auto &t =
            d.translations.empty() ? std::pair<std::uint16_t, std::uint16_t>{0x0416, 0x04E4} : d.translations.front();
        std::snprintf(buf, sizeof buf, "%04X%04X", t.first, t.second);
        d.stringTableKey = buf;
    }
    return d;
}

std::u16string utf8ToUtf16(const std::string &s)
{
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            len = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            len = 3;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3F);
            len = 4;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += len;
    }
    return out;
}

// One node of the block: header (length, value length, type), key, padding, value, padding, children.
class Node
{
public:
    Node(const std::string &key, std::uint16_t type) : m_key(utf8ToUtf16(key)), m_type(type) {}

    void setBinaryValue(std::vector<std::uint8_t> v)
    {
        m_value = std::move(v);
        m_valueLength = std::uint16_t(m_value.size());
    }
    void setTextValue(const std::string &text)
    {
        std::u16string w = utf8ToUtf16(text);
        w.push_back(u'\0');
        m_value.clear();
        for (char16_t c : w) {
            m_value.push_back(std::uint8_t(c & 0xFF));
            m_value.push_back(std::uint8_t(c >> 8));
        }
        m_valueLength = std::uint16_t(w.size()); // in 16-bit words, as resource compilers write it
    }
    Node &add(Node n)
    {
        m_children.push_back(std::move(n));
        return m_children.back();
    }

    std::vector<std::uint8_t> serialise() const
    {
        std::vector<std::uint8_t> out(6, 0);
        for (char16_t c : m_key) {
            out.push_back(std::uint8_t(c & 0xFF));
            out.push_back(std::uint8_t(c >> 8));
        }
        out.push_back(0);
        out.push_back(0);
        pad(out);
        out.insert(out.end(), m_value.begin(), m_value.end());
        for (const Node &child : m_children) {
            pad(out);
            const auto bytes = child.serialise();
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        if (out.size() > 0xFFFF)
            fail("version block too large");
        put16(out, 0, std::uint16_t(out.size()));
        put16(out, 2, m_valueLength);
        put16(out, 4, m_type);
        return out;
    }

    static void pad(std::vector<std::uint8_t> &out)
    {
        while (out.size() % 4)
            out.push_back(0);
    }
    static void put16(std::vector<std::uint8_t> &out, std::size_t at, std::uint16_t v)
    {
        out[at] = std::uint8_t(v & 0xFF);
        out[at + 1] = std::uint8_t(v >> 8);
    }

private:
    std::u16string m_key;
    std::uint16_t m_type;
    std::uint16_t m_valueLength = 0;
    std::vector<std::uint8_t> m_value;
    std::vector<Node> m_children;
};

void put32(std::vector<std::uint8_t> &v, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(std::uint8_t((x >> (8 * i)) & 0xFF));
}

std::vector<std::uint8_t> buildBlock(const Description &d)
{
    Node root("VS_VERSION_INFO", 0);
    std::vector<std::uint8_t> fixed;
    put32(fixed, 0xFEEF04BD);
    put32(fixed, 0x00010000);
    const std::uint32_t ms = (std::uint32_t(d.fixed[0]) << 16) | d.fixed[1];
    const std::uint32_t ls = (std::uint32_t(d.fixed[2]) << 16) | d.fixed[3];
    put32(fixed, ms);
    put32(fixed, ls);
    put32(fixed, ms);
    put32(fixed, ls);
    put32(fixed, 0x3F);
    put32(fixed, 0);
    put32(fixed, 0x40004);
    put32(fixed, 1);
    put32(fixed, 0);
    put32(fixed, 0);
    put32(fixed, 0);
    root.setBinaryValue(fixed);
    if (d.hasStringTable) {
        Node &sfi = root.add(Node("StringFileInfo", 1));
        Node &table = sfi.add(Node(d.stringTableKey, 1));
        for (const auto &[k, v] : d.values) {
            Node s(k, 1);
            s.setTextValue(v);
            table.add(std::move(s));
        }
    }
    if (d.hasTranslation) {
        Node &vfi = root.add(Node("VarFileInfo", 1));
        Node var("Translation", 0);
        std::vector<std::uint8_t> t;
        for (const auto &[lang, cp] : d.translations)
            put32(t, (std::uint32_t(cp) << 16) | lang);
        var.setBinaryValue(t);
        vfi.add(std::move(var));
    }
    return root.serialise();
}

std::string rcString(const std::string &utf8)
{
    std::string out = "L\"";
    for (char16_t c : utf8ToUtf16(utf8)) {
        if (c == u'"') {
            out += "\"\"";
        } else if (c == u'\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%04x", unsigned(c));
            out += buf;
        }
    }
    return out + "\\0\"";
}

void writeFile(const std::string &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        fail("cannot write " + path);
}

std::string cppSource(const std::vector<std::uint8_t> &block)
{
    std::ostringstream s;
    s << "// Generated by kovrex_versiongen. The version record of this file, read by the workbench\n"
         "// from the file's bytes.\n"
         "#if defined(__GNUC__)\n"
         "__attribute__((used, section(\".versioninfo\"), aligned(4)))\n"
         "#endif\n"
         "static const unsigned char kovrex_versioninfo_block[] = {";
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (i % 16 == 0)
            s << "\n    ";
        s << unsigned(block[i]) << ',';
    }
    s << "\n};\n";
    return s.str();
}

std::string rcScript(const Description &d)
{
    std::ostringstream s;
    auto nums = [&](const char *name) {
        s << name << ' ' << d.fixed[0] << ',' << d.fixed[1] << ',' << d.fixed[2] << ',' << d.fixed[3] << '\n';
    };
    s << "// Generated by kovrex_versiongen.\n1 VERSIONINFO\n";
    nums("FILEVERSION");
    nums("PRODUCTVERSION");
    s << "FILEFLAGSMASK 0x3fL\nFILEFLAGS 0x0L\nFILEOS 0x40004L\nFILETYPE 0x1L\nFILESUBTYPE 0x0L\nBEGIN\n";
    if (d.hasStringTable) {
        s << "  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"" << d.stringTableKey << "\"\n    BEGIN\n";
        for (const auto &[k, v] : d.values)
            s << "      VALUE \"" << k << "\", " << rcString(v) << '\n';
        s << "    END\n  END\n";
    }
    if (d.hasTranslation) {
        s << "  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\"";
        for (const auto &[lang, cp] : d.translations)
            s << ", 0x" << std::hex << lang << ", 0x" << cp << std::dec;
        s << "\n  END\n";
    }
    s << "END\n";
    return s.str();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::cerr << "usage: kovrex_versiongen <description> (--block|--cpp|--rc) <output>...\n";
        return 2;
    }
    const Description d = readDescription(argv[1]);
    const std::vector<std::uint8_t> block = buildBlock(d);
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string what = argv[i];
        const std::string out = argv[i + 1];
        if (what == "--block")
            writeFile(out, std::string(block.begin(), block.end()));
        else if (what == "--cpp")
            writeFile(out, cppSource(block));
        else if (what == "--rc")
            writeFile(out, rcScript(d));
        else
            fail("unknown output kind " + what);
    }
    return 0;
}
