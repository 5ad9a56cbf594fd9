#pragma once

// What the window's tests share: dialogs that record instead of blocking, the recording fixture
// library, a program folder laid out for it, and the window fixture most tests derive from.

#include "SettableClock.h"
#include "ui/TFKovrex.h"
#include "ui/WindowDialogs.h"

#include "RecordingLibrary.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>

namespace kovrex::test {

class RecordingDialogs final : public ui::WindowDialogs
{
public:
    void message(const QString &text) override { messages.append(text); }
    void error(const QString &text) override { errors.append(text); }
    QString openFile(const QString &title, const QString &filter) override
    {
        fileRequests.append(title + QLatin1Char('|') + filter);
        return nextFile;
    }
    // Answers from `answers`, first to last, then no.
    bool confirm(const QString &text) override
    {
        questions.append(text);
        return !answers.isEmpty() && answers.takeFirst();
    }

    QStringList messages;
    QStringList errors;
    QStringList fileRequests;
    QString nextFile;
    QStringList questions;
    QList<bool> answers;
};

// A program folder holding the recording fixture as the device library and the help files named.
inline bool makeProgramFolder(const QTemporaryDir &dir, const QString &fixture, const QStringList &helpFiles)
{
    const QString library = QDir(dir.path()).filePath(QStringLiteral("libsat.so"));
    if (!QFile::copy(fixture, library))
        return false;
    QDir(dir.path()).mkdir(QStringLiteral("HELP"));
    for (const QString &name : helpFiles) {
        QFile help(QDir(dir.path()).filePath(QStringLiteral("HELP/") + name));
        if (!help.open(QIODevice::WriteOnly))
            return false;
        help.write("{\\rtf1\\ansi {\\b Ajuda} de teste.\\par}");
    }
    return true;
}

// Types a text into a widget key by key, including characters outside ASCII ("ç"), which
// QTest::keyClicks cannot send.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
            continue;
        }
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

// Waits for the answer of the running call to be shown.
inline bool waitForAnswer(ui::TFKovrex &window, int timeoutMs = 10000)
{
    if (!window.isCallRunning())
        return true;
    QSignalSpy shown(&window, &ui::TFKovrex::answerShown);
    return shown.wait(timeoutMs);
}

// The options of a window on a program folder, its message boxes and file dialog recorded by
// `dialogs`, its time from `clock` (nullptr: the machine's clock).
inline ui::TFKovrex::Options windowOptions(const QString &programFile, const QString &programDir,
                                           ui::WindowDialogs &dialogs, const Clock *clock = nullptr)
{
    ui::TFKovrex::Options options;
    options.programFile = programFile;
    options.programDir = programDir;
    options.dialogs = &dialogs;
    options.clock = clock;
    return options;
}

// What the dialogs showed, messages first, then errors, as one text for a failure's description.
template <typename Dialogs>
QString shownTexts(const Dialogs &dialogs)
{
    return (dialogs.messages + dialogs.errors).join(QStringLiteral(" / "));
}

// Shows the window and waits until it is on screen; its start-up is to have shown no message and
// no error. A caller with more to check after it asks QTest::currentTestFailed() first.
template <typename Dialogs>
void showAfterQuietStartUp(ui::TFKovrex &window, const Dialogs &dialogs)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(dialogs.messages.isEmpty() && dialogs.errors.isEmpty(), qPrintable(shownTexts(dialogs)));
}

// A program folder holding the recording fixture (and the help files named), and the fixture
// loaded from there into `library`, as the window will load it.
inline void prepareRecordingFolder(const QTemporaryDir &dir, const QString &fixture, const QStringList &helpFiles,
                                   std::unique_ptr<RecordingLibrary> &library)
{
    QVERIFY(makeProgramFolder(dir, fixture, helpFiles));
    library = std::make_unique<RecordingLibrary>(QDir(dir.path()).filePath(QStringLiteral("libsat.so")));
    QVERIFY2(library->isLoaded(), "the recording fixture does not load");
}

// Clicks a button that is to exist and be enabled; `name` tells which one failed.
inline void clickEnabledButton(QPushButton *button, const QString &name)
{
    QVERIFY2(button, qPrintable(name));
    QVERIFY2(button->isEnabled(), qPrintable(name + QStringLiteral(" disabled")));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The fixture of a window test, as the base class of its test class: one program folder holding
// the recording library (prepareFolder, from initTestCase), and for every test a fresh window over
// it (openWindow from init, closeWindow from cleanup) whose start-up shows nothing, whose clock
// stands at 2024-05-17 10:20:30.400 and whose message boxes and file dialog are recorded.
class WindowFixture : public QObject
{
protected:
    // `fixture` is the recording library's file; `helpFiles` are laid into the folder's HELP.
    void prepareFolder(const QString &fixture, const QStringList &helpFiles = {})
    {
        QVERIFY(m_dir.isValid());
        prepareRecordingFolder(m_dir, fixture, helpFiles, m_library);
    }
    void openWindow()
    {
        m_library->reset();
        m_dialogs = RecordingDialogs();
        m_clock.set(QDateTime(QDate(2024, 5, 17), QTime(10, 20, 30, 400)));
        // The fixture carries an accepted version record; it stands for the program file as well.
        m_window = std::make_unique<ui::TFKovrex>(
            windowOptions(QDir(m_dir.path()).filePath(QStringLiteral("libsat.so")), m_dir.path(), m_dialogs, &m_clock));
        showAfterQuietStartUp(*m_window, m_dialogs);
    }
    void closeWindow() { m_window.reset(); }

    ui::TFKovrex &window() { return *m_window; }
    // The window's control of that name; a warning says which one is missing.
    template <typename T>
    T *child(const QString &name)
    {
        T *found = m_window->findChild<T *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    // Clicks a button that is to exist and be enabled.
    void click(const QString &buttonName) { clickEnabledButton(child<QPushButton>(buttonName), buttonName); }

    QTemporaryDir m_dir;
    std::unique_ptr<RecordingLibrary> m_library;
    RecordingDialogs m_dialogs;
    SettableClock m_clock;
    std::unique_ptr<ui::TFKovrex> m_window;
};

} // namespace kovrex::test
