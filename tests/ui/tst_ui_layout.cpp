// The window as laid out: every page from its description, with the names, texts, sizes, limits,
// buddies and accessible names that handlers, tests and screen readers rely on.

#include "UiTestSupport.h"

#include "ui/AnswerView.h"
#include "ui/WindowLook.h"

#include "base/PageCatalogue.h"
#include "ui/AnswerFindBar.h"
#include "ui/CnpjEdit.h"
#include "ui/CommandMemo.h"
#include "ui/CommandPage.h"
#include "ui/RadioGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>

using namespace Qt::StringLiterals;
using kovrex::InputKind;
using kovrex::PageCatalogue;
using kovrex::PageDescription;
using kovrex::test::RecordingDialogs;
using kovrex::ui::CommandPage;
using kovrex::ui::TFKovrex;

// Compares one shown window, built once against the fixture library, with the page catalogue and
// with literal values. The _data functions turn catalogue entries or written-out cases into rows,
// and the matching test looks up the widgets by object name. QtTest keeps the declaration order
// and the window keeps its state, so checks of initial states, such as disabled buttons, must stay
// ahead of the tests that change them. Several tests put back the text, sub-page or palette they
// changed for the same reason. The three start-up tests build windows and dialogs of their own.
class TstUiLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void window();
    void noPageTabs();
    void leftColumn();
    void statusBar();
    void commandPage_data();
    void commandPage();
    void inputs_data();
    void inputs();
    void furtherButtons();
    void signatureReadWhole();
    void namedForScreenReaders();
    void headerTexts_data();
    void headerTexts();
    void cnpjReadsAsDigits_data();
    void cnpjReadsAsDigits();
    void keyboardOrderOfTheNetworkPage();
    void keyboardOrderOfTheDocumentPages_data();
    void keyboardOrderOfTheDocumentPages();
    void typedComboTextSelectsNoItem();
    void keyLineKeepsTheButtonsInPlace();
    void startUpAfterTheFirstPaint();
    void commandMemoSearched();
    void paletteChangedWhileRunning();
    void startUpEndingEarlyLeavesPage16();
    void normalStartUpShowsThePicture();

private:
    template <typename T>
    T *child(const QString &name)
    {
        // Searches the whole window by type and name and returns null when no widget matches both.
        // A name shared by two widgets of the same type would give just one of them, so the tests
        // rely on names being unique, hence the page numbers at their ends.
        return m_window->findChild<T *>(name);
    }

    // The three members are destroyed in reverse order: the window first, then the dialogs object,
    // then the folder with the library it was started from.
    QTemporaryDir m_dir;
    RecordingDialogs m_dialogs;
    std::unique_ptr<TFKovrex> m_window;
};

