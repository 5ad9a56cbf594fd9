// "Validar xml" on pages 4, 8 and 9 through the real window: the schema of the layout choice and
// of page 9's mode, taken from the program folder's Schemas folder; the memo lines and their
// colours; a sale the device emitted, a sale without dest and the real-world inputs; the not-found
// messages; the error report of a schema that cannot be loaded.

#include "Corpus.h"
#include "ReferenceFiles.h"
#include "UiTestSupport.h"
#include "ui/WindowOutput.h"

#include "ui/CommandPage.h"
#include "ui/PathEdit.h"
#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::ui::PathEdit;
using kovrex::ui::TFKovrex;

namespace {

const QString kSchemaDir = QStringLiteral(KOVREX_SCHEMA_DIR);
const QStringList kSchemas{u"CFeRecebido_7.xsd"_s, u"CFeRecebido_8.xsd"_s, u"CancRecebido_7.xsd"_s,
                           u"CancRecebido_8.xsd"_s};

// What the lines look like in the tables: "=" the window-text colour, "R" red, "G" green, "?" a
// line of mixed colours.
QString line(const QString &text, char colour = '=')
{
    return QString(QLatin1Char(colour)) + u' ' + text;
}

QStringList memoLines(const QPlainTextEdit &memo)
{
    QStringList lines;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        QChar colour;
        const auto colourOf = [](const QTextCharFormat &format) {
            if (!format.hasProperty(QTextFormat::ForegroundBrush))
                return u'=';
            const QColor c = format.foreground().color();
            if (c == kovrex::ui::WindowOutput::colour(kovrex::LineColour::Red))
                return u'R';
            if (c == kovrex::ui::WindowOutput::colour(kovrex::LineColour::Green))
                return u'G';
            return u'?';
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QChar c = colourOf(it.fragment().charFormat());
            colour = colour.isNull() || colour == c ? c : u'?';
        }
        if (colour.isNull())
            colour = colourOf(block.charFormat());
        lines.append(colour + u' ' + block.text());
    }
    return lines;
}

// A sale valid in layout 0.08 only (its product carries a CEST) and one valid in both.
const QByteArray kSale08 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CFe><infCFe versaoDadosEnt=\"0.08\">"
    "<ide><CNPJ>16716114000172</CNPJ><signAC>ASSINATURA</signAC><numeroCaixa>001</numeroCaixa></ide>"
    "<emit><CNPJ>13579246000020</CNPJ><IE>111111111111</IE><indRatISSQN>N</indRatISSQN></emit><dest/>"
    "<det nItem=\"1\"><prod><cProd>1</cProd><xProd>COXINHA</xProd><NCM>19022000</NCM><CEST>1704802</CEST>"
    "<CFOP>5101</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>5.00</vUnCom><indRegra>A</indRegra></prod>"
    "<imposto><ICMS><ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
    "<PIS><PISSN><CST>49</CST></PISSN></PIS><COFINS><COFINSSN><CST>49</CST></COFINSSN></COFINS></imposto></det>"
    "<total/><pgto><MP><cMP>01</cMP><vMP>5.00</vMP></MP></pgto></infCFe></CFe>";
const QByteArray kSale = QByteArray(kSale08).replace("<CEST>1704802</CEST>", "");
// A cancellation as the workbench generates it.
const QByteArray kCancellation =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe "
    "chCanc=\"CFe35170513579246000020599000118140000014888934\">"
    "<ide><CNPJ>16716114000172</CNPJ><signAC>ASSINATURA</signAC><numeroCaixa>001</numeroCaixa></ide>"
    "<emit></emit><dest><CPF>11144477735</CPF></dest><total></total><infAdic></infAdic></infCFe></CFeCanc>\r\n";

const QString kCEST = u"Elemento infCFe/det[1]/prod/CEST não esperado nesta posição; esperado: CFOP (linha 2)."_s;

} // namespace

class TstUiValidation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void validDocument_data();
    void validDocument();
    void reasonsInTheValidatingColour_data();
    void reasonsInTheValidatingColour();
    void emittedSaleOnPage9();
    void emittedSaleOnPage8();
    void saleWithoutDestOnPage8();
    void referenceInputsAreValid_data();
    void referenceInputsAreValid();
    void missingDocument_data();
    void missingDocument();
    void missingSchema_data();
    void missingSchema();
    void schemaThatCannotBeLoaded();
    void schemasOfTheProgramFolderOnly();

