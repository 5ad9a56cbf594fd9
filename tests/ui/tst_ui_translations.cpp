// Qt's own texts in Portuguese: the window's file dialog (OpenDialog1) and the context menu of
// an edit, with Qt's pt_BR translations installed as the program installs them. A screenshot of
// the dialog goes into KOVREX_SCREENSHOT_DIR (or the build's screenshots folder).

#include "ui/QtTranslations.h"
#include "ui/WidgetDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The visible texts of a widget's labels, buttons and menu actions, without mnemonics.
QStringList textsOf(const QWidget &widget)
{
    // findChildren goes through all levels, but only visible children count, so the widget has to
    // be shown before this is called; otherwise the list is empty and the search for English texts
    // has nothing to find.
    QStringList texts;
    const auto clean = [](QString text) { return text.remove(u'&').trimmed(); };
    for (const QLabel *label : widget.findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << clean(label->text());
    for (const QAbstractButton *button : widget.findChildren<QAbstractButton *>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << clean(button->text());
    return texts;
}

// Whole texts as textsOf returns them, without the ampersand; a longer text that merely contains
// Open is no match.
const QStringList kEnglish{u"Look in:"_s, u"File name:"_s, u"Files of type:"_s, u"Open"_s, u"Cancel"_s};

} // namespace

class TstUiTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fileDialog();
    void editContextMenu();
    void cleanupTestCase();

private:
    // The file dialog keeps its history in QtProject.conf: the user's own is never written.
    QString m_userSettings;
    // Invalid when the file does not exist. Two invalid times compare equal, so the check at the
    // end also notices a file that was newly created.
    QDateTime m_userSettingsTime;
};

void TstUiTranslations::initTestCase()
{
    // Taken before the test mode goes on, because from then on writableLocation names a test
    // folder instead of the user's own.
    m_userSettings =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(u"QtProject.conf"_s);
    m_userSettingsTime = QFileInfo(m_userSettings).lastModified();
    QStandardPaths::setTestModeEnabled(true);
    if (!kovrex::ui::QtTranslations::install(*QCoreApplication::instance()))
        QSKIP("Qt's pt_BR translations are not installed (qtbase_pt_BR.qm; Debian: qt6-translations-l10n)");
    QVERIFY(!kovrex::ui::QtTranslations::folder().isEmpty());
}

void TstUiTranslations::fileDialog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile sale(QDir(folder.path()).filePath(u"venda.xml"_s));
    QVERIFY(sale.open(QIODevice::WriteOnly));
    sale.close();

    QWidget window;
    window.setWindowTitle(u"Kovrex"_s);
    kovrex::ui::WidgetDialogs dialogs(&window);
    QFileDialog *dialog = dialogs.openDialog();
    // A native dialog has no Qt child widgets, so there would be no labels and buttons for textsOf
    // and findChild to read.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(u"Arquivos XML (*.xml)"_s);
    dialog->setDirectory(folder.path());
    dialog->resize(640, 420);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The dialog lists its folder in the background; the wait gives venda.xml time to appear in
    // the screenshot.
    QTest::qWait(100);

    const QStringList texts = textsOf(*dialog);
    for (const QString &english : kEnglish)
        QVERIFY2(!texts.contains(english),
                 qPrintable(u"still in English: "_s + english + u" | "_s + texts.join(u" | ")));
    // The fields' captions and the two buttons in Portuguese.
    const QDialogButtonBox *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    // The button is found by its role, not its text, and a mnemonic does not disturb the
    // comparison: &Cancelar would become Cancelar.
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancelar"_s);
    QCOMPARE(buttons->button(QDialogButtonBox::Open)->text().remove(u'&'), u"Abrir"_s);
    QVERIFY2(texts.contains(u"Nome do arquivo:"_s), qPrintable(texts.join(u" | ")));

    QString outDir = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR");
    if (outDir.isEmpty())
        outDir = qEnvironmentVariable("KOVREX_SCREENSHOT_DEFAULT_DIR", QDir::temp().filePath(u"kovrex-shots"_s));
    QVERIFY(QDir().mkpath(outDir));
    QVERIFY(dialog->grab().save(QDir(outDir).filePath(u"file-dialog.png"_s), "PNG"));
    dialog->hide();
}

void TstUiTranslations::editContextMenu()
{
    QLineEdit edit(u"texto"_s);
    // The caller owns the menu, which is also a child of the edit. Declared later, it is destroyed
    // first and leaves its parent's list, so it is deleted only once.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    // An action's text may carry a mnemonic and, after a tab, its shortcut: &Copiar followed by a
    // tab and Ctrl+C comes out as Copiar.
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            actions << action->text().section(u'\t', 0, 0).remove(u'&');
    QVERIFY2(actions.contains(u"Copiar"_s) && actions.contains(u"Colar"_s), qPrintable(actions.join(u" | ")));
    QVERIFY2(!actions.contains(u"Copy"_s) && !actions.contains(u"Paste"_s), qPrintable(actions.join(u" | ")));
}

// Runs after the cases, so it covers what they did since initTestCase, and looks at the user's own
// file, whose path was fixed before the test mode.
void TstUiTranslations::cleanupTestCase()
{
    QCOMPARE(QFileInfo(m_userSettings).lastModified(), m_userSettingsTime);
}

QTEST_MAIN(TstUiTranslations)
#include "tst_ui_translations.moc"
