/*
 * Checks how XmlDocument loads a file or parses bytes, looks up attributes and texts by path,
 * refuses a document with a DOCTYPE and caps the length of a value. The table-driven slots write
 * each row's bytes into one temporary folder and load that file back, so a row depends on its own
 * write coming before its load. The cap and entity tests parse bytes from memory instead.
 * Throughout, a failed load shows as an empty document whose lookups find nothing, and a value
 * that is absent is kept apart from one that is empty.
 */
#include "TempFiles.h"
#include "documents/XmlDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovrex;

class TstXmlDocument : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &content)
    {
        return test::writeFixture(m_dir.filePath(name), content);
    }

private Q_SLOTS:
    void cancellationKey_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("key");
        QTest::newRow("chCanc")
            << QByteArray("<?xml version=\"1.0\"?><CFeCanc><infCFe chCanc=\"CFe123\"><ide/></infCFe></CFeCanc>") << true
            << QStringLiteral("CFe123");
        QTest::newRow("first of two")
            << QByteArray("<r><CFeCanc><infCFe chCanc=\"A\"/></CFeCanc><CFeCanc><infCFe chCanc=\"B\"/></CFeCanc></r>")
            << true << QStringLiteral("A");
        // The lookup settles on the first element the path matches and does not go on to a later
        // one: the second infCFe has chCanc "B", yet the result is not found.
        QTest::newRow("first has none")
            << QByteArray("<r><CFeCanc><infCFe/></CFeCanc><CFeCanc><infCFe chCanc=\"B\"/></CFeCanc></r>") << false
            << QString();
        // An attribute that is present but empty counts as found, with an empty string; the next
        // row, without the attribute, gives no value.
        QTest::newRow("empty value") << QByteArray("<CFeCanc><infCFe chCanc=\"\"/></CFeCanc>") << true << QString();
        QTest::newRow("no attribute") << QByteArray("<CFeCanc><infCFe versao=\"0.08\"/></CFeCanc>") << false
                                      << QString();
        QTest::newRow("no element") << QByteArray("<CFe><infCFe chCanc=\"X\"/></CFe>") << false << QString();
        // The attribute stands complete before the input breaks off, but a document that does not
        // parse to its end yields nothing.
        QTest::newRow("malformed") << QByteArray("<CFeCanc><infCFe chCanc=\"X\">") << false << QString();
        QTest::newRow("not XML") << QByteArray("chCanc=X") << false << QString();
        QTest::newRow("empty") << QByteArray() << false << QString();
        QTest::newRow("UTF-8 value") << QByteArray("<CFeCanc><infCFe chCanc=\"\xC3\xA7\"/></CFeCanc>") << true
                                     << QStringLiteral("ç");
        // The default namespace puts both elements into urn:x, while the unprefixed names of the
        // path match only elements in no namespace.
        QTest::newRow("namespaced element does not match")
            << QByteArray("<CFeCanc xmlns=\"urn:x\"><infCFe chCanc=\"X\"/></CFeCanc>") << false << QString();
    }
    void cancellationKey()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, found);
        QFETCH(QString, key);
        const XmlDocument doc = XmlDocument::load(writeFile(QStringLiteral("canc.xml"), xml));
        const auto value = doc.attribute(QStringLiteral("//CFeCanc/infCFe"), QStringLiteral("chCanc"));
        // Must come before the dereference below: on a mismatch QCOMPARE leaves the slot, so an
        // empty optional is not read.
        QCOMPARE(value.has_value(), found);
        if (found)
            QCOMPARE(*value, key);
    }

    void missingFile()
    {
        const XmlDocument doc = XmlDocument::load(m_dir.filePath(QStringLiteral("none.xml")));
        QVERIFY(doc.isEmpty());
        QVERIFY(!doc.attribute(QStringLiteral("//a"), QStringLiteral("b")).has_value());
        QCOMPARE(doc.text(QStringLiteral("//a")), QString());
    }

    // A document with a document type declaration is refused whole: no entity of it is expanded,
    // no external entity or DTD read.
    void documentTypeDeclarationIsRefused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        const QString secret = writeFile(QStringLiteral("secret.txt"), "TOPSECRET");
        // Lies beside dtd.xml, so the relative system identifier of the "external DTD" row would
        // resolve to it. If it were read, infCFe would gain chCanc="FROMDTD".
        writeFile(QStringLiteral("defaults.dtd"), "<!ATTLIST infCFe chCanc CDATA \"FROMDTD\">");
        QTest::newRow("external entity") << "<?xml version=\"1.0\"?><!DOCTYPE CFeCanc [<!ENTITY x SYSTEM \"file://" +
                                                secret.toUtf8() +
                                                "\">]><CFeCanc><infCFe chCanc=\"K\">&x;</infCFe></CFeCanc>";
        QTest::newRow("external DTD") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE CFeCanc SYSTEM \"defaults.dtd\">"
                                                    "<CFeCanc><infCFe/></CFeCanc>");
        QTest::newRow("internal entity") << QByteArray("<!DOCTYPE CFeCanc [<!ENTITY e \"CFe1\">]>"
                                                       "<CFeCanc><infCFe chCanc=\"&e;\"/></CFeCanc>");
        // Nothing is declared and chCanc is a plain "K", so the declaration alone is enough for
        // the refusal.
        QTest::newRow("empty internal subset")
            << QByteArray("<!DOCTYPE CFeCanc []><CFeCanc><infCFe chCanc=\"K\"/></CFeCanc>");
    }
    void documentTypeDeclarationIsRefused()
    {
        QFETCH(QByteArray, xml);
        const XmlDocument doc = XmlDocument::load(writeFile(QStringLiteral("dtd.xml"), xml));
        QVERIFY(doc.isEmpty());
        QVERIFY(doc.hasDoctype());
        QVERIFY(!doc.attribute(QStringLiteral("//CFeCanc/infCFe"), QStringLiteral("chCanc")).has_value());
        QVERIFY(XmlDocument::parse(xml).hasDoctype());
    }

    // A value is gathered up to its cap and no further.
    void valuesAreCapped()
    {
        // The text of CNPJ comes in three pieces, "123", the CDATA "45" and "6", which have to be
        // joined into "123456" before the cap of 6 is judged.
        const XmlDocument doc = XmlDocument::parse("<CFe><infCFe Id=\"CFe12345\"><ide><CNPJ>123<![CDATA[45]]>6</CNPJ>"
                                                   "</ide></infCFe></CFe>");
        QCOMPARE(doc.textValue(QStringLiteral("//CFe/infCFe/ide/CNPJ"), 6).text, QStringLiteral("123456"));
        // Six characters against a cap of 5 give tooLong and no text at all, not a cut "12345".
        // The cap is inclusive: the eight characters of Id fail at 7 and pass at 8.
        QVERIFY(doc.textValue(QStringLiteral("//CFe/infCFe/ide/CNPJ"), 5).tooLong);
        QVERIFY(doc.textValue(QStringLiteral("//CFe/infCFe/ide/CNPJ"), 5).text.isEmpty());
        QVERIFY(doc.attributeValue(QStringLiteral("//CFe/infCFe"), QStringLiteral("Id"), 7).tooLong);
        QCOMPARE(doc.attribute(QStringLiteral("//CFe/infCFe"), QStringLiteral("Id"), 8), QStringLiteral("CFe12345"));
        QVERIFY(!doc.textValue(QStringLiteral("//CFe/infCFe/dest"), 5).found);
    }

    void entityExpansionIsBounded()
    {
        // Each entity is ten references to the one before it: a is 10 characters, b 100, c 1000,
        // and so on up to k, which the document uses once.
        QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
        char previous = 'a';
        for (char name = 'b'; name <= 'k'; ++name) {
            xml += "<!ENTITY " + QByteArray(1, name) + " \"";
            for (int i = 0; i < 10; ++i)
                xml += "&" + QByteArray(1, previous) + ";";
            xml += "\">";
            previous = name;
        }
        xml += "]><CFeCanc><infCFe chCanc=\"K\">&k;</infCFe></CFeCanc>";
        const XmlDocument doc = XmlDocument::parse(xml);
        // Either refused or kept unexpanded; never ten billion characters.
        QVERIFY(doc.text(QStringLiteral("//CFeCanc/infCFe")).size() < 1000000);
    }
};

QTEST_GUILESS_MAIN(TstXmlDocument)
#include "tst_xmldocument.moc"