private:
    template <typename T>
    T *child(const QString &name)
    {
        T *found = m_window->findChild<T *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    QString programPath(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }
    QString write(const QByteArray &content);
    // Page N comes forward (its memos emptied), the layout and page 9's mode are chosen, the
    // memo shows `before` and the page's file edit names `file`.
    void prepare(int page, int layout, bool checkCFe, const QString &file, const QString &before = QString());
    // Presses the page's "Validar xml" (enabled first: when it is enabled is the edit's business).
    void pressValidate(int page);
    QStringList memo(int page) { return memoLines(*m_window->commandPage(page)->memoComando()); }

    QTemporaryDir m_dir;
    QTemporaryDir m_documents;
    int m_files = 0;
    RecordingDialogs m_dialogs;
    std::unique_ptr<TFKovrex> m_window;
};

void TstUiValidation::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_documents.isValid());
    QVERIFY(kovrex::test::makeProgramFolder(m_dir, QStringLiteral(KOVREX_UI_FIXTURE), {}));
    QVERIFY(QDir(m_dir.path()).mkdir(u"Schemas"_s));
}

void TstUiValidation::init()
{
    // Every test starts from the four schemas of the build.
    for (const QString &name : kSchemas) {
        QFile::remove(programPath(u"Schemas/"_s + name));
        QVERIFY(QFile::copy(QDir(kSchemaDir).filePath(name), programPath(u"Schemas/"_s + name)));
    }
    m_dialogs = RecordingDialogs();
    TFKovrex::Options options;
    options.programFile = programPath(u"libsat.so"_s);
    options.programDir = m_dir.path();
    options.dialogs = &m_dialogs;
    m_window = std::make_unique<TFKovrex>(options);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY2(m_dialogs.messages.isEmpty() && m_dialogs.errors.isEmpty(),
             qPrintable((m_dialogs.messages + m_dialogs.errors).join(u" / "_s)));
}

void TstUiValidation::cleanup()
{
    m_window.reset();
}

