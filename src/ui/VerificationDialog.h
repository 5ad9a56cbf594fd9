#pragma once

#include "verification/VerificationOptions.h"
#include "verification/VerificationResult.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QListWidget;
class QPushButton;

namespace kovrex {
struct PageDescription;
}

namespace kovrex::ui {

// "Conferir": the checks of an emitted sale or cancellation, FALHA first, each line with its
// verdict in words and in colours that keep their contrast, read by screen readers as
// "verdict, check: reason". "Abrir arquivo…" checks any saved file.
//
// Trusted authorities are the certificates in the folder AC/ of the program folder, and, for a
// document whose certificate names the bundled emulator's authority, the ac-sat.pem of its state
// folder (KOVREX_SAT_ESTADO, else sat-estado/ beside the library in the program folder or in the
// user's state folder, where the emulator keeps it when the program folder cannot be written).
class VerificationDialog final : public QDialog
{
    Q_OBJECT

public:
    // The program folder holds Schemas/, AC/ and the emulator; the work folder the Retornos/ in which
    // the sale of a cancellation is looked for.
    VerificationDialog(QString programFolder, QString workFolder, QWidget *parent = nullptr);

    // Checks the file and shows its list.
    void check(const QString &path);
    // What "Abrir arquivo…" asks for the file with (an empty answer: nothing chosen); the system's
    // open-file dialog unless told otherwise.
    void setFilePicker(std::function<QString()> picker) { m_picker = std::move(picker); }
    const verification::VerificationResult &result() const { return m_result; }

    // The saved answer a page's "Conferir" checks (the one its "Abrir no Browser" opens), if there.
    static std::optional<QString> savedAnswer(const PageDescription &page, const QString &workFolder,
                                              const QString &editText);
    // Opens the dialog, not modal, on the saved answer of a page; nothing when there is none.
    static void openFor(const PageDescription &page, const QString &programFolder, const QString &workFolder,
                        const QString &editText, QWidget *window);

    // What the window trusts and where it looks for a cancelled sale, for a document at `path`.
    static verification::VerificationOptions optionsFor(const QString &programFolder, const QString &workFolder,
                                                        const QString &path);

private:
    void openFile();
    void display(const verification::VerificationResult &result, const QString &path);

    QString m_programFolder;
    QString m_workFolder;
    verification::VerificationResult m_result;
    QLabel *m_file = nullptr;
    QLabel *m_summary = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_open = nullptr;
    std::function<QString()> m_picker;
};

} // namespace kovrex::ui
