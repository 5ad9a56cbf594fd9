/*
 * Maps the name of a control word to what the reader does with it, through one hash table that is
 * built at the first lookup and only read afterwards. Spellings with the same effect share one
 * Keyword, so the code that acts on the result cannot tell \strike from \striked; symbols and font
 * families bring their value along in the entry. Groups that hold no document text map to
 * SkipDestination. A name that is not in the table gives null, and what happens then is up to the
 * caller.
 */
#include "richtext/RtfKeywords.h"

#include <algorithm>
#include <unordered_map>

namespace kovrex::rtf {

namespace {

constexpr std::size_t kMaxNameLength = 32; // longer control words are not RTF

// The keys are string_views and own no text, so each name must live as long as the table: the
// string literals do, and skipped views one too. A name built in a temporary std::string would
// leave a dangling key.
const std::unordered_map<std::string_view, KeywordInfo> &keywords()
{
    static const std::unordered_map<std::string_view, KeywordInfo> table = [] {
        // Members left out of an entry take their defaults, symbol 0 and family Nil; the font
        // families write the 0 only to reach the third member. The emplace calls below never
        // replace an entry, so a name listed here would keep its meaning if it were added there
        // too.
        std::unordered_map<std::string_view, KeywordInfo> t{
            {"b", {Keyword::B}},
            {"i", {Keyword::I}},
            {"ul", {Keyword::Ul}},
            {"ulnone", {Keyword::UlNone}},
            {"strike", {Keyword::Strike}},
            {"striked", {Keyword::Strike}},
            {"v", {Keyword::V}},
            {"super", {Keyword::Super}},
            {"sub", {Keyword::Sub}},
            {"nosupersub", {Keyword::NoSuperSub}},
            {"fs", {Keyword::Fs}},
            {"f", {Keyword::F}},
            {"cf", {Keyword::Cf}},
            {"cb", {Keyword::Cb}},
            {"highlight", {Keyword::Cb}},
            {"chcbpat", {Keyword::Cb}},
            {"plain", {Keyword::Plain}},
            {"pard", {Keyword::Pard}},
            {"ql", {Keyword::Ql}},
            {"qc", {Keyword::Qc}},
            {"qr", {Keyword::Qr}},
            {"qj", {Keyword::Qj}},
            {"li", {Keyword::Li}},
            {"lin", {Keyword::Li}},
            {"ri", {Keyword::Ri}},
            {"rin", {Keyword::Ri}},
            {"fi", {Keyword::Fi}},
            {"sb", {Keyword::Sb}},
            {"sa", {Keyword::Sa}},
            {"ls", {Keyword::Ls}},
            {"ilvl", {Keyword::Ilvl}},
            {"intbl", {Keyword::Intbl}},
            {"par", {Keyword::Par}},
            {"line", {Keyword::Line}},
            {"lbr", {Keyword::Line}},
            {"tab", {Keyword::Tab}},
            {"cell", {Keyword::Cell}},
            {"nestcell", {Keyword::Cell}},
            {"row", {Keyword::Row}},
            {"nestrow", {Keyword::Row}},
            {"page", {Keyword::Page}},
            {"sect", {Keyword::Page}},
            {"emdash", {Keyword::Symbol, 0x2014}},
            {"endash", {Keyword::Symbol, 0x2013}},
            {"bullet", {Keyword::Symbol, 0x2022}},
            {"lquote", {Keyword::Symbol, 0x2018}},
            {"rquote", {Keyword::Symbol, 0x2019}},
            {"ldblquote", {Keyword::Symbol, 0x201C}},
            {"rdblquote", {Keyword::Symbol, 0x201D}},
            {"emspace", {Keyword::Symbol, 0x2003}},
            {"enspace", {Keyword::Symbol, 0x2002}},
            {"qmspace", {Keyword::Symbol, 0x2005}},
            {"zwj", {Keyword::Symbol, 0x200D}},
            {"zwnj", {Keyword::Symbol, 0x200C}},
            {"zwbo", {Keyword::Symbol, 0x200B}},
            {"ltrmark", {Keyword::Symbol, 0x200E}},
            {"rtlmark", {Keyword::Symbol, 0x200F}},
            {"u", {Keyword::U}},
            {"uc", {Keyword::Uc}},
            {"bin", {Keyword::Bin}},
            {"fonttbl", {Keyword::Fonttbl}},
            {"colortbl", {Keyword::Colortbl}},
            {"fcharset", {Keyword::Fcharset}},
            {"fnil", {Keyword::Family, 0, FontFamily::Nil}},
            {"froman", {Keyword::Family, 0, FontFamily::Roman}},
            {"fswiss", {Keyword::Family, 0, FontFamily::Swiss}},
            {"fmodern", {Keyword::Family, 0, FontFamily::Modern}},
            {"fscript", {Keyword::Family, 0, FontFamily::Script}},
            {"fdecor", {Keyword::Family, 0, FontFamily::Decor}},
            {"ftech", {Keyword::Family, 0, FontFamily::Tech}},
            {"red", {Keyword::Red}},
            {"green", {Keyword::Green}},
            {"blue", {Keyword::Blue}},
            {"pntext", {Keyword::Pntext}},
            {"listtext", {Keyword::Listtext}},
            {"pn", {Keyword::Pn}},
            {"pnlvlblt", {Keyword::PnLvlBlt}},
            {"pnlvlbody", {Keyword::PnLvlBody}},
            {"pnlvlcont", {Keyword::PnLvlCont}},
            {"pnlvl", {Keyword::PnLvl}},
            {"pndec", {Keyword::PnDec}},
            {"pnlcltr", {Keyword::PnLcltr}},
            {"pnucltr", {Keyword::PnUcltr}},
            {"pnlcrm", {Keyword::PnLcrm}},
            {"pnucrm", {Keyword::PnUcrm}},
            {"upr", {Keyword::Upr}},
            {"ud", {Keyword::Ud}},
        };
        // Underline styles: all of them underline.
        for (const char *name : {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
                                 "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(name, KeywordInfo{Keyword::Ul});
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
        // Cuts the list at its blanks: the first pass takes positions 0 to 10, "stylesheet", and
        // goes on at 11 with "info". Adjacent literals join without a gap, so each line of the
        // list but the last has to end in a blank, or two names would merge into one.
        for (std::size_t pos = 0; pos < skipped.size();) {
            // For the last name find gives npos, which min turns into the end of the list. Without
            // that, end + 1 would wrap to 0 and the loop would never finish.
            const std::size_t end = std::min(skipped.find(' ', pos), skipped.size());
            t.emplace(skipped.substr(pos, end - pos), KeywordInfo{Keyword::SkipDestination});
            pos = end + 1;
        }
        return t;
    }();
    return table;
}

} // namespace

// The keys have no backslash and no number, so \fs24 has to be looked up as "fs"; case counts. The
// result points into the table, which no longer changes, so it may be kept but not freed.
const KeywordInfo *findKeyword(std::string_view name)
{
    // Tested before hashing, so a very long name costs nothing. The names in the table are all
    // shorter than the limit.
    if (name.size() > kMaxNameLength)
        return nullptr;
    const auto &table = keywords();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

} // namespace kovrex::rtf