void TstUiLayout::initTestCase()
{
    // The empty list means that no help files are put in the folder. commandPage() depends on this
    // when it expects each page to be without help.
    QVERIFY(kovrex::test::makeProgramFolder(m_dir, QStringLiteral(KOVREX_UI_FIXTURE), {}));
    // The pages are not deferred here, so they exist as soon as the constructor returns and the
    // tests can look up controls at once.
    m_window = std::make_unique<TFKovrex>(
        kovrex::test::windowOptions(QDir(m_dir.path()).filePath(u"libsat.so"_s), m_dir.path(), m_dialogs));
    m_window->show();
    // Sizes and positions are settled by the layouts once the window is shown. The geometry tests
    // would otherwise read provisional values.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TstUiLayout::cleanupTestCase()
{
    // Destroys the window at a fixed point, while the dialogs object and the program folder still
    // exist.
    m_window.reset();
}

void TstUiLayout::window()
{
    QCOMPARE(m_window->objectName(), u"FKovrex"_s);
    // The two blanks at the end belong to the expected title.
    QCOMPARE(m_window->windowTitle(), u"Kovrex_030002  "_s);
    QCOMPARE(m_window->size(), QSize(711, 584));
    QCOMPARE(m_window->font().pixelSize(), 11);
    // family() returns the family that was asked for, not the one found, so this also holds on a
    // machine where another font stands in for it.
    QCOMPARE(m_window->font().family(), u"Tahoma"_s);
    QCOMPARE(child<QWidget>(u"PanelBtns"_s)->width(), 145);
    // The page area takes what the left column leaves.
    QCOMPARE(child<QWidget>(u"PageControl"_s)->width(), 711 - 145);
}

void TstUiLayout::noPageTabs()
{
    auto *pages = child<QStackedWidget>(u"PageControl"_s);
    QVERIFY(pages);
    QCOMPARE(pages->count(), 17);
    // Tab bars exist only inside the pages, for their "Comando" / "Resposta" / "Descrição" sub-pages.
    const QList<QTabBar *> bars = m_window->findChildren<QTabBar *>();
    // One fewer than the 17 pages, because the page with the start picture, at index 14, has no
    // sub-pages.
    QCOMPARE(bars.size(), 16);
    for (QTabBar *bar : bars) {
        // A tab bar's parent is its tab widget, and that widget's parent must be a CommandPage. A
        // bar on the page stack itself, or anywhere else in the window, fails one of the two
        // casts.
        auto *tabs = qobject_cast<QTabWidget *>(bar->parentWidget());
        QVERIFY(tabs);
        QVERIFY(qobject_cast<CommandPage *>(tabs->parentWidget()));
        QCOMPARE(bar->tabText(0), u"Comando"_s);
        QCOMPARE(bar->tabText(1), u"Resposta"_s);
        QCOMPARE(bar->tabText(2), u"Descrição"_s);
    }
    for (int i = 0; i < pages->count(); ++i)
        QVERIFY(!pages->widget(i)->objectName().isEmpty());
    QCOMPARE(pages->widget(14)->objectName(), u"TabErro"_s);
}

void TstUiLayout::leftColumn()
{
    // This is the order on screen from top to bottom, which is not the order of the page numbers:
    // BtnFimAFim opens page 4 and stands before the button of page 6, but BtnConsBumSessao of page
    // 10 is followed by a page of another number than 11.
    const QStringList expected{u"BtnConsultarSAT"_s,
                               u"BtnConfInterface"_s,
                               u"BtnAtivarSAT"_s,
                               u"BtnAssocAssin"_s,
                               u"BtnFimAFim"_s,
                               u"BtnConsultarStatus"_s,
                               u"BtnTrocarCodigo"_s,
                               u"BtnExtrairLogs"_s,
                               u"BtnEnviarDadosVenda"_s,
                               u"BtnCancelarUltVenda"_s,
                               u"BtnConsBumSessao"_s,
                               u"BtnConsSessaoFiscal"_s,
                               u"BtnBloquearSAT"_s,
                               u"BtnDesbloquearSAT"_s,
                               u"BtnAtualizarSoft"_s,
                               u"BtnSetDriver"_s,
                               u"BtnSair"_s};
    auto *column = child<QWidget>(u"PanelBtns"_s);
    auto *layout = child<kovrex::ui::RadioGroup>(u"rgLayout"_s);
    QVERIFY(layout);
    QCOMPARE(layout->title(), u"Layout"_s);
    QCOMPARE(layout->item(0)->text(), u"0.07"_s);
    QCOMPARE(layout->item(1)->text(), u"0.08"_s);
    QCOMPARE(layout->itemIndex(), 1);
    // The radio group and the window's own accessor must agree that the second item, "0.08", is
    // chosen at start.
    QCOMPARE(m_window->layoutIndex(), 1);

    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A button of height
    // 28 at top 100 has its bottom at 127, so the next one must start at 128. The radio group
    // gives the starting value, so the first button has to touch it too.
    int previousBottom = layout->geometry().bottom();
    for (const QString &name : expected) {
        auto *button = column->findChild<QPushButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->size(), QSize(143, 28));
        // Stacked without gaps, top to bottom in this order.
        QCOMPARE(button->geometry().top(), previousBottom + 1);
        previousBottom = button->geometry().bottom();
        // BtnSair belongs to no function page. The conditional below reads page->function just for
        // the other names, so the result for BtnSair is never dereferenced.
        const PageDescription *page = PageCatalogue::pageOfButton(name);
        QCOMPARE(button->text(), name == u"BtnSair"_s ? u"Sair"_s : page->function);
        // The caption clear of both edges, whatever font stands in for the window's.
        const int captionWidth = QFontMetrics(button->font()).horizontalAdvance(button->text());
        // Buttons are 143 pixels wide, so a caption may take up to 133. The measured width goes
        // into the failure text, since it depends on the font found on the machine.
        QVERIFY2(captionWidth <= button->width() - 10,
                 qPrintable(u"%1: %2 px"_s.arg(button->text()).arg(captionWidth)));
    }
}

void TstUiLayout::statusBar()
{
    QCOMPARE(m_window->statusBar()->objectName(), u"StatusBar"_s);
    // These are lower bounds: a panel may be wider, and the next check requires it to be at least
    // as wide as its own text needs.
    const std::array<int, 3> widths{250, 150, 100};
    const std::array<Qt::Alignment, 3> alignments{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        auto *panel = child<QLabel>(u"StatusPanel%1"_s.arg(i));
        QVERIFY(panel);
        QVERIFY(panel->width() >= widths[static_cast<std::size_t>(i)]);
        QVERIFY(panel->width() >= panel->sizeHint().width());
        // The alignment is tested as a bit, because a label's alignment normally carries a
        // vertical flag as well and would not equal the horizontal one.
        QVERIFY(panel->alignment() & alignments[static_cast<std::size_t>(i)]);
    }
    QCOMPARE(child<QLabel>(u"StatusPanel0"_s)->text(), u"Kovrex - Zorlen Rozivovoziz"_s);
    // Start-up against the fixture wrote both versions.
    QCOMPARE(child<QLabel>(u"StatusPanel1"_s)->text(), u"Versão: 3.0.0.9"_s);
    // Both panels show the same number because the window was given libsat.so as its program file
    // too, so the two versions are read from one file.
    QCOMPARE(child<QLabel>(u"StatusPanel2"_s)->text(), u"Versão da DLL: 3.0.0.9"_s);
    QVERIFY(!child<QLabel>(u"LblChamada"_s)->isVisible());
}

void TstUiLayout::commandPage_data()
{
    QTest::addColumn<int>("page");
    // A row carries just the page index. commandPage() fetches the description again through
    // PageCatalogue::page(), so lookup by index is exercised for each entry of the catalogue.
    for (const PageDescription &d : PageCatalogue::pages())
        QTest::newRow(qPrintable(d.function)) << d.index;
}

