/*
 * Validates the document without its signature in two stages. The quick stage lends the parsed
 * tree itself to libxml2 and only answers yes or no; a yes ends the check. On a no, for whatever
 * cause, a copy without signatures is written to a temporary file and validated again to obtain
 * the messages. Both stages use the schema chosen from the versao attribute and the document's
 * kind. What prevents the check gives NotVerified, and only messages about the document give
 * Failed.
 */
#include "verification/LayoutCheck.h"

#include "documents/SchemaFiles.h"
#include "documents/XmlValidation.h"

#include <libxml/xmlschemas.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <memory>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

// These deleters let unique_ptr own libxml2 objects, so the many early returns below release them.
struct DocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
struct CharsFree
{
    void operator()(xmlChar *chars) const { xmlFree(chars); }
};
struct SchemaParserFree
{
    void operator()(xmlSchemaParserCtxt *context) const { xmlSchemaFreeParserCtxt(context); }
};
struct SchemaFree
{
    void operator()(xmlSchema *schema) const { xmlSchemaFree(schema); }
};
struct ValidFree
{
    void operator()(xmlSchemaValidCtxt *context) const { xmlSchemaFreeValidCtxt(context); }
};

// Swallows the messages of the quick stage, which libxml2 would otherwise print to stderr; the
// slower stage reports the reasons.
void quiet(void *, const char *, ...) {}

// Whether the document without its Signature elements is valid against the schema file. Any
// trouble (the schema cannot be read or parsed) answers no, and the slower check then speaks.
bool isValid(const ParsedDocument &document, const QString &schemaPath)
{
    QFile file(schemaPath);
    // The limit also keeps the size within the int that the schema parser takes.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 16 * 1024 * 1024)
        return false;
    const QByteArray text = file.readAll();
    // A schema parsed from memory has no location to resolve other files against, so one that
    // refers to any is left to the slower stage, which works from the path. This is a plain text
    // search: a match inside a comment also takes the slower way, which costs time but not
    // correctness.
    if (text.contains("<!DOCTYPE") || text.contains(":include") || text.contains(":import") ||
        text.contains(":redefine"))
        return false;
    std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(
        xmlSchemaNewMemParserCtxt(text.constData(), static_cast<int>(text.size())));
    if (!parser)
        return false;
    xmlSchemaSetParserErrors(parser.get(), &quiet, &quiet, nullptr);
    std::unique_ptr<xmlSchema, SchemaFree> schema(xmlSchemaParse(parser.get()));
    if (!schema)
        return false;
    // Declared after the schema and so destroyed before it, as the context points into the schema.
    std::unique_ptr<xmlSchemaValidCtxt, ValidFree> validation(xmlSchemaNewValidCtxt(schema.get()));
    if (!validation)
        return false;
    xmlSchemaSetValidErrors(validation.get(), &quiet, &quiet, nullptr);

    // The signatures set aside, each put back where it stood.
    struct SetAside
    {
        xmlNode *node;
        // The sibling that followed at the moment of unlinking, null for the last child; it may
        // itself be a signature that is set aside next.
        xmlNode *next;
    };
    QList<SetAside> aside;
    // This is the document's own tree, changed for a while in spite of the const reference. From
    // here to the end of the restoring loop there must be no early return, or the document would
    // lose its signatures.
    xmlNode *root = document.root();
    for (xmlNode *n = root->children; n;) {
        xmlNode *next = n->next;
        // Compares the local name only, so a Signature in any namespace is set aside; only direct
        // children of the root are looked at.
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>("Signature"))) {
            xmlUnlinkNode(n);
            aside.append(SetAside{n, next});
        }
        n = next;
    }
    // Zero means valid; a positive code (invalid) and -1 (internal error) both count as no.
    const bool valid = xmlSchemaValidateDoc(validation.get(), document.doc()) == 0;
    // Goes backwards so that each recorded sibling is in the tree again before it is needed. With
    // infCFe, A, B, where A and B are signatures, A recorded B and B recorded null: B is appended
    // first, then A is put before B. Going forwards would attach A to a B that is still detached.
    for (qsizetype i = aside.size() - 1; i >= 0; --i) {
        if (aside[i].next)
            xmlAddPrevSibling(aside[i].next, aside[i].node);
        else
            xmlAddChild(root, aside[i].node);
    }
    return valid;
}

} // namespace

