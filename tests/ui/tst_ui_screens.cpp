// The window on other screens, fonts and palettes, against the emulator and the help texts of the
// program folder. One case per run, chosen by KOVREX_SCREEN_CASE before the application starts:
//   dpi150  a 1366x768 screen with text at 150 % (QT_FONT_DPI=144)
//   small   a 1024x600 screen
//   font13  a 1366x768 screen and a 13 pt desktop font
//   dark    a 1366x768 screen, the Fusion style with a dark palette
//   light   a 1366x768 screen, the Fusion style with its own light palette
// In each: the window's frame stays on the screen's available area; no caption, label or panel
// is cut; every label and memo line keeps a contrast of 4.5:1 against what is behind it; and a
// screenshot of the sale page (its "Comando" and its "Descrição") is saved.

#include "UiTestSupport.h"

#include "ui/AnswerView.h"
#include "ui/CommandPage.h"
#include "ui/PathEdit.h"
#include "ui/WindowLook.h"
#include "ui/WindowOutput.h"

#include "base/PageCatalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

using namespace Qt::StringLiterals;
using kovrex::PageCatalogue;
using kovrex::test::RecordingDialogs;
using kovrex::ui::CommandPage;
using kovrex::ui::TFKovrex;
using kovrex::ui::WindowLook;

namespace {

// Asked in main, before the application exists, and again for the screenshots' file names. A name
// that prepareCase and applyCase do not know gets the 1366x768 screen and no other change.
QString screenCase()
{
    return qEnvironmentVariable("KOVREX_SCREEN_CASE", u"dpi150"_s);
}

// What stands behind a widget: the first of it and its parents that fills its background.
QColor backgroundOf(const QWidget *widget)
{
    // A widget that does not fill its background lets its parent show through, so the walk goes
    // outwards; a top-level window ends it in any case.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        // The colour group follows the widget that fills, not the one asked about: a disabled
        // label on an enabled page is judged against the page's Active colour.
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled, w->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

QColor textOf(const QWidget *widget)
{
    return widget->palette().color(widget->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   widget->foregroundRole());
}

} // namespace

// The cases share one window, built in initTestCase. Qt Test runs the slots in the order of their
// declaration, so each must leave the window fit for the next. A skip or failure in initTestCase
// keeps the cases from running, which is why they use m_window without a null test.
class TstUiScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void frameFitsTheScreen();
    void maximisedShowsTheStatusBarAndSair();
    void nothingIsCut();
    void everyTextHasContrast();
    void screenshot();
    void sizeAndPlaceRemembered();

private:
    // Every command page entered and each of its sub-pages laid out once.
    void visitEveryPage();
    void saveShot(const QString &file);

    // Declared before m_window and so destroyed after it, as is m_folder: the window is built with
    // both and may use them until its end.
    RecordingDialogs m_dialogs;
    QTemporaryDir m_folder;
    std::unique_ptr<TFKovrex> m_window;
};

void TstUiScreens::initTestCase()
{
    const QString programDir = qEnvironmentVariable("KOVREX_PROGRAM_DIR");
    if (programDir.isEmpty() || !QFile::exists(QDir(programDir).filePath(u"libsat.so"_s)))
        QSKIP("the program folder with libsat.so is not built (KOVREX_PROGRAM_DIR)");
    QVERIFY(m_folder.isValid());
    // The program folder copied, so the files the window writes stay in the test's own folder.
    for (const QString &entry : QDir(programDir).entryList(QDir::Files))
        QVERIFY(QFile::copy(QDir(programDir).filePath(entry), QDir(m_folder.path()).filePath(entry)));
    // entryList with QDir::Files does not go into subfolders, so these three are copied by name.
    // One that is missing is passed over; the cases look for themselves: everyTextHasContrast
    // tests for exemplos/venda.xml, and screenshot fails without the help texts.
    for (const QString &sub : {u"HELP"_s, u"Schemas"_s, u"exemplos"_s}) {
        const QDir from(QDir(programDir).filePath(sub));
        if (!from.exists())
            continue;
        QVERIFY(QDir(m_folder.path()).mkpath(sub));
        for (const QString &entry : from.entryList(QDir::Files))
            QVERIFY(QFile::copy(from.filePath(entry), QDir(m_folder.path()).filePath(sub + u'/' + entry)));
    }
    m_window = std::make_unique<TFKovrex>(
        kovrex::test::windowOptions(QDir(m_folder.path()).filePath(u"kovrex"_s), m_folder.path(), m_dialogs));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY2(m_dialogs.messages.isEmpty() && m_dialogs.errors.isEmpty(),
             qPrintable(kovrex::test::shownTexts(m_dialogs)));
}

