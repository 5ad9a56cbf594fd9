#pragma once

#include <string>
#include <utility>

namespace kovrex::sat {

// Why the device refused a document: the kind decides the result code of the function, the
// four-digit code and the text travel in the answer.
struct Rejection
{
    enum class Kind {
        Invalid,      // content does not pass the device's rules (06010, 07007)
        NotLinked,    // no application signature linked yet (06003)
        LinkMismatch, // the document's software house or signature differ from the link (06004)
        TooLarge,     // the document is larger than 1 500 KB (06005)
        WrongSale,    // the cancellation does not refer to a sale that can be cancelled (07002)
    };
    Kind kind = Kind::Invalid;
    std::string code = "1999";
    std::string message;
};

// A rejection with its code and text.
inline Rejection rejected(const char *code, std::string message, Rejection::Kind kind = Rejection::Kind::Invalid)
{
    Rejection r;
    r.kind = kind;
    r.code = code;
    r.message = std::move(message);
    return r;
}

// The four-digit codes of the emulator's rejections.
namespace rejection {
inline constexpr const char *Malformed = "1200";
inline constexpr const char *Root = "1201";
inline constexpr const char *Layout = "1202";
inline constexpr const char *Unexpected = "1203";
inline constexpr const char *Missing = "1204";
inline constexpr const char *BadContent = "1205";
inline constexpr const char *TooManyItems = "1206";
inline constexpr const char *Issuer = "1210";
inline constexpr const char *IssuerRegistration = "1211";
inline constexpr const char *Buyer = "1212";
inline constexpr const char *ItemNumbering = "1213";
inline constexpr const char *ItemValue = "1214";
inline constexpr const char *Payment = "1215";
inline constexpr const char *SubtotalDiscount = "1216";
inline constexpr const char *OutOfRange = "1218";
inline constexpr const char *Link = "1220";
inline constexpr const char *Size = "1230";
inline constexpr const char *NotLastSale = "1250";
inline constexpr const char *CancelDeadline = "1251";
inline constexpr const char *AlreadyCancelled = "1252";
inline constexpr const char *CancelKey = "1253";
inline constexpr const char *CancelBuyer = "1254";
inline constexpr const char *NothingToCancel = "1255";
} // namespace rejection

} // namespace kovrex::sat
