#pragma once

#include "verification/VerificationOptions.h"
#include "verification/VerificationResult.h"

#include <QDialog>
#include <QString>

#include <optional>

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
// document whose certificate names the bundled emulator's authority, its ac-sat.pem beside its
// state folder (KOVREX_SAT_ESTADO, or sat-estado/ in the program folder).
class VerificationDialog final : public QDialog
{
    Q_OBJECT

public:
    VerificationDialog(QString programFolder, QWidget *parent = nullptr);

    // Checks the file and shows its list.
    void check(const QString &path);
    const verification::VerificationResult &result() const { return m_result; }

    // The saved answer a page's "Conferir" checks (the one its "Abrir no Browser" opens), if there.
    static std::optional<QString> savedAnswer(const PageDescription &page, const QString &programFolder,
                                              const QString &editText);
    // Opens the dialog, not modal, on the saved answer of a page; nothing when there is none.
    static void openFor(const PageDescription &page, const QString &programFolder, const QString &editText,
                        QWidget *window);

    // What the window trusts and where it looks for a cancelled sale, for a document at `path`.
    static verification::VerificationOptions optionsFor(const QString &programFolder, const QString &path);

private:
    void openFile();
    void display(const verification::VerificationResult &result, const QString &path);

    QString m_programFolder;
    verification::VerificationResult m_result;
    QLabel *m_file = nullptr;
    QLabel *m_summary = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_open = nullptr;
};

} // namespace kovrex::ui
