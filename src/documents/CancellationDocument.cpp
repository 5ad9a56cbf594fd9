#include "documents/CancellationDocument.h"

#include "documents/XmlDocument.h"
#include "base/AnsiCodec.h"

#include <QFileInfo>

namespace kovrex {

namespace {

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
    if (sale.isEmpty())
        return values;
    if (const auto key = sale.attribute(QStringLiteral("//CFe/infCFe"), QStringLiteral("Id")))
        values.saleKey = AnsiCodec::encode(*key);
    values.issuerCnpj = AnsiCodec::encode(sale.text(QStringLiteral("//CFe/infCFe/ide/CNPJ")));
    values.signAC = AnsiCodec::encode(sale.text(QStringLiteral("//CFe/infCFe/ide/signAC")));
    values.tillNumber = AnsiCodec::encode(sale.text(QStringLiteral("//CFe/infCFe/ide/numeroCaixa")));
    values.customerCnpj = AnsiCodec::encode(sale.text(QStringLiteral("//CFe/infCFe/dest/CNPJ")));
    values.customerCpf = AnsiCodec::encode(sale.text(QStringLiteral("//CFe/infCFe/dest/CPF")));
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

QByteArray CancellationDocument::escaped(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        case '\'':
            out.append("&apos;");
            break;
        default:
            out.append(c);
            break;
        }
    }
    return out;
}

} // namespace kovrex
