#include "documents/XmlValidation.h"

#include "base/OsError.h"
#include "base/RegularFile.h"
#include "documents/LibXmlHandles.h"
#include "documents/SchemaReason.h"

#include <libxml/parserInternals.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <climits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kovrex {

namespace {

// The first error the parser reported for a document, where it stood.
struct ParseError
{
    int code = 0;
    QString reason;
    int line = 0;
    int column = 0;
    qint64 offset = 0;
};

QString errorText(libxml::ErrorRecord error)
{
    return error && error->message ? QString::fromUtf8(error->message) : QString();
}

// While it lives, errors that libxml2 reports outside a context of ours (character conversion,
// regular expressions of a schema) are dropped instead of being printed on stderr; the handler
// that was set before is restored afterwards.
class QuietErrors
{
public:
    QuietErrors() : m_previous(xmlStructuredError), m_previousContext(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(nullptr, &QuietErrors::drop);
    }
    ~QuietErrors() { xmlSetStructuredErrorFunc(m_previousContext, m_previous); }
    QuietErrors(const QuietErrors &) = delete;
    QuietErrors &operator=(const QuietErrors &) = delete;

private:
    static void drop(void *, libxml::ErrorRecord) {}

    xmlStructuredErrorFunc m_previous;
    void *m_previousContext;
};

// A parsed document, or the first error that kept it from being well-formed.
struct Parsed
{
    libxml::Doc doc;
    std::optional<ParseError> error;
};

// The parser context's error handler: keeps the first error (warnings do not count), with the
// position in the input the parser had reached when it reported it.
void keepFirstParseError(void *userData, libxml::ErrorRecord error)
{
    auto *context = static_cast<xmlParserCtxt *>(userData);
    if (!context || !error || error->level < XML_ERR_ERROR)
        return;
    auto *parsed = static_cast<Parsed *>(context->_private);
    if (!parsed || parsed->error)
        return;
    parsed->error = ParseError{error->code, errorText(error), error->line, error->int2,
                               static_cast<qint64>(xmlByteConsumed(context))};
}

// A document type declaration ends the parse: no fiscal document and no schema of the program has
// one, and its entities are never to be expanded or its external parts read.
void refuseDoctype(void *userData, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *context = static_cast<xmlParserCtxt *>(userData);
    auto *parsed = static_cast<Parsed *>(context->_private);
    if (parsed && !parsed->error) {
        parsed->error =
            ParseError{XML_ERR_USER_STOP, XmlValidation::doctypeReason(), context->input ? context->input->line : 0,
                       context->input ? context->input->col : 0, static_cast<qint64>(xmlByteConsumed(context))};
    }
    xmlStopParser(context);
}

ParseError loadError(const QString &path)
{
    // What libxml2 says of a file it cannot load.
    return {XML_IO_LOAD_ERROR, QStringLiteral("failed to load external entity \"%1\"\n").arg(path), 0, 0, 0};
}

// The parser's reading of a file: it asks for the next bytes as it goes.
int readChunk(void *file, char *buffer, int length)
{
    auto *source = static_cast<QFile *>(file);
    const qint64 read = source->read(buffer, length);
    return read < 0 ? -1 : static_cast<int>(read);
}

int keepOpen(void *)
{
    return 0;
}

// Reads and parses a document file with the workbench's parser options (no network, no DTD
// loading, no entity substitution). The parser reads the file as it goes; only a regular file is
// read: a pipe or a device could keep the reading waiting for ever.
Parsed parseFile(const QString &path)
{
    Parsed parsed;
    const QFileInfo info(path);
    QFile file(path);
    if (path.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        parsed.error = loadError(path);
        return parsed;
    }
    if (file.size() == 0) {
        parsed.error = ParseError{XML_ERR_DOCUMENT_EMPTY, QStringLiteral("Document is empty\n"), 1, 1, 0};
        return parsed;
    }

    xmlInitParser();
    const QuietErrors quiet;
    libxml::ParserContext context(
        xmlCreateIOParserCtxt(nullptr, nullptr, &readChunk, &keepOpen, &file, XML_CHAR_ENCODING_NONE));
    if (!context || !context->sax) {
        parsed.error = ParseError{XML_ERR_NO_MEMORY, QStringLiteral("out of memory\n"), 0, 0, 0};
        return parsed;
    }
    xmlCtxtUseOptions(context.get(), libxml::kSafeParseOptions | XML_PARSE_BIG_LINES);
    context->sax->serror = &keepFirstParseError;
    context->sax->internalSubset = &refuseDoctype;
    context->_private = &parsed;
    xmlParseDocument(context.get());
    libxml::Doc doc(context->myDoc);
    context->myDoc = nullptr;
    if (!parsed.error && file.error() != QFileDevice::NoError)
        parsed.error = loadError(path);
    if (!parsed.error && (!context->wellFormed || !doc)) {
        const xmlError *last = xmlCtxtGetLastError(context.get());
        parsed.error = ParseError{last && last->code ? last->code : XML_ERR_INTERNAL_ERROR,
                                  last && last->message ? QString::fromUtf8(last->message)
                                                        : QStringLiteral("the document could not be parsed\n"),
                                  last ? last->line : 0, last ? last->int2 : 0,
                                  static_cast<qint64>(xmlByteConsumed(context.get()))};
    }
    if (!parsed.error)
        parsed.doc = std::move(doc);
    return parsed;
}

// What one validation reported: each error with the node it concerns and its reason.
struct ValidationError
{
    const xmlNode *node;
    QString text;
};

struct ValidationErrors
{
    const xmlChar *targetNamespace = nullptr; // the schema's; none for the documents of the workbench
    std::vector<ValidationError> errors;
};

QString utf8(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

// A value as a reason quotes it: on one line, and not longer than a memo line can show.
QString quoted(QString value)
{
    constexpr qsizetype kLongest = 80;
    for (QChar &c : value) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    if (value.size() > kLongest)
        value = value.left(kLongest) + QStringLiteral("...");
    return value;
}

// The number of an item: its nItem as written, or its place among the items when it has none.
QString itemNumber(const xmlNode *det)
{
    const libxml::Chars nItem(xmlGetNoNsProp(det, reinterpret_cast<const xmlChar *>("nItem")));
    if (nItem && *nItem.get())
        return utf8(nItem.get());
    int place = 1;
    for (const xmlNode *n = det->prev; n; n = n->prev)
        place += n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, det->name);
    return QString::number(place);
}

// The path of an element as the operator reads it: from infCFe when the element is inside it
// ("infCFe/det[2]/prod/CFOP"), else from the document element ("CFe/Signature"); each item with
// its number.
QString elementPath(const xmlNode *node)
{
    QStringList parts;
    for (const xmlNode *n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        QString name = utf8(n->name);
        if (name == u"det")
            name += u'[' + itemNumber(n) + u']';
        parts.prepend(name);
    }
    if (parts.size() > 1 && parts.at(1) == u"infCFe")
        parts.removeFirst();
    return parts.join(u'/');
}

// The attribute an error names ("Element 'det', attribute 'nItem': ..."), if it names one.
QString attributeNamed(const QString &message)
{
    static const QRegularExpression attribute(QStringLiteral("^Element '[^']*', attribute '([^']*)'"));
    return attribute.match(message).captured(1);
}

// The elements an error says were expected ("Expected is ( dest )", "Expected is one of ( a, b )").
QString expectedElements(const QString &message)
{
    static const QRegularExpression expected(QStringLiteral("Expected is (?:one of )?\\( (.*) \\)"));
    return expected.match(message).captured(1).split(QStringLiteral(", ")).join(QStringLiteral(" ou "));
}

// The text of the element's value or of its attribute's.
QString valueOf(const xmlNode *node, const QString &attribute)
{
    if (!node)
        return {};
    const libxml::Chars value(
        attribute.isEmpty() ? xmlNodeGetContent(node)
                            : xmlGetNoNsProp(node, reinterpret_cast<const xmlChar *>(attribute.toUtf8().constData())));
    return quoted(utf8(value.get()));
}

// The reason the operator reads for one error of the validation: in Portuguese for the kinds of
// SchemaReason, libxml2's own text for any other.
QString reasonOf(libxml::ErrorRecord error, const xmlChar *targetNamespace)
{
    using Kind = SchemaReason::Kind;
    const QString message = errorText(error).trimmed();
    const auto *node = static_cast<const xmlNode *>(error->node);
    if (!node || node->type != XML_ELEMENT_NODE)
        return message;
    SchemaReason::Fault fault;
    fault.line = error->line;
    fault.element = elementPath(node);
    const QString attribute = attributeNamed(message);
    if (!attribute.isEmpty())
        fault.element += QStringLiteral("/@") + attribute;
    const QString str1 = utf8(reinterpret_cast<const xmlChar *>(error->str1));
    const QString str2 = utf8(reinterpret_cast<const xmlChar *>(error->str2));
    const bool foreign = node->ns && !xmlStrEqual(node->ns->href, targetNamespace);
    switch (error->code) {
    case XML_SCHEMAV_ELEMENT_CONTENT:
        fault.expected = expectedElements(message);
        if (message.contains(u"Missing child element"))
            fault.kind = Kind::Missing;
        else if (foreign)
            fault.kind = Kind::NoDeclaration;
        else
            fault.kind = fault.expected.isEmpty() ? Kind::NotExpected : Kind::NotExpectedInstead;
        break;
    case XML_SCHEMAV_CVC_PATTERN_VALID:
        fault.kind = Kind::Pattern;
        fault.value = quoted(str1);
        fault.rule = str2;
        break;
    case XML_SCHEMAV_CVC_LENGTH_VALID:
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
        fault.kind = error->code == XML_SCHEMAV_CVC_LENGTH_VALID      ? Kind::Length
                     : error->code == XML_SCHEMAV_CVC_MINLENGTH_VALID ? Kind::MinLength
                                                                      : Kind::MaxLength;
        fault.value = valueOf(node, attribute);
        fault.length = str1;
        fault.rule = str2;
        break;
    case XML_SCHEMAV_CVC_ENUMERATION_VALID:
        fault.kind = Kind::Enumeration;
        fault.value = quoted(str1);
        fault.rule = u'{' + str2 + u'}';
        break;
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3: {
        static const QRegularExpression type(QStringLiteral("type '([^']*)'"));
        fault.kind = Kind::Type;
        fault.value = quoted(str1);
        fault.rule = type.match(message).captured(1);
        if (fault.rule.isEmpty())
            fault.rule = QStringLiteral("do leiaute");
        break;
    }
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_4:
        fault.kind = Kind::AttributeMissing;
        fault.expected = str1;
        break;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2:
        fault.kind = Kind::AttributeNotAllowed;
        if (attribute.isEmpty())
            fault.element += QStringLiteral("/@") + str1;
        break;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3: fault.kind = Kind::TextNotAllowed; break;
    case XML_SCHEMAV_CVC_TYPE_3_1_2:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_2: fault.kind = Kind::ElementsNotAllowed; break;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_1: fault.kind = Kind::ContentNotAllowed; break;
    case XML_SCHEMAV_CVC_ELT_1:
        fault.kind = Kind::RootNotDeclared;
        if (node->ns)
            fault.element = u'{' + utf8(node->ns->href) + u'}' + fault.element;
        break;
    default: return message;
    }
    if (fault.kind == Kind::NoDeclaration)
        fault.nameSpace = utf8(node->ns->href);
    return SchemaReason::text(fault);
}

void collectValidationError(void *userData, libxml::ErrorRecord error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return;
    auto *collected = static_cast<ValidationErrors *>(userData);
    collected->errors.push_back(
        {static_cast<const xmlNode *>(error->node), reasonOf(error, collected->targetNamespace)});
}

void collectSchemaError(void *userData, libxml::ErrorRecord error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return;
    auto *first = static_cast<QString *>(userData);
    if (first->isEmpty())
        *first = errorText(error).trimmed();
}

// The schema in the file at path, or the reason it cannot be used.
struct LoadedSchema
{
    libxml::Doc doc;
    libxml::SchemaParserContext parser;
    libxml::Schema schema;
    QString error;
};

// What a schema may read besides its own file: while a schema is loaded on a thread, every file
// libxml2 asks for (an xs:include or xs:import location, a DTD or an external entity) goes
// through schemaResourceLoader, which hands out only regular files inside the schema's own folder
// (the program's Schemas folder) that have no document type declaration, and refuses anything
// else - a network address above all - keeping the first reason. On other threads, and outside a
// schema load, the loader that was installed before answers.
struct SchemaScope
{
    QString folder; // canonical, without a trailing separator
    QString refusal;
};

thread_local SchemaScope *t_schemaScope = nullptr;
xmlExternalEntityLoader g_previousLoader = nullptr;

// The largest file an xs:include or xs:import may name.
constexpr quint64 kMaxSchemaBytes = 16ull * 1024 * 1024;

xmlParserInputPtr schemaResourceLoader(const char *url, const char *id, xmlParserCtxtPtr context)
{
    SchemaScope *scope = t_schemaScope;
    if (!scope)
        return g_previousLoader ? g_previousLoader(url, id, context) : nullptr;
    const QString location = url ? QString::fromUtf8(url) : QString();
    const auto refuse = [&](const QString &why) -> xmlParserInputPtr {
        if (scope->refusal.isEmpty())
            scope->refusal = QStringLiteral("O esquema pede \"%1\", que não é lido: %2").arg(location, why);
        return nullptr;
    };
    QString path = location;
    const QUrl asUrl(location);
    if (location.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        path = asUrl.toLocalFile();
    } else if (asUrl.scheme().size() > 1) {
        // A drive letter is no scheme; anything longer is an address elsewhere.
        return refuse(QStringLiteral("só arquivos da pasta Schemas do programa são lidos, nada da rede."));
    }
    const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(scope->folder + QLatin1Char('/')))
        return refuse(QStringLiteral("só arquivos da pasta Schemas do programa são lidos."));
    QByteArray bytes;
    try {
        const RegularFile file(canonical);
        const std::optional<QByteArray> all = file.readAll(kMaxSchemaBytes);
        if (!all)
            return refuse(QStringLiteral("o arquivo não pôde ser lido."));
        bytes = *all;
    } catch (const OsError &error) {
        return refuse(error.message());
    }
    if (bytes.isEmpty() || bytes.size() > INT_MAX)
        return refuse(QStringLiteral("o arquivo está vazio."));
    // libxml2 reads an included schema substituting its entities: one that declares any is refused.
    {
        libxml::Doc probe(xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                        libxml::kSafeParseOptions));
        if (!probe)
            return refuse(QStringLiteral("o arquivo não é um XML bem formado."));
        if (probe->intSubset || probe->extSubset)
            return refuse(XmlValidation::doctypeReason().trimmed());
    }
    xmlParserInputBufferPtr buffer =
        xmlParserInputBufferCreateMem(bytes.constData(), static_cast<int>(bytes.size()), XML_CHAR_ENCODING_NONE);
    if (!buffer)
        return refuse(QStringLiteral("sem memória."));
    xmlParserInputPtr input = xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE);
    if (!input) {
        xmlFreeParserInputBuffer(buffer);
        return refuse(QStringLiteral("sem memória."));
    }
    // Its own includes are taken relative to it.
    input->filename = reinterpret_cast<const char *>(xmlStrdup(reinterpret_cast<const xmlChar *>(url)));
    return input;
}