QString TstUiValidation::write(const QByteArray &content)
{
    const QString path = m_documents.filePath(u"documento%1.xml"_s.arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write fixture");
    return path;
}

void TstUiValidation::prepare(int page, int layout, bool checkCFe, const QString &file, const QString &before)
{
    switch (page) {
    case 4: m_window->enterPage(4); break;
    case 8: m_window->enterPage(8); break;
    default: m_window->enterPage(9); break;
    }
    auto *layoutChoice = child<kovrex::ui::RadioGroup>(u"rgLayout"_s);
    QVERIFY(layoutChoice);
    QVERIFY(layoutChoice->item(layout));
    layoutChoice->item(layout)->click();
    QCOMPARE(m_window->layoutIndex(), layout);
    if (page == 9) {
        auto *check = child<QCheckBox>(u"CheckCFe"_s);
        QVERIFY(check);
        check->setChecked(checkCFe);
    }
    const QString editName = page == 4 ? u"EdtCFeTeste"_s : page == 8 ? u"EdtCFe"_s : u"EdtXml_9"_s;
    auto *edit = child<PathEdit>(editName);
    QVERIFY(edit);
    edit->setPickedPath(file);
    QPlainTextEdit *memo = m_window->commandPage(page)->memoComando();
    memo->setPlainText(before);
}

void TstUiValidation::pressValidate(int page)
{
    const QString name = page == 4 ? u"BtnValidar"_s : page == 8 ? u"BtnValida_8"_s : u"BtnValida_9"_s;
    auto *button = child<QPushButton>(name);
    QVERIFY(button);
    button->setEnabled(true);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// --- A valid document: the progress line and the success line, in the window-text colour --------

void TstUiValidation::validDocument_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("lines");
    const QString p08 = u"Submetendo ao XSD do layout 0.08 ..."_s;
    const QString p07 = u"Submetendo ao XSD do layout 0.07 ..."_s;
    QTest::newRow("4, 0.08") << 4 << 1 << false << kSale08 << QStringList{line(p08), line(u"Validação do XML OK."_s)};
    QTest::newRow("4, 0.07") << 4 << 0 << false << kSale << QStringList{line(p07), line(u"Validação do XML OK."_s)};
    QTest::newRow("8, 0.08") << 8 << 1 << false << kSale08
                             << QStringList{line(p08), line(u"Validação do XML do CFe OK."_s)};
    QTest::newRow("8, 0.07") << 8 << 0 << false << kSale
                             << QStringList{line(p07), line(u"Validação do XML do CFe OK."_s)};
    QTest::newRow("9 sale, 0.08") << 9 << 1 << true << kSale08
                                  << QStringList{line(p08), line(u"Validação do XML do CFe OK."_s)};
    QTest::newRow("9 cancellation, 0.08")
        << 9 << 1 << false << kCancellation
        << QStringList{line(u"Submetendo ao XSD de cancelamento do layout 0.08 ..."_s),
                       line(u"Validação do XML do CFeCanc OK."_s)};
    QTest::newRow("9 cancellation, 0.07")
        << 9 << 0 << false << kCancellation
        << QStringList{line(u"Submetendo ao XSD de cancelamento do layout 0.07 ..."_s),
                       line(u"Validação do XML do CFeCanc OK."_s)};
}

void TstUiValidation::validDocument()
{
    QFETCH(int, page);
    QFETCH(int, layout);
    QFETCH(bool, checkCFe);
    QFETCH(QByteArray, document);
    QFETCH(QStringList, lines);
    prepare(page, layout, checkCFe, write(document), u"EnviarDadosVenda(123456,...)"_s);
    if (QTest::currentTestFailed())
        return;
    pressValidate(page);
    QCOMPARE(memo(page), lines);
    QVERIFY(m_dialogs.errors.isEmpty());
}

// --- Reasons: in red (green for page 9's cancellation), below the progress line ----------------------

void TstUiValidation::reasonsInTheValidatingColour_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("lines");
    // The layout choice picks the schema: CEST is a field of 0.08 only.
    QTest::newRow("4, 0.08 sale, 0.07") << 4 << 0 << false << kSale08
                                        << QStringList{line(u"Submetendo ao XSD do layout 0.07 ..."_s, 'R'),
                                                       line(kCEST, 'R')};
    QTest::newRow("8, 0.08 sale, 0.07") << 8 << 0 << false << kSale08
                                        << QStringList{line(u"Submetendo ao XSD do layout 0.07 ..."_s, 'R'),
                                                       line(kCEST, 'R')};
    QTest::newRow("9 sale, 0.08 sale, 0.07")
        << 9 << 0 << true << kSale08
        << QStringList{line(u"Submetendo ao XSD do layout 0.07 ..."_s, 'R'), line(kCEST, 'R')};
    // CheckCFe picks the kind: unticked, page 9 expects a cancellation.
    QTest::newRow("9 cancellation, a sale")
        << 9 << 1 << false << kSale
        << QStringList{line(u"Submetendo ao XSD de cancelamento do layout 0.08 ..."_s, 'G'),
                       line(u"O elemento raiz CFe não é o documento deste XSD (linha 2)."_s, 'G')};
    QTest::newRow("9 sale, a cancellation")
        << 9 << 1 << true << kCancellation
        << QStringList{line(u"Submetendo ao XSD do layout 0.08 ..."_s, 'R'),
                       line(u"O elemento raiz CFeCanc não é o documento deste XSD (linha 1)."_s, 'R')};
    // Not well-formed: the one failure text, its reason ending the first line.
    QTest::newRow("8, not well-formed")
        << 8 << 1 << false << QByteArray("<CFe><infCFe></CFe>")
        << QStringList{
               line(u"Submetendo ao XSD do layout 0.08 ..."_s, 'R'),
               line(u"Código de Erro: 76 | Motivo: Opening and ending tag mismatch: infCFe line 1 and CFe"_s, 'R'),
               line(u"Linha: 1 | Posição do Caracter: 20 | Posição no Arquivo: 19"_s, 'R')};
}

void TstUiValidation::reasonsInTheValidatingColour()
{
    QFETCH(int, page);
    QFETCH(int, layout);
    QFETCH(bool, checkCFe);
    QFETCH(QByteArray, document);
    QFETCH(QStringList, lines);
    prepare(page, layout, checkCFe, write(document), u"comando anterior"_s);
    if (QTest::currentTestFailed())
        return;
    pressValidate(page);
    QCOMPARE(memo(page), lines);
}

// --- A sale the device emitted, a sale without dest, the real-world inputs ----------------------------

