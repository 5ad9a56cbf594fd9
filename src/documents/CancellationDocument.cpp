/*
 * Reads six identifying values out of a sale's XML and writes them into a one-line cancellation
 * document. Data goes from readSaleFile through readSale into SaleValues, which compose turns into
 * bytes, passing each value through escaped on the way. A refusal travels inside SaleValues and
 * compose does not look at it, so a caller has to test it before composing. Nothing is kept
 * between calls.
 */
#include "documents/CancellationDocument.h"

#include "base/AnsiCodec.h"
#include "documents/XmlDocument.h"

#include <QFileInfo>

namespace kovrex {

namespace {

// The 32 spare bytes cover both tags of the longest name used here, numeroCaixa, which takes 27; a
// value that grows when escaped only makes the array reallocate.
QByteArray element(const char *name, const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size() + 32);
    out.append('<').append(name).append('>');
    out.append(CancellationDocument::escaped(value));
    out.append("</").append(name).append('>');
    return out;
}

} // namespace

CancellationDocument::SaleValues CancellationDocument::readSale(const XmlDocument &sale)
{
    SaleValues values;
    // Tested ahead of isEmpty, so a document with a DTD carries its refusal even if it also counts
    // as empty.
    if (sale.hasDoctype()) {
        values.refusal = QStringLiteral("tem uma declaração DOCTYPE (DTD), que um CF-e não tem");
        return values;
    }
    if (sale.isEmpty())
        return values;
    // One row for each value: a null attribute means the element's text is read, otherwise that
    // attribute. A new value needs a member, a row and its place in compose.
    struct Field
    {
        QByteArray SaleValues::*member;
        const char *path;
        const char *attribute;
        qsizetype maxLength;
    };
    static const Field fields[] = {
        {&SaleValues::saleKey, "//CFe/infCFe", "Id", kMaxKey},
        {&SaleValues::issuerCnpj, "//CFe/infCFe/ide/CNPJ", nullptr, kMaxCnpj},
        {&SaleValues::signAC, "//CFe/infCFe/ide/signAC", nullptr, kMaxSignAC},
        {&SaleValues::tillNumber, "//CFe/infCFe/ide/numeroCaixa", nullptr, kMaxTillNumber},
        {&SaleValues::customerCnpj, "//CFe/infCFe/dest/CNPJ", nullptr, kMaxCnpj},
        {&SaleValues::customerCpf, "//CFe/infCFe/dest/CPF", nullptr, kMaxCpf},
    };
    for (const Field &field : fields) {
        const QString path = QLatin1String(field.path);
        const XmlDocument::Value value =
            field.attribute ? sale.attributeValue(path, QLatin1String(field.attribute), field.maxLength)
                            : sale.textValue(path, field.maxLength);
        if (value.tooLong) {
            const QString name =
                field.attribute ? path.mid(2) + QStringLiteral("/@") + QLatin1String(field.attribute) : path.mid(2);
            // A fresh object drops the values already read, which keeps the rule that a refusal
            // comes with six empty values. For the key the name shown is CFe/infCFe/@Id, the path
            // without its two leading slashes.
            SaleValues refused;
            refused.refusal = QStringLiteral("o valor de %1 tem mais de %2 caracteres").arg(name).arg(field.maxLength);
            return refused;
        }
        values.*field.member = AnsiCodec::encode(value.text);
    }
    return values;
}

CancellationDocument::SaleValues CancellationDocument::readSaleFile(const QString &path)
{
    // Reading a pipe or a device could wait for ever: only a regular file is a sale document.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return readSale(XmlDocument::load(path));
}

QByteArray CancellationDocument::compose(const SaleValues &values)
{
    QByteArray doc;
    doc.reserve(256 + values.signAC.size());
    doc.append(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    doc.append("<CFeCanc>");
    doc.append(R"(<infCFe chCanc=")").append(escaped(values.saleKey)).append(R"(">)");
    doc.append("<ide>");
    doc.append(element("CNPJ", values.issuerCnpj));
    doc.append(element("signAC", values.signAC));
    doc.append(element("numeroCaixa", values.tillNumber));
    doc.append("</ide>");
    doc.append("<emit></emit>");
    doc.append("<dest>");
    if (!values.customerCnpj.isEmpty())
        doc.append(element("CNPJ", values.customerCnpj));
    if (!values.customerCpf.isEmpty())
        doc.append(element("CPF", values.customerCpf));
    doc.append("</dest>");
    doc.append("<total></total>");
    doc.append("<infAdic></infAdic>");
    doc.append("</infCFe>");
    doc.append("</CFeCanc>");
    return doc;
}

QByteArray CancellationDocument::fileContent(const QByteArray &document)
{
    return document + QByteArrayLiteral("\r\n");
}

// One pass over the input, so the ampersand of an entity just written is not escaped again: A&B
// grows from 3 bytes to 7.
QByteArray CancellationDocument::escaped(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"': out.append("&quot;"); break;
        case '\'': out.append("&apos;"); break;
        default: out.append(c); break;
        }
    }
    return out;
}

} // namespace kovrex