void TstUiScreens::cleanupTestCase()
{
    m_window.reset();
}

void TstUiScreens::frameFitsTheScreen()
{
    // frameGeometry counts the title bar and borders, which geometry leaves out; prepareCase turns
    // windowFrameMargins on so that the offscreen platform has them. Edges that coincide count as
    // contained, so a frame exactly as large as the screen passes.
    const QRect available = m_window->screen()->availableGeometry();
    QVERIFY2(available.contains(m_window->frameGeometry()),
             qPrintable(u"frame %1,%2 %3x%4 on %5x%6"_s.arg(m_window->frameGeometry().x())
                            .arg(m_window->frameGeometry().y())
                            .arg(m_window->frameGeometry().width())
                            .arg(m_window->frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
    // The window can be made as small as the screen, whatever the content needs.
    const QSize minimum = m_window->minimumSizeHint().expandedTo(m_window->minimumSize());
    // expandedTo takes the larger value in each direction: a hint of 500x300 and a set minimum of
    // 640x200 give 640x300, which is what has to fit.
    QVERIFY(minimum.width() <= available.width() && minimum.height() <= available.height());
}

void TstUiScreens::maximisedShowsTheStatusBarAndSair()
{
    m_window->showMaximized();
    QTest::qWait(50);
    QVERIFY(m_window->screen()->availableGeometry().contains(m_window->frameGeometry()));
    QStatusBar *bar = m_window->statusBar();
    QVERIFY(bar->isVisible());
    QVERIFY(m_window->rect().contains(QRect(bar->mapTo(m_window.get(), QPoint()), bar->size())));
    // "Sair" within reach: in view, or brought into view by the window's scroll bars.
    auto *area = m_window->findChild<QScrollArea *>(u"AreaRolagem"_s);
    QVERIFY(area);
    auto *sair = m_window->findChild<QPushButton *>(u"BtnSair"_s);
    area->ensureWidgetVisible(sair);
    QTest::qWait(20);
    // In viewport coordinates a button out of view has a negative position or reaches past the
    // edge. With a viewport 600 px high, a button 25 px high at y 590 ends at 614 and fails.
    const QRect inViewport(sair->mapTo(area->viewport(), QPoint()), sair->size());
    QVERIFY(area->viewport()->rect().contains(inViewport));
    // The later cases measure and photograph the normal size.
    m_window->showNormal();
    QTest::qWait(50);
}

// Enters the pages through their left buttons, then opens each sub-page in turn. Hidden tabs are
// laid out and styled when first shown, so sizes and palettes read before this walk could be
// stale.
void TstUiScreens::visitEveryPage()
{
    for (const kovrex::PageDescription &d : PageCatalogue::pages()) {
        QTest::mouseClick(m_window->findChild<QPushButton *>(d.leftButton), Qt::LeftButton);
        CommandPage *page = m_window->commandPage(d.index);
        for (int tab = 0; tab < page->subPages()->count(); ++tab) {
            page->subPages()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
        }
        page->subPages()->setCurrentIndex(CommandPage::kComando);
        QCoreApplication::processEvents();
    }
}

void TstUiScreens::nothingIsCut()
{
    visitEveryPage();
    QStringList cut;
    for (const kovrex::PageDescription &d : PageCatalogue::pages()) {
        CommandPage *page = m_window->commandPage(d.index);
        for (int tab = 0; tab < 2; ++tab) {
            page->subPages()->setCurrentIndex(tab);
            QTest::mouseClick(m_window->findChild<QPushButton *>(d.leftButton), Qt::LeftButton);
            // Entering the page may itself choose a sub-page, so the index is set again after the
            // click; otherwise both rounds could measure the same one.
            page->subPages()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (QPushButton *button : page->findChildren<QPushButton *>()) {
                if (!button->isVisible())
                    continue;
                // Six pixels beyond the text: a caption 80 px wide needs 86, so a button of 84 px
                // is listed although the bare text would fit.
                const int need = button->fontMetrics().horizontalAdvance(button->text()) + 6;
                if (need > button->width() || button->fontMetrics().height() > button->height())
                    cut << u"%1 (%2 of %3 px)"_s.arg(button->objectName()).arg(need).arg(button->width());
            }
            for (QLabel *label : page->findChildren<QLabel *>()) {
                // A label that shows a picture is left out; cacheKey is 0 for a null pixmap, that
                // is, for a label without one.
                if (!label->isVisible() || label->text().isEmpty() || label->pixmap().cacheKey() != 0)
                    continue;
                // Wrapped text grows downwards, so it is judged by the height it needs at the
                // present width: three lines of 16 px need 48 and are cut in a label of 32. Text
                // on one line is judged by its width inside the label's margins.
                const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                    : label->fontMetrics().horizontalAdvance(label->text()) <=
                                                          label->contentsRect().width();
                if (!fits)
                    cut << label->objectName() + u" \""_s + label->text() + u'"';
            }
        }
        page->subPages()->setCurrentIndex(CommandPage::kComando);
    }
    for (QPushButton *button : m_window->findChild<QWidget *>(u"PanelBtns"_s)->findChildren<QPushButton *>()) {
        if (button->fontMetrics().horizontalAdvance(button->text()) + 6 > button->width())
            cut << button->objectName();
    }
    for (QLabel *panel : m_window->statusBar()->findChildren<QLabel *>()) {
        if (panel->isVisible() && panel->fontMetrics().horizontalAdvance(panel->text()) > panel->contentsRect().width())
            cut << panel->objectName();
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", "_s)));
}

// Measures colours, not pixels: they come from palettes and text formats. The clicks come first
// because the coloured memo lines must exist before the documents are walked.
void TstUiScreens::everyTextHasContrast()
{
    // Lines of every colour in the command memos: failed rules (red) on page 2, a passed check
    // (green) on page 8, plain text elsewhere.
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnAtivarSAT"_s), Qt::LeftButton);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnAnalisa_2"_s), Qt::LeftButton);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnEnviarDadosVenda"_s), Qt::LeftButton);
    const QString sale = QDir(m_folder.path()).filePath(u"exemplos/venda.xml"_s);
    if (QFile::exists(sale)) {
        m_window->findChild<kovrex::ui::PathEdit *>(u"EdtCFe"_s)->setPickedPath(sale);
        QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnValida_8"_s), Qt::LeftButton);
    }
    visitEveryPage();

    QStringList poor;
    // A ratio below the minimum is listed; one exactly at it passes. The figure is rounded for
    // print, so 4.497 appears as 4.50:1 and is still too low.
    auto check = [&](const QString &what, const QColor &text, const QColor &background) {
        const double ratio = WindowLook::contrast(text, background);
        if (ratio < WindowLook::kMinimumContrast)
            poor << u"%1: %2 on %3 (%4:1)"_s.arg(what, text.name(), background.name()).arg(ratio, 0, 'f', 2);
    };
    for (const kovrex::PageDescription &d : PageCatalogue::pages()) {
        CommandPage *page = m_window->commandPage(d.index);
        const QList<QWidget *> widgets = page->findChildren<QWidget *>();
        // No visibility test, unlike nothingIsCut: a colour can be read from a widget on a hidden
        // sub-page, while its size there means little.
        for (QWidget *w : widgets) {
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty())
                check(label->objectName() + u" \""_s + label->text().left(30) + u'"', textOf(label),
                      backgroundOf(label));
            else if (auto *button = qobject_cast<QCheckBox *>(w))
                check(button->objectName(), textOf(button), backgroundOf(button));
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                check(group->objectName(), textOf(group), backgroundOf(group));
        }
        // Every line of the command memo in its colour, on the memo's base.
        const QPlainTextEdit *memo = page->memoComando();
        // A memo paints its text on the Base colour of its palette, not on what lies behind the
        // widget, so backgroundOf does not serve here.
        const QColor base = memo->palette().color(QPalette::Base);
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                // A format without a brush of its own returns a default one, whose colour is
                // black. Plain text in the dark case would then be tested as black on #2A2A2A and
                // fail, though it is drawn in the palette's Text colour.
                const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                          ? format.foreground().color()
                                          : memo->palette().color(QPalette::Text);
                check(memo->objectName() + u" \""_s + it.fragment().text().left(30) + u'"', colour, base);
            }
        }
        const kovrex::ui::AnswerView *answer = page->memoResposta();
        check(answer->objectName(), answer->palette().color(QPalette::Text), answer->palette().color(QPalette::Base));
        // The help text in its own colours, on its paper.
        const QTextBrowser *help = page->helpView();
        const QColor paper = help->palette().color(QPalette::Base);
        for (QTextBlock block = help->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (it.fragment().text().trimmed().isEmpty())
                    continue;
                const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                          ? format.foreground().color()
                                          : help->palette().color(QPalette::Text);
                const QColor behind =
                    format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : paper;
                check(d.helpView + u" \""_s + it.fragment().text().left(30) + u'"', colour, behind);
            }
        }
    }
    // Meant for the labels outside the pages. Only the direct parent is looked at, so a label
    // nested deeper in a page can come up again, which at most lists it twice.
    for (QLabel *label : m_window->findChildren<QLabel *>()) {
        if (!qobject_cast<CommandPage *>(label->parentWidget()) && !label->text().isEmpty() &&
            !label->objectName().startsWith(u"Lbl"_s))
            check(label->objectName(), textOf(label), backgroundOf(label));
    }
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(u"\n"_s)));
}

