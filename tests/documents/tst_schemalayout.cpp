// The four schemas of data/Schemas, element by element, against the tax authority's published
// schemas of the emitted documents (layout 0.07, in the reference folder): the same names, order,
// occurrences, choices, lengths and patterns everywhere, except the fields the device fills in
// (optional in ours, in their place and form) and what layout 0.08 changed.

#include "ReferenceFiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// libxml2 holds its strings as UTF-8. A null pointer becomes a null QString, so callers only need
// isEmpty.
QString text(const xmlChar *value)
{
    return value ? QString::fromUtf8(reinterpret_cast<const char *>(value)) : QString();
}

// xmlGetProp returns a copy that the caller owns, so it is converted before being freed. A missing
// attribute reads the same as an empty one.
QString property(const xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    const QString out = text(value);
    xmlFree(value);
    return out;
}

// libxml2 keeps the namespace prefix apart from node->name, so "xs:element" and "xsd:element" both
// read as "element".
QString localName(const xmlNode *node)
{
    return text(node->name);
}

// A pattern as the comparison reads it: each branch without the "^"/"$" anchors of the published
// files (ordinary characters in XML Schema), \d written [0-9] (ours keep to the ASCII digits), a
// "{1}" left out.
QString normalisedPattern(const QString &pattern)
{
    // The split is at every bar, even one inside parentheses, and the join puts them all back. For
    // example, "^\d{1}$|^[1-9]{1}\d$" becomes "[0-9]|[1-9][0-9]".
    QStringList branches = pattern.split(u'|');
    for (QString &b : branches) {
        if (b.startsWith(u'^'))
            b.remove(0, 1);
        if (b.endsWith(u'$'))
            b.chop(1);
        b.replace(u"\\d"_s, u"[0-9]"_s).replace(u"{1}"_s, QString());
    }
    return branches.join(u'|');
}

// One schema file read as a list of lines: for every element its path from infCFe, its
// occurrences and its type's facets (or "complex"), for every sequence and choice its bounds,
// for every attribute its use and facets. Named types of the file are read in their place.
class SchemaOutline
{
public:
    // If the file cannot be read, m_doc stays null and the table empty. Ask isValid before infCFe,
    // which walks the root element without checking it.
    explicit SchemaOutline(const QString &path)
    {
        m_doc = xmlReadFile(QFile::encodeName(path).constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        if (!m_doc)
            return;
        // Only the root's direct children can be named types. Simple and complex types can share
        // one table because XML Schema does not let them share a name.
        for (const xmlNode *n = xmlDocGetRootElement(m_doc)->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (localName(n) == u"simpleType" || localName(n) == u"complexType")
                m_named.insert(property(n, "name"), n);
        }
    }
    // This also runs after a failed read; xmlFreeDoc accepts null.
    ~SchemaOutline() { xmlFreeDoc(m_doc); }
    // A copy would hold the same tree, and both destructors would free it.
    SchemaOutline(const SchemaOutline &) = delete;
    SchemaOutline &operator=(const SchemaOutline &) = delete;

    bool isValid() const { return m_doc != nullptr; }

    // The outline of infCFe: the type named typeName, or the first element named infCFe.
    QStringList infCFe(const QString &typeName) const
    {
        QStringList lines;
        // An empty typeName selects the search by element. If either way finds nothing, type is
        // null and the outline stays empty.
        const xmlNode *type = typeName.isEmpty() ? complexTypeOf(firstElement(xmlDocGetRootElement(m_doc), u"infCFe"_s))
                                                 : m_named.value(typeName);
        if (type)
            content(type, u"infCFe"_s, lines);
        return lines;
    }

private:
    // Looks at direct children only. A null node gives null, so a failed lookup can be passed
    // straight in.
    static const xmlNode *child(const xmlNode *node, const QString &name)
    {
        for (const xmlNode *c = node ? node->children : nullptr; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE && localName(c) == name)
                return c;
        }
        return nullptr;
    }

    // Searches depth first in document order, testing an element itself before its contents, so
    // the first match in the file wins. Unlike child, it needs a node that is not null.
    static const xmlNode *firstElement(const xmlNode *node, const QString &name)
    {
        for (const xmlNode *c = node->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            if (localName(c) == u"element" && property(c, "name") == name)
                return c;
            if (const xmlNode *found = firstElement(c, name))
                return found;
        }
        return nullptr;
    }