// While alive, the schema loads of this thread are confined to `folder`.
class SchemaConfinement
{
public:
    explicit SchemaConfinement(const QString &folder)
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            g_previousLoader = xmlGetExternalEntityLoader();
            xmlSetExternalEntityLoader(&schemaResourceLoader);
        });
        m_scope.folder = QFileInfo(folder).canonicalFilePath();
        if (m_scope.folder.isEmpty())
            m_scope.folder = QStringLiteral("/nonexistent/");
        m_previous = std::exchange(t_schemaScope, &m_scope);
    }
    ~SchemaConfinement() { t_schemaScope = m_previous; }
    SchemaConfinement(const SchemaConfinement &) = delete;
    SchemaConfinement &operator=(const SchemaConfinement &) = delete;

    const QString &refusal() const { return m_scope.refusal; }

private:
    SchemaScope m_scope;
    SchemaScope *m_previous = nullptr;
};

void loadSchema(const QString &path, LoadedSchema &loaded)
{
    const auto failed = [&](const QString &reason) {
        loaded.error = QStringLiteral("Não foi possível carregar o XSD %1.\n%2").arg(path, reason.trimmed());
    };
    Parsed parsed = parseFile(path);
    if (parsed.error) {
        failed(parsed.error->reason);
        return;
    }
    loaded.doc = std::move(parsed.doc);
    // Includes and imports are taken relative to the schema's own file.
    // As a file URL: no drive letter is taken for a scheme, and the loader reads it back whole.
    const QByteArray base = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    xmlFree(const_cast<xmlChar *>(loaded.doc->URL));
    loaded.doc->URL = xmlStrdup(reinterpret_cast<const xmlChar *>(base.constData()));
    const QuietErrors quiet;
    const SchemaConfinement confinement(QFileInfo(path).absolutePath());
    loaded.parser.reset(xmlSchemaNewDocParserCtxt(loaded.doc.get()));
    if (!loaded.parser) {
        failed(QStringLiteral("out of memory"));
        return;
    }
    QString reason;
    xmlSchemaSetParserStructuredErrors(loaded.parser.get(), &collectSchemaError, &reason);
    loaded.schema.reset(xmlSchemaParse(loaded.parser.get()));
    // A refused include or import fails the load even where libxml2 would go on without it.
    if (!confinement.refusal().isEmpty()) {
        loaded.schema.reset();
        failed(confinement.refusal());
    } else if (!loaded.schema) {
        failed(reason.isEmpty() ? QStringLiteral("the file is not a valid XML schema") : reason);
    }
}