void TstUiLayout::commandPage()
{
    QFETCH(int, page);
    const PageDescription &d = *PageCatalogue::page(page);
    const QString n = QString::number(page);
    auto *pages = child<QStackedWidget>(u"PageControl"_s);
    QCOMPARE(pages->widget(page)->objectName(), d.sheetName);
    CommandPage *p = m_window->commandPage(page);
    // The accessor and the stack must lead to the same object. The cast gives both sides of
    // QCOMPARE the same type.
    QCOMPARE(static_cast<QWidget *>(p), pages->widget(page));

    auto *title = p->findChild<QLabel *>(u"PanelTitulo_"_s + n);
    QVERIFY(title);
    QCOMPARE(title->text(), d.function);
    QCOMPARE(title->height(), 25);
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), 16);

    auto *tabs = p->findChild<QTabWidget *>(d.tabControlName);
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    // Holds because the tests that ran before this one have not left a page on another sub-page. A
    // test added ahead of it must switch back to "Comando".
    QCOMPARE(tabs->currentIndex(), CommandPage::kComando);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tabs->widget(i)->objectName(), d.subPageBase + u"_%1"_s.arg(i));
    // Page 0 breaks the naming pattern: its panel is PanelComando, while page 5, for example, has
    // PanelComando_5.
    QVERIFY(p->findChild<QWidget *>(page == 0 ? u"PanelComando"_s : u"PanelComando_"_s + n));

    for (const QString &name : {u"BtnMostra_"_s + n, u"BtnExecuta_"_s + n}) {
        auto *button = p->findChild<QPushButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->size(), QSize(75, 25));
    }
    QCOMPARE(p->findChild<QPushButton *>(u"BtnMostra_"_s + n)->text(), u"Mostrar"_s);
    QCOMPARE(p->findChild<QPushButton *>(u"BtnExecuta_"_s + n)->text(), u"Executar"_s);
    auto *analisa = p->findChild<QPushButton *>(u"BtnAnalisa_"_s + n);
    // Checks both directions: page 0 must not have an "Analisar" button, and each other page must
    // have one.
    QCOMPARE(analisa != nullptr, page != 0);
    if (analisa) {
        QCOMPARE(analisa->size(), QSize(75, 25));
        QCOMPARE(analisa->text(), u"Analisar"_s);
    }

    const std::array<std::pair<QString, QString>, 2> memos{
        {{u"MemoComando_"_s + n, u"Comando"_s}, {u"MemoResposta_"_s + n, u"Resposta"_s}}};
    for (const auto &[name, accessible] : memos) {
        // The two memos are of different classes, so they are looked up through
        // QAbstractScrollArea, the base they share, and told apart by casts afterwards.
        auto *memo = p->findChild<QAbstractScrollArea *>(name);
        QVERIFY2(memo, qPrintable(name));
        // The command memo a plain-text memo, the response memo an answer view: both read-only.
        if (auto *plain = qobject_cast<QPlainTextEdit *>(memo))
            QVERIFY(plain->isReadOnly());
        else
            QVERIFY(qobject_cast<kovrex::ui::AnswerView *>(memo) && name.startsWith(u"MemoResposta_"_s));
        QCOMPARE(memo->accessibleName(), accessible);
        // Bars that are always shown keep the text area the same size whatever the length of the
        // text.
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->font().pixelSize(), 13);
        // QFontInfo describes the font that is really used. The memo's font() is merely the
        // request and could look right while a proportional font is on screen.
        QVERIFY(QFontInfo(memo->font()).fixedPitch());
    }
    auto *view = p->findChild<QTextBrowser *>(d.helpView);
    QVERIFY(view);
    QVERIFY(view->isReadOnly());
    QVERIFY(!view->accessibleName().isEmpty());
    // No help file in this program folder: no page has its help.
    QVERIFY(!p->hasHelp());
}

void TstUiLayout::inputs_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    for (const PageDescription &d : PageCatalogue::pages()) {
        // The object name serves as the row name as well, so a failure points straight to the
        // control.
        for (const kovrex::InputDescription &input : d.inputs)
            QTest::newRow(qPrintable(input.objectName)) << d.index << input.objectName;
    }
}

void TstUiLayout::inputs()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    const PageDescription &d = *PageCatalogue::page(page);
    const auto it = std::find_if(d.inputs.begin(), d.inputs.end(),
                                 [&](const kovrex::InputDescription &i) { return i.objectName == name; });
    // A failed QVERIFY returns from the function, so the iterator is dereferenced below just when
    // it points to an entry.
    QVERIFY(it != d.inputs.end());
    CommandPage *p = m_window->commandPage(page);
    QWidget *control = p->findChild<QWidget *>(name);
    QVERIFY(control);
    QVERIFY(p->findChild<QWidget *>(d.panelName)->isAncestorOf(control));
    QCOMPARE(control->isEnabled(), it->enabled);
    // isVisibleTo() asks whether the control would show if its page did. isVisible() would be
    // false for controls on pages that are not in front in the stack.
    QCOMPARE(control->isVisibleTo(p), it->visible);

    // A labelled input is its label's buddy, and a screen reader knows it by the label's text.
    const QList<QLabel *> labels = p->findChildren<QLabel *>();
    // The buddy is stored in the label, not in the control, so the label is found by going through
    // those of the page.
    const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->buddy() == control; });
    // Check boxes and radio groups carry their own captions and a note is text itself. For these
    // kinds the comparison below requires that no label has them as its buddy.
    const bool labelled =
        it->kind != InputKind::CheckBox && it->kind != InputKind::RadioGroup && it->kind != InputKind::Note;
    QCOMPARE(label != labels.end(), labelled);
    if (labelled) {
        QCOMPARE((*label)->text(), it->label);
        QVERIFY(!control->accessibleName().isEmpty());
    }

    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // The list works both ways: the edits named here must hide what is typed, and an edit not
        // named here must show it. "EdtCodAtiv" is a prefix, so it covers EdtCodAtiv_8 as well as
        // EdtCodAtiv3.
        const bool accessCode = name.startsWith(u"EdtCodAtiv"_s) || name == u"LblEdtCodRede"_s ||
                                name == u"EdtCodAtual"_s || name.startsWith(u"EdtNovoCodigo"_s) ||
                                name == u"Edtproxy_senha"_s;
        QCOMPARE(edit->echoMode() == QLineEdit::Password, accessCode);
        // An empty CnpjEdit still displays its mask, so whether it is empty is judged by digits()
        // and not by text().
        if (auto *cnpj = qobject_cast<kovrex::ui::CnpjEdit *>(edit))
            QVERIFY(cnpj->digits().isEmpty());
        else
            QVERIFY(edit->text().isEmpty());
        // The common limit, replaced below for the exceptions. EdtCodAtiv3 expects 32767, which is
        // what QLineEdit has by default. A CnpjEdit expects 18: 14 digits and the 4 separators of
        // "12.345.678/0001-95".
        int limit = 32;
        if (name == u"EdtCodAtiv3"_s)
            limit = 32767;
        else if (qobject_cast<kovrex::ui::CnpjEdit *>(edit))
            limit = 18;
        else if (name.startsWith(u"Edtlan"_s) || name == u"Edtproxy_ip"_s)
            limit = 15;
        else if (name == u"Edtproxy_porta"_s)
            limit = 5;
        else if (name == u"Edtproxy_user"_s || name == u"Edtproxy_senha"_s)
            limit = 64;
        QCOMPARE(edit->maxLength(), limit);
    }
}