    // Resolves the node's type attribute without its prefix, so "n:TInfCFe" is looked up as
    // "TInfCFe". The kind is checked because the table holds both sorts of type. A type not
    // defined at the top of this file gives null.
    const xmlNode *named(const xmlNode *node, const char *kind) const
    {
        const QString type = property(node, "type").section(u':', -1);
        const xmlNode *n = m_named.value(type);
        return n && localName(n) == QLatin1String(kind) ? n : nullptr;
    }

    // A type written inside the element comes before one referred to by name. Null in gives null
    // out, which infCFe relies on when its search finds no element.
    const xmlNode *complexTypeOf(const xmlNode *element) const
    {
        if (!element)
            return nullptr;
        const xmlNode *inner = child(element, u"complexType"_s);
        return inner ? inner : named(element, "complexType");
    }

    // Gives the restriction as one line, such as "base=string maxLength=60", with the facets in
    // file order, so a different order counts as a difference. The base is named but not followed.
    // A type without a restriction, such as a union or a list, reads as "?".
    QString facets(const xmlNode *simpleType) const
    {
        const xmlNode *restriction = child(simpleType, u"restriction"_s);
        if (!restriction)
            return u"?"_s;
        QStringList out{u"base="_s + property(restriction, "base").section(u':', -1)};
        for (const xmlNode *f = restriction->children; f; f = f->next) {
            // Annotations are documentation and restrict nothing, so their wording must not count
            // as a difference.
            if (f->type != XML_ELEMENT_NODE || localName(f) == u"annotation")
                continue;
            QString value = property(f, "value");
            if (localName(f) == u"pattern")
                value = normalisedPattern(value);
            out << localName(f) + u'=' + value;
        }
        return out.join(u' ');
    }

    // XML Schema takes 1 for a bound left out. Writing it out makes an omitted minOccurs equal to
    // minOccurs="1"; minOccurs="0" alone gives "0..1".
    static QString occurs(const xmlNode *node)
    {
        const QString min = property(node, "minOccurs");
        const QString max = property(node, "maxOccurs");
        return (min.isEmpty() ? u"1"_s : min) + u".."_s + (max.isEmpty() ? u"1"_s : max);
    }

    // Appends the node's contents in document order, calling itself for complex types and groups.
    // The path grows only at elements, so the members of a choice carry the path of the element
    // around it. Kinds not handled here, annotations among them, add no line.
    void content(const xmlNode *node, const QString &path, QStringList &lines) const
    {
        for (const xmlNode *c = node->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            const QString kind = localName(c);
            if (kind == u"element") {
                const QString elementPath = path + u'/' + property(c, "name");
                // An inline type is preferred to a named one, as in complexTypeOf, so moving a
                // type in or out of line does not change the outline.
                const xmlNode *simple = child(c, u"simpleType"_s);
                if (!simple)
                    simple = named(c, "simpleType");
                const xmlNode *complex = complexTypeOf(c);
                if (simple) {
                    lines << elementPath + u' ' + occurs(c) + u' ' + facets(simple);
                } else if (complex) {
                    lines << elementPath + u' ' + occurs(c) + u" complex"_s;
                    content(complex, elementPath, lines);
                } else {
                    // Neither kind of type was found in this file, as with a built-in type. The
                    // reference is kept as written, prefix included.
                    lines << elementPath + u' ' + occurs(c) + u" type="_s + property(c, "type");
                }
            } else if (kind == u"sequence" || kind == u"choice") {
                lines << path + u' ' + kind + u' ' + occurs(c) + u" ("_s;
                content(c, path, lines);
                // The closing line marks where the group ends. Without it, an element moved from
                // inside a choice to just after it would leave the outline unchanged.
                lines << path + u" )"_s;
            } else if (kind == u"attribute") {
                const xmlNode *simple = child(c, u"simpleType"_s);
                if (!simple)
                    simple = named(c, "simpleType");
                // An attribute without use is optional in XML Schema; writing the default out lets
                // both spellings compare equal.
                const QString use = property(c, "use");
                lines << path + u"/@"_s + property(c, "name") + u' ' + (use.isEmpty() ? u"optional"_s : use) + u' ' +
                             (simple ? facets(simple) : u"type="_s + property(c, "type"));
            } else if (kind == u"any") {
                lines << path + u" any "_s + property(c, "namespace");
            }
        }
    }