VerificationCheck LayoutCheck::run(const ParsedDocument &document, const QString &programFolder)
{
    const QString version = ParsedDocument::attribute(document.infCFe(), "versao");
    // The index that SchemaFiles takes for the layout; -1 marks a version that has none here.
    int layout = -1;
    if (version == u"0.08"_s)
        layout = 1;
    else if (version == u"0.07"_s)
        layout = 0;
    if (layout < 0)
        return {CheckKind::Layout, Verdict::NotVerified, u"versao \"%1\": não há esquema desse layout"_s.arg(version)};
    const SchemaKind kind = document.isCancellation() ? SchemaKind::Cancellation : SchemaKind::Sale;
    const QString schema = SchemaFiles::path(programFolder, kind, layout);
    // Not finding the schema says nothing about the document, hence NotVerified rather than
    // Failed.
    if (programFolder.isEmpty() || !QFileInfo(schema).isFile())
        return {CheckKind::Layout, Verdict::NotVerified, u"o esquema %1 não foi encontrado"_s.arg(schema)};

    // The quick way for a valid document: the parsed document itself, its signature set aside for
    // the while, against the schema read from its file (the program's schemas include nothing).
    if (isValid(document, schema))
        return {CheckKind::Layout, Verdict::Ok,
                u"válido contra %1 (layout %2), sem a assinatura"_s.arg(SchemaFiles::fileName(kind, layout),
                                                                        SchemaFiles::layoutName(layout))};

    // Otherwise the workbench's own check gives the reasons: on the document as the layout has it,
    // everything but the signature.
    std::unique_ptr<xmlDoc, DocFree> copy(xmlCopyDoc(document.doc(), 1));
    if (!copy)
        return {CheckKind::Layout, Verdict::NotVerified, u"sem memória para conferir o layout"_s};
    xmlNode *root = xmlDocGetRootElement(copy.get());
    for (xmlNode *n = root ? root->children : nullptr; n;) {
        xmlNode *next = n->next;
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>("Signature"))) {
            // Unlike in the quick stage the nodes are freed, not put back, because this tree is a
            // private copy.
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        n = next;
    }
    xmlChar *bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(copy.get(), &bytes, &size, "UTF-8");
    // Takes ownership before the tests below, so the buffer is freed on each way out; it stays
    // null when the dump failed.
    std::unique_ptr<xmlChar, CharsFree> owned(bytes);
    QTemporaryFile file;
    // The flush pushes Qt's buffer to disk, without which the validator, opening the file by name,
    // could read a cut document.
    if (!bytes || !file.open() || file.write(reinterpret_cast<const char *>(bytes), size) != size || !file.flush())
        return {CheckKind::Layout, Verdict::NotVerified, u"não foi possível preparar o documento para o esquema"_s};
    // Closing does not delete a QTemporaryFile; it is removed when `file` goes out of scope, after
    // the validation.
    file.close();

    const XmlValidation::Result result = XmlValidation::ValidarXmlComXsd(file.fileName(), schema);
    const QString name = SchemaFiles::fileName(kind, layout);
    // A schema that could not be used is not the document's fault, so this is tested before the
    // messages.
    if (!result.schemaError.isEmpty())
        return {CheckKind::Layout, Verdict::NotVerified, result.schemaError.simplified()};
    if (!result.messages.isEmpty()) {
        QStringList shown;
        // At most three messages are shown and the rest counted: with 5 messages the text ends in
        // "e mais 2".
        for (const QString &message : result.messages.mid(0, 3))
            shown << message.simplified();
        if (result.messages.size() > 3)
            shown << u"e mais %1"_s.arg(result.messages.size() - 3);
        return {CheckKind::Layout, Verdict::Failed, u"%1: %2"_s.arg(name, shown.join(u"; "_s))};
    }
    // Reached when the quick stage said no for a reason of its own, such as a schema it would not
    // take, and the full check found nothing wrong.
    return {CheckKind::Layout, Verdict::Ok,
            u"válido contra %1 (layout %2), sem a assinatura"_s.arg(name, SchemaFiles::layoutName(layout))};
}

} // namespace kovrex::verification