// Page 9 with the sale schema takes an emitted sale, whose only complaint is the device's signature,
// for a valid one.
void TstUiValidation::emittedSaleOnPage9()
{
    prepare(9, 1, true, kovrex::test::corpusPath(u"emitted-sale-08.xml"_s), u"comando anterior"_s);
    if (QTest::currentTestFailed())
        return;
    pressValidate(9);
    QCOMPARE(memo(9),
             (QStringList{line(u"Submetendo ao XSD do layout 0.08 ..."_s), line(u"Validação do XML do CFe OK."_s)}));
}

// Page 8 sends what it validates: the signature of an emitted sale stays a failure there.
void TstUiValidation::emittedSaleOnPage8()
{
    prepare(8, 1, false, kovrex::test::corpusPath(u"emitted-sale-08.xml"_s), u"comando anterior"_s);
    if (QTest::currentTestFailed())
        return;
    pressValidate(8);
    QCOMPARE(memo(8), (QStringList{line(u"Submetendo ao XSD do layout 0.08 ..."_s, 'R'),
                                   line(u"O nó não e válido nem inválido porque nenhuma declaração de DTD/esquema foi "
                                        "encontrada. Elemento CFe/Signature do espaço de nomes "
                                        "http://www.w3.org/2000/09/xmldsig# (linha 1)."_s,
                                        'R')}));
}

void TstUiValidation::saleWithoutDestOnPage8()
{
    prepare(8, 0, false, kovrex::test::corpusPath(u"sale-07-no-dest.xml"_s), u"comando anterior"_s);
    if (QTest::currentTestFailed())
        return;
    pressValidate(8);
    QCOMPARE(
        memo(8),
        (QStringList{line(u"Submetendo ao XSD do layout 0.07 ..."_s, 'R'),
                     line(u"Elemento infCFe/det[1] não esperado nesta posição; esperado: dest (linha 14)."_s, 'R')}));
    if (const QString dir = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR"); !dir.isEmpty())
        QVERIFY(m_window->grab().save(dir + u"/validacao-sem-dest.png"_s));
}

// Each real-world input is valid under its own layout: a sale on page 8, a cancellation on page 9.
void TstUiValidation::referenceInputsAreValid_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("success");
    const QString sale = u"Validação do XML do CFe OK."_s;
    QTest::newRow("0.08 simples nacional") << u"venda-0.08-simples-nacional.xml"_s << 8 << 1 << sale;
    QTest::newRow("0.08 several items") << u"venda-0.08-cpf-varios-itens.xml"_s << 8 << 1 << sale;
    QTest::newRow("0.06 delivery, as 0.07") << u"venda-0.06-entrega-cnpj.xml"_s << 8 << 0 << sale;
    QTest::newRow("cancellation, 0.07") << u"cancelamento-entrada.xml"_s << 9 << 0
                                        << u"Validação do XML do CFeCanc OK."_s;
    QTest::newRow("cancellation, 0.08") << u"cancelamento-entrada.xml"_s << 9 << 1
                                        << u"Validação do XML do CFeCanc OK."_s;
}

void TstUiValidation::referenceInputsAreValid()
{
    QFETCH(QString, file);
    QFETCH(int, page);
    QFETCH(int, layout);
    QFETCH(QString, success);
    const QString path = QDir(kovrex::test::referenceDir()).filePath(u"sale-inputs/"_s + file);
    KOVREX_REQUIRE_REFERENCE(path);
    prepare(page, layout, false, path);
    if (QTest::currentTestFailed())
        return;
    pressValidate(page);
    const QStringList shown = memo(page);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1), line(success));
}

// --- Not found: page 8 shows the line alone, pages 4 and 9 add it below --------------------------------

void TstUiValidation::missingDocument_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<bool>("alone");
    QTest::newRow("4") << 4 << false << false;
    QTest::newRow("8") << 8 << false << true;
    QTest::newRow("9 sale") << 9 << true << false;
    QTest::newRow("9 cancellation") << 9 << false << false;
}

void TstUiValidation::missingDocument()
{
    QFETCH(int, page);
    QFETCH(bool, checkCFe);
    QFETCH(bool, alone);
    // The file was chosen, then deleted.
    const QString file = write(kSale);
    prepare(page, 1, checkCFe, file, u"comando anterior"_s);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QFile::remove(file));
    pressValidate(page);
    const QString missing = line(u"Arquivo: "_s + file + u" não existe."_s, 'R');
    const QStringList expected = alone ? QStringList{missing} : QStringList{line(u"comando anterior"_s), missing};
    QCOMPARE(memo(page), expected);
}