void TstUiLayout::signatureReadWhole()
{
    // The signature's memo takes the panel's width and several lines, with both scroll bars; a
    // 344-character signature stays one line, on screen as in the text.
    m_window->enterPage(3);
    auto *memo = child<QPlainTextEdit>(u"MemoSign"_s);
    // Eight runs of 43 characters make 344. Each run uses a different letter, so a lost, repeated
    // or swapped piece would show in the comparison.
    const QString signature = QString(43, u'A') + QString(43, u'b') + QString(43, u'C') + QString(43, u'd') +
                              QString(43, u'E') + QString(43, u'f') + QString(43, u'G') + QString(43, u'h');
    QCOMPARE(signature.size(), 344);
    memo->setPlainText(signature);
    // Lets pending layout and resize events run before the sizes are measured.
    QApplication::processEvents();
    auto *panel = child<QWidget>(u"PanelComando_3"_s);
    // The allowance of 24 pixels is for the margins around the memo.
    QVERIFY2(memo->width() >= panel->width() - 24, qPrintable(u"%1 of %2"_s.arg(memo->width()).arg(panel->width())));
    QVERIFY(memo->height() >= 5 * memo->fontMetrics().lineSpacing());
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    // blockCount() counts lines of the text, not lines on screen. Together with NoWrap, a count of
    // one means that the signature is a single line in both senses.
    QCOMPARE(memo->document()->blockCount(), 1);
    QCOMPARE(memo->toPlainText(), signature);
    memo->clear();
}

void TstUiLayout::namedForScreenReaders()
{
    // Asks through the accessibility interface, as a screen reader does, instead of reading the
    // widget's property. An object without an interface yields an empty name, which fails the
    // comparison.
    const auto nameOf = [](QObject *object) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
        return iface ? iface->text(QAccessible::Name) : QString();
    };
    QCOMPARE(nameOf(child<QStatusBar>(u"StatusBar"_s)), u"Barra de status"_s);
    const QStringList panels{u"Programa"_s, u"Versão do programa"_s, u"Versão da biblioteca do SAT"_s};
    for (int i = 0; i < 3; ++i) {
        auto *panel = child<QLabel>(u"StatusPanel%1"_s.arg(i));
        // The panel's name must stay its visible text, so that the version itself is read out.
        // What the panel stands for is therefore in the description.
        QCOMPARE(panel->accessibleDescription(), panels[i]);
        QCOMPARE(nameOf(panel), panel->text());
    }
    // Every input panel is named after its function.
    for (const PageDescription &d : PageCatalogue::pages()) {
        // A description without a panel name has no panel to look up.
        if (d.panelName.isEmpty())
            continue;
        auto *panel = child<QWidget>(d.panelName);
        QVERIFY2(panel, qPrintable(d.panelName));
        QCOMPARE(nameOf(panel), u"Campos de "_s + d.function);
    }
    // The text fields inside the editable boxes have the boxes' names.
    const std::array<std::pair<QString, QString>, 3> boxes{
        {{u"CbotipoLan"_s, u"Interface"_s}, {u"CbotipoInter"_s, u"Tipo de Rede"_s}, {u"cboProxy"_s, u"Proxy"_s}}};
    for (const auto &[box, name] : boxes) {
        auto *combo = child<QComboBox>(box);
        // The inner edit of an editable box is a widget of its own and does not take over the
        // box's name by itself. It exists only while the box is editable, so it is checked before
        // use.
        QVERIFY(combo->lineEdit());
        QCOMPARE(nameOf(combo->lineEdit()), name);
    }
    // SetDriver's edit is not taken for the command memo; its hidden "Descrição" cannot be
    // activated.
    QCOMPARE(nameOf(child<QLineEdit>(u"EdtSetDriverComando"_s)), u"Comando do SetDriver"_s);
    QCOMPARE(nameOf(child<QWidget>(u"MemoComando_15"_s)), u"Comando"_s);
    // The "Descrição" views are documents, read through the text interface.
    QAccessibleInterface *help = QAccessible::queryAccessibleInterface(child<QTextBrowser>(u"REAtivarSAT"_s));
    QVERIFY(help);
    QCOMPARE(help->role(), QAccessible::Document);
    QCOMPARE(help->text(QAccessible::Name), u"Descrição"_s);
    QVERIFY(help->state().readOnly);
    QVERIFY(help->textInterface());
    child<QTextBrowser>(u"REAtivarSAT"_s)->setPlainText(u"Ativa o SAT."_s);
    // "Ativa o SAT." has 12 characters. The end offset of text(0, 5) is exclusive, so it returns
    // the first five, "Ativa". The interface was obtained before the text was set and must report
    // the new content.
    QCOMPARE(help->textInterface()->characterCount(), 12);
    QCOMPARE(help->textInterface()->text(0, 5), u"Ativa"_s);
    child<QTextBrowser>(u"REAtivarSAT"_s)->clear();
    m_window->enterPage(15);
    auto *tabs = m_window->commandPage(15)->subPages();
    QVERIFY(!tabs->isTabVisible(CommandPage::kDescricao));
    // Hidden and disabled are checked separately, because a tab can be hidden and still count as
    // enabled.
    QVERIFY(!tabs->isTabEnabled(CommandPage::kDescricao));
}