    // Owned by this object. The nodes in m_named point into this tree and are valid only as long
    // as it is.
    xmlDocPtr m_doc = nullptr;
    QHash<QString, const xmlNode *> m_named;
};

// The fields the device fills in: required in the published schemas of the emitted documents,
// optional in ours.
const QStringList kSaleDeviceFields{
    u"infCFe/@Id"_s,
    u"infCFe/@versao"_s,
    u"infCFe/@versaoSB"_s,
    u"infCFe/ide/cUF"_s,
    u"infCFe/ide/cNF"_s,
    u"infCFe/ide/mod"_s,
    u"infCFe/ide/nserieSAT"_s,
    u"infCFe/ide/nCFe"_s,
    u"infCFe/ide/dEmi"_s,
    u"infCFe/ide/hEmi"_s,
    u"infCFe/ide/cDV"_s,
    u"infCFe/ide/tpAmb"_s,
    u"infCFe/ide/assinaturaQRCODE"_s,
    u"infCFe/emit/xNome"_s,
    u"infCFe/emit/enderEmit"_s,
    u"infCFe/emit/cRegTrib"_s,
    u"infCFe/det/prod/vProd"_s,
    u"infCFe/det/prod/vItem"_s,
    u"infCFe/det/imposto/ICMS/ICMS00/vICMS"_s,
    u"infCFe/det/imposto/ICMS/ICMSSN900/vICMS"_s,
    u"infCFe/det/imposto/ISSQN/vBC"_s,
    u"infCFe/det/imposto/ISSQN/vISSQN"_s,
    u"infCFe/det/imposto/PIS/PISAliq/vPIS"_s,
    u"infCFe/det/imposto/PIS/PISQtde/vPIS"_s,
    u"infCFe/det/imposto/PIS/PISOutr/vPIS"_s,
    u"infCFe/det/imposto/PISST/vPIS"_s,
    u"infCFe/det/imposto/COFINS/COFINSAliq/vCOFINS"_s,
    u"infCFe/det/imposto/COFINS/COFINSQtde/vCOFINS"_s,
    u"infCFe/det/imposto/COFINS/COFINSOutr/vCOFINS"_s,
    u"infCFe/det/imposto/COFINSST/vCOFINS"_s,
    u"infCFe/total/vCFe"_s,
    u"infCFe/pgto/vTroco"_s,
};
// Here the issuer's CNPJ and IE are optional too, as are the dEmi and hEmi directly below infCFe,
// apart from those in ide. Entries must equal the whole path of a line, so listing enderEmit
// leaves the bounds of its child elements alone.
const QStringList kCancellationDeviceFields{
    u"infCFe/@Id"_s,
    u"infCFe/@versao"_s,
    u"infCFe/dEmi"_s,
    u"infCFe/hEmi"_s,
    u"infCFe/ide/cUF"_s,
    u"infCFe/ide/cNF"_s,
    u"infCFe/ide/mod"_s,
    u"infCFe/ide/nserieSAT"_s,
    u"infCFe/ide/nCFe"_s,
    u"infCFe/ide/dEmi"_s,
    u"infCFe/ide/hEmi"_s,
    u"infCFe/ide/cDV"_s,
    u"infCFe/ide/assinaturaQRCODE"_s,
    u"infCFe/emit/CNPJ"_s,
    u"infCFe/emit/xNome"_s,
    u"infCFe/emit/enderEmit"_s,
    u"infCFe/emit/IE"_s,
    u"infCFe/total/vCFe"_s,
};