// For each element, the index of the first error reported inside it (the element itself, one of
// its attributes or a node below it). An error that names no node of the document belongs to the
// document element. Every element is given its index once and the climb from an error stops at
// the first element that already has one (its ancestors have one too), so this is linear in the
// size of the document plus the number of errors.
QHash<const xmlNode *, qsizetype> firstErrors(const std::vector<ValidationError> &errors, const xmlNode *root)
{
    QHash<const xmlNode *, qsizetype> first;
    for (qsizetype i = 0; i < static_cast<qsizetype>(errors.size()); ++i) {
        const xmlNode *node = errors[static_cast<std::size_t>(i)].node;
        if (!node || node->doc != root->doc)
            node = root;
        for (; node && node->type != XML_DOCUMENT_NODE; node = node->parent) {
            if (node->type != XML_ELEMENT_NODE)
                continue;
            if (first.contains(node))
                break;
            first.insert(node, i);
        }
    }
    return first;
}

// The node walk: the element children of `parent` in document order, each followed by its own
// children; text, comments, processing instructions and the document type are skipped.
void walk(const xmlNode *parent, const QHash<const xmlNode *, qsizetype> &first,
          const std::vector<ValidationError> &errors, QStringList &list)
{
    for (const xmlNode *child = parent->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const auto found = first.constFind(child);
        if (found != first.constEnd()) {
            const QString text = errors[static_cast<std::size_t>(*found)].text.trimmed();
            if (!text.isEmpty() && (list.isEmpty() || list.constLast() != text))
                list.append(text);
        }
        walk(child, first, errors, list);
    }
}

} // namespace

