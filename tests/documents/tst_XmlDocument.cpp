/*
 * Checks how XmlDocument turns bytes into a document and answers path lookups with attribute() and
 * text(). The cases go through load() on files in one temporary folder, except the entity
 * expansion case, which hands its bytes to parse(). attribute() returns an optional, so a value
 * that is present but empty stays distinct from one that is absent. The last three slots use
 * documents with a DTD and check that no other file's content reaches the result and that nested
 * entities stay small.
 */
#include "TempFiles.h"
#include "documents/XmlDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovrex;

class TestXmlDocument : public QObject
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
        // The lookup settles on the first matching element, not on the first one that carries the
        // attribute: the second infCFe holds "B", yet nothing is found.
        QTest::newRow("first has none")
            << QByteArray("<r><CFeCanc><infCFe/></CFeCanc><CFeCanc><infCFe chCanc=\"B\"/></CFeCanc></r>") << false
            << QString();
        QTest::newRow("empty value") << QByteArray("<CFeCanc><infCFe chCanc=\"\"/></CFeCanc>") << true << QString();
        QTest::newRow("no attribute") << QByteArray("<CFeCanc><infCFe versao=\"0.08\"/></CFeCanc>") << false
                                      << QString();
        QTest::newRow("no element") << QByteArray("<CFe><infCFe chCanc=\"X\"/></CFe>") << false << QString();
        // The attribute is complete before the input breaks off, but an unclosed document gives no
        // partial result.
        QTest::newRow("malformed") << QByteArray("<CFeCanc><infCFe chCanc=\"X\">") << false << QString();
        QTest::newRow("not XML") << QByteArray("chCanc=X") << false << QString();
        QTest::newRow("empty") << QByteArray() << false << QString();
        QTest::newRow("UTF-8 value") << QByteArray("<CFeCanc><infCFe chCanc=\"\xC3\xA7\"/></CFeCanc>") << true
                                     << QStringLiteral("ç");
        // In XPath 1.0 a name without a prefix means "in no namespace", so //CFeCanc passes over
        // an element that belongs to urn:x.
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
        // Presence is compared first, because the optional may be dereferenced only when it holds
        // a value.
        QCOMPARE(value.has_value(), found);
        if (found)
            QCOMPARE(*value, key);
    }

    // Lookups on the empty document must still be callable: attribute() gives an empty optional
    // and text() an empty string.
    void missingFile()
    {
        const XmlDocument doc = XmlDocument::load(m_dir.filePath(QStringLiteral("none.xml")));
        QVERIFY(doc.isEmpty());
        QVERIFY(!doc.attribute(QStringLiteral("//a"), QStringLiteral("b")).has_value());
        QCOMPARE(doc.text(QStringLiteral("//a")), QString());
    }

    void externalEntitiesAreNotRead()
    {
        // The entity points at a file that really exists, so a parser that followed it would have
        // text to show and the last check would fail.
        const QString secret = writeFile(QStringLiteral("secret.txt"), "TOPSECRET");
        const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE CFeCanc [<!ENTITY x SYSTEM \"file://" +
                               secret.toUtf8() + "\">]><CFeCanc><infCFe chCanc=\"K\">&x;</infCFe></CFeCanc>";
        const XmlDocument doc = XmlDocument::load(writeFile(QStringLiteral("xxe.xml"), xml));
        QCOMPARE(doc.attribute(QStringLiteral("//CFeCanc/infCFe"), QStringLiteral("chCanc")), QStringLiteral("K"));
        QVERIFY(!doc.text(QStringLiteral("//CFeCanc/infCFe")).contains(QStringLiteral("TOPSECRET")));
    }

    void externalDtdIsNotLoaded()
    {
        // The DTD gives chCanc a default value, so loading it would add the attribute to an infCFe
        // that has none. It stands beside dtd.xml, where the relative name "defaults.dtd" leads.
        writeFile(QStringLiteral("defaults.dtd"), "<!ATTLIST infCFe chCanc CDATA \"FROMDTD\">");
        const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE CFeCanc SYSTEM \"defaults.dtd\">"
                               "<CFeCanc><infCFe/></CFeCanc>";
        const XmlDocument doc = XmlDocument::load(writeFile(QStringLiteral("dtd.xml"), xml));
        QVERIFY(!doc.isEmpty());
        QVERIFY(!doc.attribute(QStringLiteral("//CFeCanc/infCFe"), QStringLiteral("chCanc")).has_value());
    }

    void entityExpansionIsBounded()
    {
        // Entity a is 10 characters and each later one is ten references to the one before: b is
        // 100, c is 1000, and so on up to k, which would be 10^11 if fully expanded.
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

QTEST_GUILESS_MAIN(TestXmlDocument)
#include "tst_XmlDocument.moc"