// KOVREX_SCREENSHOT_DIR comes first, then the default folder, then kovrex-shots in the temporary
// folder. A failed QVERIFY leaves only this helper: the case is marked as failed, but its caller
// goes on with the next shot.
void TstUiScreens::saveShot(const QString &file)
{
    QString outDir = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR");
    if (outDir.isEmpty())
        outDir = qEnvironmentVariable("KOVREX_SCREENSHOT_DEFAULT_DIR", QDir::temp().filePath(u"kovrex-shots"_s));
    QVERIFY(QDir().mkpath(outDir));
    QTest::qWait(50);
    QVERIFY(m_window->grab().save(QDir(outDir).filePath(file), "PNG"));
}

void TstUiScreens::screenshot()
{
    m_window->showNormal();
    m_window->findChild<QScrollArea *>(u"AreaRolagem"_s)->ensureVisible(0, 0);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnEnviarDadosVenda"_s), Qt::LeftButton);
    CommandPage *page = m_window->commandPage(8);
    QVERIFY2(page->hasHelp(), "the help texts are not in the program folder");
    // No sub-page is chosen before this shot: it shows the one that the click left open. The two
    // shots below set theirs.
    saveShot(u"tela-%1-descricao.png"_s.arg(screenCase()));
    page->subPages()->setCurrentIndex(CommandPage::kResposta);
    saveShot(u"tela-%1-resposta.png"_s.arg(screenCase()));
    page->subPages()->setCurrentIndex(CommandPage::kComando);
    saveShot(u"tela-%1.png"_s.arg(screenCase()));
}

