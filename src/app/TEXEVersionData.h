#pragma once

#include <QString>

namespace kovrex {

// The twelve standard texts of a file's version record. A value the file does not carry leaves
// its field as it was.
struct TEXEVersionData
{
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString PrivateBuild;
    QString SpecialBuild;

    bool operator==(const TEXEVersionData &) const = default;
};

} // namespace kovrex