void TstUiValidation::missingSchema_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<QString>("shown");
    QTest::newRow("4, 0.08") << 4 << 1 << false << u"CFeRecebido_8.xsd"_s << kSale << false
                             << line(u"Arquivo XSD não foi encontrado."_s, 'R');
    QTest::newRow("4, 0.07") << 4 << 0 << false << u"CFeRecebido_7.xsd"_s << kSale << false
                             << line(u"Arquivo XSD não foi encontrado."_s, 'R');
    QTest::newRow("8") << 8 << 1 << false << u"CFeRecebido_8.xsd"_s << kSale << true
                       << line(u"Arquivo XSD para validação do CFe não foi encontrado."_s, 'R');
    QTest::newRow("9 sale") << 9 << 0 << true << u"CFeRecebido_7.xsd"_s << kSale << false
                            << line(u"Arquivo XSD para validação do CFe não foi encontrado."_s, 'R');
    QTest::newRow("9 cancellation") << 9 << 1 << false << u"CancRecebido_8.xsd"_s << kCancellation << false
                                    << line(u"Arquivo XSD para validação do CFeCanc não foi encontrado."_s, 'G');
}

void TstUiValidation::missingSchema()
{
    QFETCH(int, page);
    QFETCH(int, layout);
    QFETCH(bool, checkCFe);
    QFETCH(QString, schema);
    QFETCH(QByteArray, document);
    QFETCH(bool, alone);
    QFETCH(QString, shown);
    QVERIFY(QFile::remove(programPath(u"Schemas/"_s + schema)));
    prepare(page, layout, checkCFe, write(document), u"comando anterior"_s);
    if (QTest::currentTestFailed())
        return;
    pressValidate(page);
    const QStringList expected = alone ? QStringList{shown} : QStringList{line(u"comando anterior"_s), shown};
    QCOMPARE(memo(page), expected);
}

void TstUiValidation::schemaThatCannotBeLoaded()
{
    const QString schema = programPath(u"Schemas/CFeRecebido_8.xsd"_s);
    QFile file(schema);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"CFe\" type=\"TNada\"/>"
               "</xs:schema>");
    file.close();
    prepare(8, 1, false, write(kSale), u"comando anterior"_s);
    if (QTest::currentTestFailed())
        return;
    pressValidate(8);
    QCOMPARE(memo(8), QStringList{line(u"Submetendo ao XSD do layout 0.08 ..."_s, 'R')});
    QCOMPARE(m_dialogs.errors.size(), 1);
    QVERIFY2(m_dialogs.errors.first().startsWith(u"Não foi possível carregar o XSD "_s + schema),
             qPrintable(m_dialogs.errors.first()));
}

// The schemas are the program folder's, wherever the program was started from: a Schemas folder in
// the current directory is never used.
void TstUiValidation::schemasOfTheProgramFolderOnly()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QVERIFY(QDir(elsewhere.path()).mkdir(u"Schemas"_s));
    // A planted schema that would accept anything rooted at CFe.
    QFile planted(QDir(elsewhere.path()).filePath(u"Schemas/CFeRecebido_8.xsd"_s));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"CFe\"/></xs:schema>");
    planted.close();
    prepare(8, 1, false, write("<CFe><nada/></CFe>"));
    if (QTest::currentTestFailed())
        return;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    pressValidate(8);
    const QStringList judged = memo(8);
    // And with no schema in the program folder, the planted one is not taken either.
    QVERIFY(QFile::remove(programPath(u"Schemas/CFeRecebido_8.xsd"_s)));
    pressValidate(8);
    const QStringList missing = memo(8);
    QVERIFY(QDir::setCurrent(previous));

    QCOMPARE(judged,
             (QStringList{line(u"Submetendo ao XSD do layout 0.08 ..."_s, 'R'),
                          line(u"Elemento CFe/nada não esperado nesta posição; esperado: infCFe (linha 1)."_s, 'R')}));
    QCOMPARE(missing, QStringList{line(u"Arquivo XSD para validação do CFe não foi encontrado."_s, 'R')});
}

QTEST_MAIN(TstUiValidation)
#include "tst_ui_validation.moc"