// Three windows in turn on one settings file: the second must come back to the place of the first,
// and the third gets a place that does not fit. The first two are destroyed at the end of their
// blocks, so what they stored is there for the next.
void TstUiScreens::sizeAndPlaceRemembered()
{
    const QString settings = QDir(m_folder.path()).filePath(u"kovrex.ini"_s);
    const QRect available = m_window->screen()->availableGeometry();
    auto options = kovrex::test::windowOptions(QDir(m_folder.path()).filePath(u"kovrex"_s), m_folder.path(), m_dialogs);
    options.settingsFile = settings;
    // Has to fit on the smallest screen, or the window would have reason to move: on 1024x600
    // starting at 0,0 it covers x 40 to 639 and y 30 to 429.
    const QRect chosen(available.left() + 40, available.top() + 30, 600, 400);
    {
        TFKovrex first(options);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(chosen);
        QTest::qWait(20);
    }
    {
        TFKovrex second(options);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.geometry(), chosen);
    }
    // A place remembered from a larger screen still puts the whole frame on this one.
    {
        QSettings stored(settings, QSettings::IniFormat);
        // On a 1366x768 area at 0,0 this is 1265,717 with 2000x1500, which would reach 3264,2216,
        // so both the place and the size have to be corrected.
        stored.setValue(u"janela/geometria"_s, QRect(available.right() - 100, available.bottom() - 50, 2000, 1500));
    }
    TFKovrex third(options);
    third.show();
    QVERIFY(QTest::qWaitForWindowExposed(&third));
    QVERIFY(available.contains(third.frameGeometry()));
}

