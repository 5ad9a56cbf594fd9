#pragma once

#include <QString>
#include <QStringList>

namespace kovrex {

// Checks a document file: well-formed first, then valid against an XSD schema (documents without
// namespace).
//
// Documents are parsed as everywhere in the workbench: no network, no DTD loading, no entity
// substitution. A document type declaration stops the parse (doctypeReason()): a fiscal document
// has none, so no entity is ever expanded and no external part read or fetched.
class XmlValidation
{
public:
    struct Result
    {
        // The reasons, in document order; empty: the document is valid. A document that is not
        // well-formed gives its failure text (failureText) as the only entry.
        QStringList messages;
        // Not empty when the schema file could not be read or is not a valid schema: the
        // document was then not validated and messages is empty. The text names the schema file
        // and gives the parser's reason.
        QString schemaError;
    };

    // Validates the document file fileXml against the schema file fileXsd.
    //
    // After the well-formedness check the whole document is validated once; then its elements
    // are taken in document order (depth first, each before its children) and for each one the
    // first reason reported inside it (the element, its attributes or anything below it) is
    // listed, blanks at both ends removed, unless it equals the entry listed last. So a reason
    // repeated by the elements that enclose one another is listed once, while the same reason
    // after a different one is listed again.
    static Result ValidarXmlComXsd(const QString &fileXml, const QString &fileXsd);

    // Whether the file is a well-formed XML document. When it is not, errorMsg is its failure
    // text (failureText with the first error the parser reported); when it is, errorMsg is empty.
    // A file that cannot be read (missing, a folder, a pipe or device, unreadable) is not
    // well-formed: it is never opened for reading when it is no regular file.
    static bool IsValidXMLFile(const QString &xmlFile, QString &errorMsg);

    // "Código de Erro: " code " | Motivo: " reason "Linha: " line " | Posição do Caracter: "
    // column " | Posição no Arquivo: " offset. The reason is written exactly as the parser gives
    // it (its own line break at the end included): nothing is added after it.
    // The reason a document or schema with a document type declaration is refused (its parse
    // stops there with libxml2's code XML_ERR_USER_STOP), with the line break the parser's
    // reasons end with.
    static QString doctypeReason();

    static QString failureText(int code, const QString &reason, int line, int column, qint64 offset);
};

} // namespace kovrex
