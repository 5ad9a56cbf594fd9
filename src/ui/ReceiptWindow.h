#pragma once

#include "receipt/LoadedReceipt.h"
#include "receipt/Paper.h"
#include "receipt/ReceiptLayout.h"
#include "ui/ThermalPrinterSettings.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QThread>

#include <memory>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;

namespace kovrex::ui {

class ReceiptDialogs;

// The receipt window ("Extrato do CF-e-SAT"): the receipt of an emitted sale or cancellation drawn
// at the paper's width, 80 or 58 mm, full or summary, with "Imprimir…", "Visualizar impressão",
// "Salvar PDF…", "Impressora térmica…" and "Abrir arquivo…". The receipt is read, laid out and
// painted on a thread of its own, so a huge document does not stall the window; a progress bar
// shows when that takes more than 200 ms. Missing fields and notices are listed above the preview.
class ReceiptWindow : public QDialog
{
    Q_OBJECT

public:
    // `programFolder`: the work folder holding Retornos (the cancelled sale is looked for there, PDFs proposed
    // there). `dialogs` is not owned; nullptr: the widget dialogs.
    explicit ReceiptWindow(QString programFolder, ReceiptDialogs *dialogs = nullptr, QWidget *parent = nullptr);
    ~ReceiptWindow() override;

    // The work folder from now on (where Retornos is).
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // Replaces the dialogs (not owned); nullptr: the widget dialogs.
    void setDialogs(ReceiptDialogs *dialogs);

    // Draws the receipt of a saved sale or cancellation.
    void openDocument(const QString &path);

    const QString &documentPath() const { return m_path; }
    bool isDrawing() const { return m_thread != nullptr; }
    // The receipt drawn last (empty before the first drawing ends).
    const receipt::LoadedReceipt &current() const { return m_loaded; }
    const QImage &preview() const { return m_image; }
    receipt::Paper paper() const;
    bool summary() const;
    // The choices the receipt is drawn with: summary, one 44-digit barcode, QR level M.
    receipt::ReceiptOptions options() const;

    // Retornos/Extrato_ + the key (Extrato_Canc_ for a cancellation) + ".pdf".
    QString proposedPdfPath() const;
    // Writes the receipt as PDF; false with a message when it could not be written.
    bool savePdf(const QString &path);

    // Sends the receipt as ESC/POS to the thermal printer of `settings`, on a thread of its own;
    // thermalDone() tells how it went (and a message box says it).
    void printThermal(const ThermalPrinterSettings &settings);
    bool isPrinting() const { return m_printing != nullptr; }

    // The row of the window's buttons: room for further buttons before its stretch.
    QHBoxLayout *buttonRow() const { return m_buttonRow; }
    // Adds a button to the row, after the window's own ones.
    void addButton(QPushButton *button);

Q_SIGNALS:
    // A drawing ended (the preview, the notices and the buttons are up to date).
    void drawn();
    // The bytes were handed to the thermal printer (`ok`) or not; `message` says which.
    void thermalDone(bool ok, const QString &message);

private:
    struct Drawing;
    void redraw();
    void finished(const std::shared_ptr<Drawing> &drawing, int generation);
    void updateNotices();
    void print();
    void printPreview();
    void savePdfAsked();
    void openAsked();
    void thermalAsked();

    QString m_programFolder;
    ReceiptDialogs *m_dialogs = nullptr;
    std::unique_ptr<ReceiptDialogs> m_ownDialogs;
    QString m_path;
    int m_generation = 0;
    QPointer<QThread> m_thread;
    QPointer<QThread> m_printing;
    bool m_redrawWanted = false;

    receipt::LoadedReceipt m_loaded;
    std::shared_ptr<receipt::ReceiptLayout> m_layout;
    QImage m_image;

    QComboBox *m_paper = nullptr;
    QComboBox *m_kind = nullptr;
    QCheckBox *m_singleBarcode = nullptr;
    QCheckBox *m_qrLevelM = nullptr;
    QLabel *m_file = nullptr;
    QLabel *m_notices = nullptr;
    QProgressBar *m_progress = nullptr;
    QTimer *m_progressDelay = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_previewLabel = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QList<QPushButton *> m_actions;
};

} // namespace kovrex::ui