namespace {

// The screen, text size, style and palette of the case, before the application starts.
void prepareCase(const QString &which, const QString &configFile)
{
    const QByteArray size = which == u"small"_s ? "1024, \"height\": 600" : "1366, \"height\": 768";
    QFile config(configFile);
    if (config.open(QIODevice::WriteOnly)) {
        config.write("{ \"windowFrameMargins\": true, \"screens\": [ { \"name\": \"Tela\", \"x\": 0, \"y\": 0, "
                     "\"width\": " +
                     size + ", \"logicalDpi\": 96 } ] }");
        config.close();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configFile.toLocal8Bit());
    // 144 against the usual 96 dpi is 1.5, the 150 %. The other cases clear the variable so that a
    // value from the caller's environment does not scale them.
    if (which == u"dpi150"_s)
        qputenv("QT_FONT_DPI", "144");
    else
        qunsetenv("QT_FONT_DPI");
}

// Needs the application, whose font and style it starts from, and has to run before the window is
// built so that the window takes its colours from the final palette. dpi150 and small pass through
// unchanged.
void applyCase(const QString &which)
{
    if (which == u"font13"_s) {
        QFont font = QApplication::font();
        font.setPointSize(13);
        QApplication::setFont(font);
    }
    if (which == u"dark"_s || which == u"light"_s) {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QPalette palette = QApplication::style()->standardPalette();
        if (which == u"dark"_s) {
            // A dark scheme as desktops give it to Fusion.
            const QColor window(0x35, 0x35, 0x35);
            const QColor base(0x2A, 0x2A, 0x2A);
            const QColor text(0xF0, 0xF0, 0xF0);
            palette.setColor(QPalette::Window, window);
            palette.setColor(QPalette::WindowText, text);
            palette.setColor(QPalette::Base, base);
            palette.setColor(QPalette::AlternateBase, window);
            palette.setColor(QPalette::Text, text);
            palette.setColor(QPalette::Button, window);
            palette.setColor(QPalette::ButtonText, text);
            palette.setColor(QPalette::ToolTipBase, base);
            palette.setColor(QPalette::ToolTipText, text);
            palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
            palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
            palette.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
            // setColor without a group sets all three groups, so the Disabled colours must follow
            // the calls above or they would be overwritten. By the WCAG formula #A0A0A0 has about
            // 4.7:1 on the window's #353535 and 5.5:1 on the base, both above 4.5.
            palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));
            palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0xA0, 0xA0, 0xA0));
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xA0, 0xA0, 0xA0));
        }
        QApplication::setPalette(palette);
    }
}

} // namespace

// The order is fixed: the configuration file and the environment are read while QApplication is
// constructed, the style and palette are set after that, and the test object comes last so that
// its widgets are gone before the application is.
int main(int argc, char *argv[])
{
    const QString which = screenCase();
    QTemporaryDir configDir;
    prepareCase(which, QDir(configDir.path()).filePath(u"tela.json"_s));
    QApplication application(argc, argv);
    applyCase(which);
    TstUiScreens test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui_screens.moc"