void TstUiLayout::furtherButtons()
{
    // subPage is the number at the end of the enclosing sub-page's name: 0 for "Comando" and 1 for
    // "Resposta". enabled is the state before a file was chosen or an answer came.
    struct Expected
    {
        const char16_t *name;
        const char16_t *caption;
        bool enabled;
        int subPage;
    };
    const Expected expected[] = {
        {u"BtnEscolhe_4", u"...", true, 0},
        {u"BtnBrowser", u"Abrir no Browser", false, 0},
        {u"BtnValidar", u"Validar xml", false, 0},
        {u"BtnNaveg_4", u"Abrir no Browser", false, 1},
        {u"BtnEscolhe_8", u"...", true, 0},
        {u"BtnBrowser_8", u"Abrir no Browser", false, 0},
        {u"BtnValida_8", u"Validar xml", false, 0},
        {u"BtnNaveg_8", u"Abrir no Browser", false, 1},
        {u"BtnGeraXmlCanc_8", u"Gerar XML para Cancelamento", false, 1},
        {u"BtnEscolhe_9", u"...", true, 0},
        {u"BtnBrowser_9", u"Abrir no Browser", false, 0},
        {u"BtnValida_9", u"Validar xml", false, 0},
        {u"BtnGeraCanc_9", u"Gerar CFeCanc.", false, 0},
        {u"BtnBrowserCanc_9", u"Abrir CFeCanc. no Browser", false, 0},
        {u"BtnNaveg_9", u"Abrir no Browser", false, 1},
    };
    for (const Expected &e : expected) {
        const QString name = QString::fromUtf16(e.name);
        auto *button = child<QPushButton>(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->text(), QString::fromUtf16(e.caption));
        // The initial state, so this must run before keyboardOrderOfTheDocumentPages(), which
        // enables the buttons of pages 4, 8 and 9 and leaves them so.
        QCOMPARE(button->isEnabled(), e.enabled);
        QWidget *sub = button;
        // Climbs from the button to the nearest ancestor whose name starts with "TS". If there is
        // none, the loop ends with null and the next check fails. For BtnNaveg_8 the name found
        // must end in "_1".
        while (sub && !sub->objectName().startsWith(u"TS"_s))
            sub = sub->parentWidget();
        QVERIFY2(sub, qPrintable(name));
        QVERIFY2(sub->objectName().endsWith(u"_%1"_s.arg(e.subPage)), qPrintable(name));
    }
    // The button strips of "Resposta" are 26 pixels high at 100 %, their buttons whole inside.
    for (int page : {4, 8, 9}) {
        CommandPage *p = m_window->commandPage(page);
        p->subPages()->setCurrentIndex(CommandPage::kResposta);
        auto *strip = child<QWidget>(u"PanelResposta_%1"_s.arg(page));
        // The strip gets its height when its sub-page is laid out, which may happen after the
        // switch, so the comparison is retried.
        QTRY_COMPARE(strip->height(), 26);
        for (QPushButton *button : strip->findChildren<QPushButton *>())
            QVERIFY(strip->rect().contains(button->geometry()));
        // Back to "Comando", the sub-page on which the other tests expect these pages.
        p->subPages()->setCurrentIndex(CommandPage::kComando);
    }

    auto *key = child<QLabel>(u"LblchCanc"_s);
    QVERIFY(key);
    QVERIFY(!key->isVisibleTo(m_window.get()));
    // The colour is worked out from the application's palette, so the expectation is computed in
    // the same way and does not depend on the desktop's theme.
    QCOMPARE(key->palette().color(QPalette::WindowText), kovrex::ui::WindowLook::noteText(QApplication::palette()));
}

void TstUiLayout::headerTexts_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("lines");
    // Blanks are part of the expected texts, at the start as here, doubled inside, and at the end
    // in the row of page 11.
    QTest::newRow("0") << 0 << QStringList{u" Header:   char * ConsultarSAT( int numeroSessao );"_s};
    QTest::newRow("1") << 1
                       << QStringList{u"Header:    char * ConfigurarInterfaceDeRede( int numeroSessao ,"_s,
                                      u" char * codigoDeAtivacao , char * dadosConfiguracao );"_s};
    QTest::newRow("7") << 7
                       << QStringList{
                              u"   Header: char * ExtrairLogs( int numeroSessao , char * codigoDeAtivacao );"_s};
    QTest::newRow("9") << 9
                       << QStringList{u"Header: char * CancelarUltimaVenda( int numeroSessao ,"_s,
                                      u"char * codigoDeAtivacao , char * chave , char * dadosCancelamento );"_s};
    QTest::newRow("11") << 11
                        << QStringList{
                               u" Header:  char * BloquearSAT( int numeroSessao , char * codigoDeAtivacao ); "_s};
    QTest::newRow("15") << 15 << QStringList{u" Header:  char * SetDriver( char * Comando, char * Valor);"_s};
}