QString XmlValidation::doctypeReason()
{
    return QStringLiteral("O documento tem uma declaração DOCTYPE (DTD): um CF-e não tem, e nenhuma entidade é "
                          "expandida.\n");
}

QString XmlValidation::failureText(int code, const QString &reason, int line, int column, qint64 offset)
{
    return QStringLiteral("Código de Erro: %1 | ").arg(code) + QStringLiteral("Motivo: ") + reason +
           QStringLiteral("Linha: %1 | ").arg(line) + QStringLiteral("Posição do Caracter: %1 | ").arg(column) +
           QStringLiteral("Posição no Arquivo: %1").arg(offset);
}

bool XmlValidation::IsValidXMLFile(const QString &xmlFile, QString &errorMsg)
{
    const Parsed parsed = parseFile(xmlFile);
    if (!parsed.error) {
        errorMsg.clear();
        return true;
    }
    const ParseError &e = *parsed.error;
    errorMsg = failureText(e.code, e.reason, e.line, e.column, e.offset);
    return false;
}

XmlValidation::Result XmlValidation::ValidarXmlComXsd(const QString &fileXml, const QString &fileXsd)
{
    Result result;
    Parsed parsed = parseFile(fileXml);
    if (parsed.error) {
        const ParseError &e = *parsed.error;
        result.messages.append(failureText(e.code, e.reason, e.line, e.column, e.offset));
        return result;
    }

    LoadedSchema schema;
    loadSchema(fileXsd, schema);
    if (!schema.schema) {
        result.schemaError = schema.error;
        return result;
    }

    const QuietErrors quiet;
    const libxml::SchemaValidContext validation(xmlSchemaNewValidCtxt(schema.schema.get()));
    if (!validation) {
        result.schemaError = QStringLiteral("Não foi possível carregar o XSD %1.\nout of memory").arg(fileXsd);
        return result;
    }
    ValidationErrors collected;
    const libxml::Chars targetNamespace(
        xmlGetNoNsProp(xmlDocGetRootElement(schema.doc.get()), reinterpret_cast<const xmlChar *>("targetNamespace")));
    collected.targetNamespace = targetNamespace.get();
    xmlSchemaSetValidStructuredErrors(validation.get(), &collectValidationError, &collected);
    const int outcome = xmlSchemaValidateDoc(validation.get(), parsed.doc.get());

    // A valid document has nothing to list: the walk is needed only for the reasons.
    const std::vector<ValidationError> &errors = collected.errors;
    const xmlNode *root = xmlDocGetRootElement(parsed.doc.get());
    if (root && !errors.empty()) {
        const QHash<const xmlNode *, qsizetype> first = firstErrors(errors, root);
        walk(reinterpret_cast<const xmlNode *>(parsed.doc.get()), first, errors, result.messages);
    }
    // A validation that failed without a reason to list is never taken for a valid document.
    if (outcome != 0 && result.messages.isEmpty())
        result.messages.append(
            QStringLiteral("The document could not be validated against the schema (code %1).").arg(outcome));
    return result;
}

} // namespace kovrex
