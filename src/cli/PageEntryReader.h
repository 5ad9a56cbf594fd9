#pragma once

#include "cli/FunctionDescription.h"
#include "cli/PageEntries.h"
#include "cli/ParsedArguments.h"

#include <QString>

#include <variant>

namespace kovrex::cli {

class Secrets;

// Turns a function's options and environment variables into the entries of its page, refusing
// every value the page's control could not hold (InputLimits). Values are taken as given: what
// the page does with them (trimming, converting) is the page's business.
class PageEntryReader
{
public:
    // The entries, or the refusal text (which names the option or variable and the limit).
    // For a call every code variable must be set ("falta KOVREX_CODIGO"); for an analysis an
    // unset one is an empty edit, which the page's rules report.
    enum class Purpose { Call, Analysis };
    static std::variant<PageEntries, QString> read(const FunctionDescription &function, const ParsedArguments &args,
                                                   Secrets &secrets, Purpose purpose = Purpose::Call);

    // The text of a signature file as MemoSign holds it: its line breaks (CR LF, LF or CR) as the
    // memo's, the line end that closes the file's last line not part of the text.
    static QString signatureText(const QByteArray &fileContent);
};

} // namespace kovrex::cli