void TstUiLayout::headerTexts()
{
    QFETCH(int, page);
    QFETCH(QStringList, lines);
    CommandPage *p = m_window->commandPage(page);
    auto *strip = p->findChild<QWidget *>(u"PanelHeader_%1"_s.arg(page));
    QVERIFY(strip);
    const QList<QLabel *> labels = strip->findChildren<QLabel *>();
    // The counts are compared first, so the loop below never indexes past the labels that were
    // found.
    QCOMPARE(labels.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // findChildren() returns the labels in the order of the strip's children, so a header of
        // two lines needs its first line's label to come first.
        QCOMPARE(labels[i]->text(), lines[i]);
        QCOMPARE(labels[i]->textFormat(), Qt::PlainText);
        QVERIFY(labels[i]->font().bold());
        QCOMPARE(labels[i]->palette().color(QPalette::WindowText),
                 kovrex::ui::WindowLook::headerText(QApplication::palette()));
    }
}

void TstUiLayout::cnpjReadsAsDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("gapAt");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("shown");

    // gapAt is the cursor position for a second round of typing, and -1 means that there is none.
    QTest::newRow("full") << u"12345678000195"_s << -1 << QString() << u"12345678000195"_s << u"12.345.678/0001-95"_s;
    // Missing digits at the end are left out of digits(), while the display keeps a "_" for each
    // of them.
    QTest::newRow("half") << u"1234567"_s << -1 << QString() << u"1234567"_s << u"12.345.67_/____-__"_s;
    QTest::newRow("nothing") << QString() << -1 << QString() << QString() << u"__.___.___/____-__"_s;
    // The mask refuses the letters without using up a place, so the "3" and "4" follow directly on
    // the "2".
    QTest::newRow("letters refused") << u"12ab34"_s << -1 << QString() << u"1234"_s << u"12.34_.___/____-__"_s;
    // Position 7 is the first place of the third group, after "12.", three places and a dot.
    // digits() keeps the three empty places as blanks, "12   45", so the later digits do not move
    // forward. The empty places after "45" are dropped.
    QTest::newRow("inner gap") << u"12"_s << 7 << u"45"_s << u"12   45"_s << u"12.___.45_/____-__"_s;
}

void TstUiLayout::cnpjReadsAsDigits()
{
    QFETCH(QString, typed);
    QFETCH(int, gapAt);
    QFETCH(QString, second);
    QFETCH(QString, digits);
    QFETCH(QString, shown);

    m_window->enterPage(2);
    auto *edit = child<kovrex::ui::CnpjEdit>(u"EdtCNPJContrib"_s);
    QVERIFY(edit);
    edit->clear();
    // The rows use the same edit, and clearing it leaves the mask in place, so the cursor is set
    // to the first digit's place explicitly.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, typed);
    if (gapAt >= 0) {
        edit->setCursorPosition(gapAt);
        QTest::keyClicks(edit, second);
    }
    QCOMPARE(edit->displayText(), shown);
    QCOMPARE(edit->digits(), digits);
    // What a command gets from the page is the same string of digits, without the mask's
    // separators.
    QCOMPARE(m_window->readInputs(2).text(u"EdtCNPJContrib"_s), digits);
}

void TstUiLayout::keyboardOrderOfTheNetworkPage()
{
    m_window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the walk
    // with Tab needs the activation to have taken effect.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->enterPage(1);
    child<QWidget>(u"CbotipoLan"_s)->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        QWidget *focus = QApplication::focusWidget();
        // The focus may be on an inner widget without a name. The nearest named ancestor is
        // recorded in its place.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        order.append(focus ? focus->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // CbotipoInter is skipped by Tab; the address and proxy edits start disabled, and so does
    // "Executar" until the first "Mostrar".
    QCOMPARE(order, (QStringList{u"CbotipoLan"_s, u"cboProxy"_s, u"LblEdtCodRede"_s, u"BtnMostra_1"_s,
                                 u"BtnAnalisa_1"_s, u"MemoComando_1"_s}));
}

void TstUiLayout::keyboardOrderOfTheDocumentPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    // An order starts at the activation code and ends at the command memo. Tab must pass the
    // file's edit, its "..." button and the buttons that work on the file before it reaches the
    // row with "Mostrar".
    QTest::newRow("TesteFimAFim") << 4 << QStringList{u"EdtCodAtiv_4"_s, u"EdtCFeTeste"_s,  u"BtnEscolhe_4"_s,
                                                      u"BtnBrowser"_s,   u"BtnValidar"_s,   u"BtnMostra_4"_s,
                                                      u"BtnAnalisa_4"_s, u"BtnExecuta_4"_s, u"MemoComando_4"_s};
    QTest::newRow("EnviarDadosVenda") << 8 << QStringList{u"EdtCodAtiv_8"_s, u"EdtCFe"_s,       u"BtnEscolhe_8"_s,
                                                          u"BtnBrowser_8"_s, u"BtnValida_8"_s,  u"BtnMostra_8"_s,
                                                          u"BtnAnalisa_8"_s, u"BtnExecuta_8"_s, u"MemoComando_8"_s};
    // Page 9 has a check box ahead of the file's edit and two more buttons for the generated
    // document, so its walk has 12 stops against 9 on pages 4 and 8.
    QTest::newRow("CancelarUltimaVenda") << 9
                                         << QStringList{u"EdtCodAtiv_9"_s,  u"CheckCFe"_s,         u"EdtXml_9"_s,
                                                        u"BtnEscolhe_9"_s,  u"BtnBrowser_9"_s,     u"BtnValida_9"_s,
                                                        u"BtnGeraCanc_9"_s, u"BtnBrowserCanc_9"_s, u"BtnMostra_9"_s,
                                                        u"BtnAnalisa_9"_s,  u"BtnExecuta_9"_s,     u"MemoComando_9"_s};
}

