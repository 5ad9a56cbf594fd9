#pragma once

#include <QByteArray>
#include <QString>

namespace kovrex {

class XmlDocument;

// The cancellation document (root CFeCanc) that CancelarUltimaVenda sends as dadosCancelamento,
// built from a few identifying values of the emitted sale it cancels.
//
// The document is one line of 8-bit text, without blanks or line breaks between its pieces:
//   <?xml version="1.0" encoding="UTF-8"?><CFeCanc><infCFe chCanc="KEY"><ide><CNPJ>..</CNPJ>
//   <signAC>..</signAC><numeroCaixa>..</numeroCaixa></ide><emit></emit><dest>[<CNPJ>..</CNPJ>]
//   [<CPF>..</CPF>]</dest><total></total><infAdic></infAdic></infCFe></CFeCanc>
// Every element has a start and an end tag (never an empty-element tag), the three ide values
// even when empty; dest holds CNPJ and CPF only when they are not empty.
//
// Values come from a document the operator chose, so they are written escaped: & < > " ' become
// entity references, and no value can add an element or break the document. Values without these
// characters (keys, numbers, signatures) are written byte for byte as read.
class CancellationDocument
{
public:
    // The values read from the sale, in the system's 8-bit code page; empty when their path
    // matches nothing.
    struct SaleValues
    {
        QByteArray saleKey;      // attribute Id of //CFe/infCFe   -> infCFe/@chCanc
        QByteArray issuerCnpj;   // //CFe/infCFe/ide/CNPJ          -> ide/CNPJ
        QByteArray signAC;       // //CFe/infCFe/ide/signAC        -> ide/signAC
        QByteArray tillNumber;   // //CFe/infCFe/ide/numeroCaixa   -> ide/numeroCaixa
        QByteArray customerCnpj; // //CFe/infCFe/dest/CNPJ         -> dest/CNPJ, when not empty
        QByteArray customerCpf;  // //CFe/infCFe/dest/CPF          -> dest/CPF, when not empty
        // Not empty when the document is no sale to read values from (then all six are empty):
        // it has a document type declaration, or one of the six is longer than a sale's can be.
        QString refusal;

        bool operator==(const SaleValues &) const = default;
    };

    // The longest each value may be, in characters. The limits stand against abuse (a value of
    // megabytes), not to judge the document: a key is "CFe" and 44 digits, a CNPJ 14 digits, a
    // CPF 11, the till number 3, the signature 344 characters of Base64, and a longer or shorter
    // value is still taken as read and sent, so that the device says what it makes of it.
    static constexpr qsizetype kMaxValue = 4 * 1024;
    static constexpr qsizetype kMaxKey = kMaxValue;
    static constexpr qsizetype kMaxCnpj = kMaxValue;
    static constexpr qsizetype kMaxCpf = kMaxValue;
    static constexpr qsizetype kMaxTillNumber = kMaxValue;
    static constexpr qsizetype kMaxSignAC = kMaxValue;

    // The six values of a parsed sale (an empty document gives six empty values; one refused for
    // its document type declaration, or with a value above its limit, six empty values and the
    // refusal).
    static SaleValues readSale(const XmlDocument &sale);
    // The six values of the sale in a file. Only a regular file is read: a missing or unreadable
    // file, a folder, a pipe or a device, or a text that is not XML gives six empty values.
    static SaleValues readSaleFile(const QString &path);

    // The document, one line, without a line break.
    static QByteArray compose(const SaleValues &values);
    // What the document's file holds: the document followed by CR LF.
    static QByteArray fileContent(const QByteArray &document);

    // A value as it is written into the document: & < > " ' as &amp; &lt; &gt; &quot; &apos;,
    // every other byte unchanged.
    static QByteArray escaped(const QByteArray &value);
};

} // namespace kovrex