// The published outline as ours must read: the device's fields optional, and for layout 0.08
// CEST after NCM, emit/IE of 2 to 14 digits and dest/CPF of 11 digits.
QStringList expectedOutline(QStringList lines, const QStringList &deviceFields, bool layout08)
{
    // The list was passed by value, so these edits leave the caller's outline alone. For example,
    // "infCFe/ide/cUF 1..1 base=string" becomes "infCFe/ide/cUF 0..1 base=string".
    for (QString &line : lines) {
        const QString path = line.section(u' ', 0, 0);
        if (deviceFields.contains(path)) {
            if (path.contains(u"/@"_s))
                line.replace(u" required "_s, u" optional "_s);
            else
                line.replace(u" 1..1 "_s, u" 0..1 "_s);
        }
        // The second field, the occurrence, is kept and only the type is replaced. This must
        // follow the step above: in a cancellation emit/IE is a device field, and its new "0..1"
        // has to survive.
        if (layout08 && path == u"infCFe/emit/IE")
            line = path + u' ' + line.section(u' ', 1, 1) + u" base=string pattern=[0-9]{2,14}"_s;
        if (layout08 && path == u"infCFe/dest/CPF")
            line = path + u' ' + line.section(u' ', 1, 1) + u" base=string pattern=[0-9]{11}"_s;
    }
    if (layout08) {
        // indexOf with an expression matches the whole line, hence the ".*" for the occurrence and
        // facets. An outline without NCM gives -1 and gains no CEST line.
        const qsizetype ncm = lines.indexOf(QRegularExpression(u"infCFe/det/prod/NCM .*"_s));
        if (ncm >= 0)
            lines.insert(ncm + 1, u"infCFe/det/prod/CEST 0..1 base=string pattern=[0-9]{7}"_s);
    }
    return lines;
}

} // namespace

class TstSchemaLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsThePublishedLayout_data();
    void followsThePublishedLayout();
};

void TstSchemaLayout::followsThePublishedLayout_data()
{
    // Both of our layouts are compared with the same published 0.07 file; layout08 tells
    // expectedOutline to apply the later changes first.
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("published");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("layout08");
    QTest::newRow("sale 0.07") << u"CFeRecebido_7.xsd"_s << u"CfeRecepcao_0007.xsd"_s << u"TInfCFe"_s << false;
    QTest::newRow("sale 0.08") << u"CFeRecebido_8.xsd"_s << u"CfeRecepcao_0007.xsd"_s << u"TInfCFe"_s << true;
    QTest::newRow("cancellation 0.07") << u"CancRecebido_7.xsd"_s << u"CfeCancelamento_0007.xsd"_s << u"TInfCFeCanc"_s
                                       << false;
    QTest::newRow("cancellation 0.08") << u"CancRecebido_8.xsd"_s << u"CfeCancelamento_0007.xsd"_s << u"TInfCFeCanc"_s
                                       << true;
}

void TstSchemaLayout::followsThePublishedLayout()
{
    QFETCH(QString, ours);
    QFETCH(QString, published);
    QFETCH(QString, type);
    QFETCH(bool, layout08);
    const QString publishedPath = QDir(kovrex::test::referenceDir()).filePath(u"sefaz-0.07/"_s + published);
    KOVREX_REQUIRE_REFERENCE(publishedPath);
    const SchemaOutline reference(publishedPath);
    const SchemaOutline own(QDir(QStringLiteral(KOVREX_SCHEMA_DIR)).filePath(ours));
    // Must come before the outlines are read, since infCFe needs a loaded document.
    QVERIFY(reference.isValid() && own.isValid());

    const bool sale = type == u"TInfCFe";
    // The published outline is found by its infCFe element, hence the empty name; ours is found by
    // the name of its type.
    const QStringList expected =
        expectedOutline(reference.infCFe(QString()), sale ? kSaleDeviceFields : kCancellationDeviceFields, layout08);
    const QStringList actual = own.infCFe(type);
    // Two empty outlines would compare equal, so a search that found nothing must fail here.
    QVERIFY(expected.size() > 40);
    // The first line that differs, with its neighbours, says what to look at.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        // Past its end the shorter list reads as "(end)", so a surplus line on either side is
        // reported as a difference.
        const QString e = expected.value(i, u"(end)"_s);
        const QString a = actual.value(i, u"(end)"_s);
        if (e != a)
            QFAIL(qPrintable(u"line %1\n  published: %2\n  ours:      %3"_s.arg(i + 1).arg(e, a)));
    }
    // No xmldsig Signature is declared: the only xs:any of the published sale is the signature.
    QVERIFY(!actual.join(u'\n').contains(u" any "_s));
}

QTEST_GUILESS_MAIN(TstSchemaLayout)
#include "tst_schemalayout.moc"