void TstUiLayout::keyboardOrderOfTheDocumentPages()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The page has to be in front, since Tab passes over hidden and disabled controls. That is
    // also why the buttons are enabled first.
    m_window->enterPage(page);
    // Every button of the page enabled, as after a file was chosen, a generation and a "Mostrar".
    for (QPushButton *button : m_window->commandPage(page)->buttons())
        button->setEnabled(true);
    child<QWidget>(order.first())->setFocus(Qt::TabFocusReason);
    QStringList tabbed;
    // The focus is recorded before Tab is pressed, so the first entry is the control that was
    // focused above, and the last Tab goes beyond the list.
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        tabbed.append(focus ? focus->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(tabbed, order);
}

void TstUiLayout::typedComboTextSelectsNoItem()
{
    auto *combo = child<QComboBox>(u"cboProxy"_s);
    QVERIFY(combo->isEditable());
    QCOMPARE(CommandPage::itemIndex(combo), 0);
    combo->setCurrentIndex(2);
    QCOMPARE(CommandPage::itemIndex(combo), 2);
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), u"OUTRO"_s);
    QCOMPARE(combo->currentText(), u"OUTRO"_s);
    // Typing alone does not move an editable box's current index, which would still say 2 here.
    // itemIndex() goes by the text and returns -1 when no item matches it.
    QCOMPARE(CommandPage::itemIndex(combo), -1);
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), u"NENHUM"_s);
    // Typed text that equals an item counts as that item, although it was not picked from the
    // list.
    QCOMPARE(CommandPage::itemIndex(combo), 0);
    // Leaves the shared box on its first item, as it was found.
    combo->setCurrentIndex(0);
}

void TstUiLayout::startUpEndingEarlyLeavesPage16()
{
    // An empty program folder: the library's version record cannot be read.
    QTemporaryDir empty;
    // A list of its own, so the expected error does not mix with what the shared window reported.
    RecordingDialogs dialogs;
    TFKovrex early(kovrex::test::windowOptions(QDir(m_dir.path()).filePath(u"libsat.so"_s), empty.path(), dialogs));
    // Start-up runs inside the constructor here, so its results can be checked without showing the
    // window. Exactly one error means that it stopped at the first failure and did not go on to
    // report others.
    QCOMPARE(dialogs.errors.size(), 1);
    // Just the beginning is compared, because the code and the text after it come from the system.
    QVERIFY2(dialogs.errors[0].startsWith(u"Erro do sistema. Código: "_s), qPrintable(dialogs.errors[0]));
    // A complete start-up moves on to index 14. Staying on 16 shows that the end was not reached.
    QCOMPARE(early.findChild<QStackedWidget *>(u"PageControl"_s)->currentIndex(), 16);
    QCOMPARE(early.findChild<QLabel *>(u"StatusPanel1"_s)->text(), u"Versão:"_s);
    QCOMPARE(early.findChild<QLabel *>(u"StatusPanel2"_s)->text(), u"Versão da DLL:"_s);
    // Filling this list is part of start-up as well, so it is still empty.
    QCOMPARE(early.findChild<QComboBox *>(u"cboUF"_s)->count(), 0);
    QCOMPARE(early.findChild<QTabWidget *>(u"PCConsSessaoFiscal"_s)->currentIndex(), CommandPage::kComando);
}

void TstUiLayout::normalStartUpShowsThePicture()
{
    RecordingDialogs dialogs;
    TFKovrex fresh(kovrex::test::windowOptions(QDir(m_dir.path()).filePath(u"libsat.so"_s), m_dir.path(), dialogs));
    QVERIFY(dialogs.messages.isEmpty() && dialogs.errors.isEmpty());
    // Checked straight after construction, without show(): with pages that are not deferred, the
    // constructor completes the whole start-up.
    QCOMPARE(fresh.findChild<QStackedWidget *>(u"PageControl"_s)->currentIndex(), 14);
    auto *image = fresh.findChild<QLabel *>(u"Image1"_s);
    QVERIFY(image);
    QCOMPARE(image->pixmap().size(), QSize(414, 375));
    QCOMPARE(image->alignment(), Qt::AlignCenter);
    QCOMPARE(fresh.findChild<QComboBox *>(u"cboUF"_s)->currentText(), u"SP"_s);
    QCOMPARE(fresh.findChild<QComboBox *>(u"cboUF"_s)->count(), 27);
}

void TstUiLayout::keyLineKeepsTheButtonsInPlace()
{
    // The cancellation key appears after "Gerar CFeCanc.": its room is kept while it is hidden,
    // so the buttons below do not move under the mouse; its caption comes and goes with it.
    QTest::mouseClick(child<QPushButton>(u"BtnCancelarUltVenda"_s), Qt::LeftButton);
    m_window->commandPage(9)->subPages()->setCurrentIndex(CommandPage::kComando);
    // Settles the layout, so the positions noted below are final ones.
    QCoreApplication::processEvents();
    auto *key = child<QLabel>(u"LblchCanc"_s);
    auto *caption = child<QLabel>(u"LblLblchCanc"_s);
    QVERIFY(key && caption);
    QVERIFY(!caption->isVisibleTo(m_window.get()));
    const QStringList below{u"BtnValida_9"_s, u"BtnGeraCanc_9"_s, u"BtnMostra_9"_s, u"BtnExecuta_9"_s};
    QList<QPoint> before;
    for (const QString &name : below)
        before << child<QWidget>(name)->mapTo(m_window.get(), QPoint());
    // The label is filled and shown directly, which tests the layout without generating a
    // document. The caption is not touched here and must follow the label by itself.
    key->setText(u"CFe35240531415926000171590000000010000012345678"_s);
    key->show();
    QCoreApplication::processEvents();
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), u"Chave de acesso:"_s);
    // Positions are taken relative to the window, so a shift in an enclosing panel would be
    // noticed too.
    for (qsizetype i = 0; i < below.size(); ++i)
        QCOMPARE(child<QWidget>(below[i])->mapTo(m_window.get(), QPoint()), before[i]);
    key->hide();
    QCoreApplication::processEvents();
    QVERIFY(!caption->isVisible());
}

void TstUiLayout::startUpAfterTheFirstPaint()
{
    // As the program starts: the window first, then, right after its first paint, the same
    // start-up (versions, library, UF list), the start picture and the pages.
    RecordingDialogs dialogs;
    TFKovrex::Options options =
        kovrex::test::windowOptions(QDir(m_dir.path()).filePath(u"libsat.so"_s), m_dir.path(), dialogs);
    options.deferPages = true;
    TFKovrex window(options);
    // commandPage() returns null until the pages are built, which makes it a test for whether that
    // has happened.
    QVERIFY(!window.commandPage(8));
    QCOMPARE(window.findChild<QLabel *>(u"StatusPanel2"_s)->text(), u"Versão da DLL:"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The remaining start-up runs from the event loop after the first paint and may not be over
    // when the window is exposed, so the check is retried. The checks below rely on it having
    // finished.
    QTRY_VERIFY(window.commandPage(8));
    QCOMPARE(window.findChild<QLabel *>(u"StatusPanel2"_s)->text(), u"Versão da DLL: 3.0.0.9"_s);
    QCOMPARE(window.findChild<QStackedWidget *>(u"PageControl"_s)->currentIndex(), 14);
    QVERIFY(!window.findChild<QLabel *>(u"Image1"_s)->pixmap().isNull());
    QVERIFY(window.findChild<QComboBox *>(u"cboUF"_s)->count() == 27);
    QVERIFY(dialogs.messages.isEmpty() && dialogs.errors.isEmpty());
}

void TstUiLayout::commandMemoSearched()
{
    // The command of a sale of 500 items, found in and copied as it is.
    QTest::mouseClick(child<QPushButton>(u"BtnEnviarDadosVenda"_s), Qt::LeftButton);
    CommandPage *page = m_window->commandPage(8);
    page->subPages()->setCurrentIndex(CommandPage::kComando);
    auto *memo = qobject_cast<kovrex::ui::CommandMemo *>(page->memoComando());
    QVERIFY(memo);
    QString text = u"EnviarDadosVenda(123456,********,<CFe><infCFe>"_s;
    // arg() replaces both "%1" of a line with the item's number. Each line contains "<det" once,
    // since its closing tag begins with "</", so a search for it has exactly 500 hits.
    for (int i = 1; i <= 500; ++i)
        text += u"\n<det nItem=\"%1\"><prod><xProd>Pão %1</xProd></prod></det>"_s.arg(i);
    text += u"\n</infCFe></CFe>)"_s;
    memo->setPlainText(text);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    memo->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    kovrex::ui::AnswerFindBar *bar = memo->findBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->edit());
    QTest::keyClicks(bar->edit(), u"<det"_s);
    // The search runs while typing and stands on the first hit before Enter is pressed.
    QCOMPARE(bar->countText(), u"1 de 500"_s);
    QTest::keyClick(bar->edit(), Qt::Key_Return);
    QCOMPARE(bar->countText(), u"2 de 500"_s);
    // The counter alone would not show that the memo followed, so the line under the memo's cursor
    // is checked as well: it must be that of item 2.
    QCOMPARE(memo->textCursor().block().text(), u"<det nItem=\"2\"><prod><xProd>Pão 2</xProd></prod></det>"_s);
    QTest::keyClick(bar->edit(), Qt::Key_Escape);
    QVERIFY(bar->isHidden());
    // Closing the bar gives the keyboard back to the memo, which the copying below depends on.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(memo));
    // The caret is the keyboard's: Ctrl+A, Ctrl+C copies the text as it stands.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    // The comparison covers the whole text with its line breaks, so the search must not have
    // altered it.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

void TstUiLayout::paletteChangedWhileRunning()
{
    // The desktop turns dark while the window is open: the colours the window fixes follow, each
    // pair still readable.
    auto *panel = child<QWidget>(u"PanelComando_8"_s);
    auto *header = child<QLabel>(u"LblHeader_8_1"_s);
    // Kept for the comparisons and for putting the application back at the end.
    const QPalette light = QApplication::palette();
    QCOMPARE(panel->palette().color(QPalette::Window), kovrex::ui::WindowLook::labelBackground(light));
    // Starts as a copy and changes four roles, so the other roles still hold the light values.
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    QApplication::setPalette(dark);
    // Lets the palette change reach the widgets, which then set their own colours again.
    QCoreApplication::processEvents();
    QCOMPARE(panel->palette().color(QPalette::Window), kovrex::ui::WindowLook::labelBackground(dark));
    // The check above would also pass if labelBackground() ignored its argument. This one makes
    // sure that the colour really changed.
    QVERIFY(panel->palette().color(QPalette::Window) != kovrex::ui::WindowLook::labelBackground(light));
    QVERIFY(kovrex::ui::WindowLook::contrast(header->palette().color(QPalette::WindowText),
                                             child<QWidget>(u"PanelHeader_8"_s)->palette().color(QPalette::Window)) >=
            kovrex::ui::WindowLook::kMinimumContrast);
    // The palette belongs to the application and would affect the windows that the following tests
    // build. Going back also shows that the colours follow in this direction.
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    QCOMPARE(panel->palette().color(QPalette::Window), kovrex::ui::WindowLook::labelBackground(light));
}

QTEST_MAIN(TstUiLayout)
#include "tst_ui_layout.moc"
