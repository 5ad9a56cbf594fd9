/*
 * Shows a receipt document as a picture and puts it out on a printer, as a PDF or on a thermal
 * printer. Opening a document or changing a choice leads to redraw(), which loads, lays out and
 * renders on a worker thread; finished() then takes the result over on the window's thread. The
 * output methods work from the stored m_layout, so they put out the receipt last drawn and load
 * nothing again. Sending to the thermal printer runs on a second thread, independent of the
 * drawing.
 */
#include "ui/ReceiptWindow.h"

#include "receipt/EscPosWriter.h"
#include "receipt/ReceiptLoader.h"
#include "receipt/TextReceipt.h"
#include "receiptimage/ReceiptPicture.h"
#include "receiptprinter/PrinterSender.h"
#include "ui/ReceiptPrinting.h"
#include "ui/ThermalPrinterDialog.h"
#include "ui/ThermalPrinterSettings.h"
#include "ui/WidgetReceiptDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

// The result of one worker run. The worker fills it and the window reads it only after the
// thread's finished signal, so it needs no lock. When loading fails, layout, image and text stay
// empty. The picture is a QImage because a QPixmap belongs to the GUI thread.
struct ReceiptWindow::Drawing
{
    receipt::LoadedReceipt loaded;
    std::shared_ptr<receipt::ReceiptLayout> layout;
    QImage image;
    QString text;
};

namespace {

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the boxes
// could then press an action.
QPushButton *actionButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

ReceiptWindow::ReceiptWindow(QString programFolder, ReceiptDialogs *dialogs, QWidget *parent)
    : QDialog(parent), m_programFolder(std::move(programFolder)), m_dialogs(dialogs)
{
    // Without dialogs from the caller the window makes and owns the widget ones. Dialogs passed in
    // are only borrowed and must live as long as the window uses them.
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<WidgetReceiptDialogs>();
        m_dialogs = m_ownDialogs.get();
    }
    setObjectName(u"ReceiptWindow"_s);
    setWindowTitle(u"Extrato do CF-e-SAT"_s);
    // Closing only hides the window, so its owner can show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *column = new QVBoxLayout(this);

    auto *choices = new QHBoxLayout;
    auto *paperLabel = new QLabel(u"&Papel:"_s, this);
    m_paper = new QComboBox(this);
    m_paper->setObjectName(u"CboPapelExtrato"_s);
    // The item data is the width in millimetres that paper() reads back; the caption plays no part
    // in the choice.
    m_paper->addItem(u"80 mm"_s, 80);
    m_paper->addItem(u"58 mm"_s, 58);
    m_paper->setAccessibleName(u"Papel"_s);
    paperLabel->setBuddy(m_paper);
    auto *kindLabel = new QLabel(u"&Extrato:"_s, this);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"CboTipoExtrato"_s);
    m_kind->addItem(u"Completo"_s);
    m_kind->addItem(u"Resumido"_s);
    m_kind->setAccessibleName(u"Extrato completo ou resumido"_s);
    kindLabel->setBuddy(m_kind);
    m_singleBarcode = new QCheckBox(u"Código de barras de &44 dígitos"_s, this);
    m_singleBarcode->setObjectName(u"ChkBarras44Extrato"_s);
    m_singleBarcode->setToolTip(u"Um só Code 128 da chave inteira onde o papel deixa (80 mm), em vez de dois de 22 "
                                u"dígitos"_s);
    m_qrLevelM = new QCheckBox(u"QR com correção &M"_s, this);
    m_qrLevelM->setObjectName(u"ChkQrNivelMExtrato"_s);
    m_qrLevelM->setToolTip(u"Correção de erros M no QR Code, em vez da L de costume: um símbolo maior"_s);
    m_file = new QLabel(this);
    m_file->setObjectName(u"LblArquivoExtrato"_s);
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    choices->addWidget(paperLabel);
    choices->addWidget(m_paper);
    choices->addSpacing(12);
    choices->addWidget(kindLabel);
    choices->addWidget(m_kind);
    choices->addSpacing(12);
    choices->addWidget(m_singleBarcode);
    choices->addSpacing(12);
    choices->addWidget(m_qrLevelM);
    choices->addStretch(1);
    column->addLayout(choices);
    column->addWidget(m_file);

    m_notices = new QLabel(this);
    m_notices->setObjectName(u"LblAvisosExtrato"_s);
    m_notices->setWordWrap(true);
    m_notices->setStyleSheet(u"color: #b00000;"_s);
    m_notices->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notices->hide();
    column->addWidget(m_notices);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"ProgressoExtrato"_s);
    // A range from 0 to 0 turns the bar into a busy indicator, as the worker reports no progress.
    m_progress->setRange(0, 0);
    m_progress->setAccessibleName(u"Desenhando o extrato"_s);
    m_progress->hide();
    column->addWidget(m_progress);
    // The bar appears only when a drawing takes longer than 200 ms, so quick redraws do not make
    // it flicker.
    m_progressDelay = new QTimer(this);
    m_progressDelay->setSingleShot(true);
    m_progressDelay->setInterval(200);
    connect(m_progressDelay, &QTimer::timeout, this, [this] {
        if (isDrawing())
            m_progress->show();
    });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"ScrollExtrato"_s);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_previewLabel = new QLabel;
    m_previewLabel->setObjectName(u"PreviewExtrato"_s);
    m_previewLabel->setAccessibleName(u"Extrato"_s);
    // A label takes no focus by default; with it, the keyboard and screen readers can reach the
    // receipt.
    m_previewLabel->setFocusPolicy(Qt::StrongFocus);
    m_scroll->setWidget(m_previewLabel);
    // The label keeps the size finished() gives it, that of the picture, and the scroll bars
    // follow from that.
    m_scroll->setWidgetResizable(false);
    column->addWidget(m_scroll, 1);

    auto *row = new QWidget(this);
    row->setObjectName(u"PanelBotoesExtrato"_s);
    m_buttonRow = new QHBoxLayout(row);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    // The order counts: the connections below go by index, and finished() and printThermal() treat
    // index 3, the thermal printer, apart from the others.
    m_actions = {actionButton(u"BtnImprimirExtrato"_s, u"&Imprimir…"_s, row),
                 actionButton(u"BtnVisualizarImpressao"_s, u"&Visualizar impressão"_s, row),
                 actionButton(u"BtnSalvarPdf"_s, u"&Salvar PDF…"_s, row),
                 actionButton(u"BtnImpressoraTermica"_s, u"Impressora &térmica…"_s, row)};
    for (QPushButton *button : m_actions) {
        button->setEnabled(false);
        m_buttonRow->addWidget(button);
    }
    auto *open = actionButton(u"BtnAbrirArquivoExtrato"_s, u"&Abrir arquivo…"_s, row);
    m_buttonRow->addWidget(open);
    m_buttonRow->addStretch(1);
    auto *close = actionButton(u"BtnFecharExtrato"_s, u"&Fechar"_s, row);
    m_buttonRow->addWidget(close);
    column->addWidget(row);

    connect(m_actions[0], &QPushButton::clicked, this, &ReceiptWindow::print);
    connect(m_actions[1], &QPushButton::clicked, this, &ReceiptWindow::printPreview);
    connect(m_actions[2], &QPushButton::clicked, this, &ReceiptWindow::savePdfAsked);
    connect(m_actions[3], &QPushButton::clicked, this, &ReceiptWindow::thermalAsked);
    connect(open, &QPushButton::clicked, this, &ReceiptWindow::openAsked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The boxes are filled before this point, so adding their items triggers no redraw.
    connect(m_paper, &QComboBox::currentIndexChanged, this, &ReceiptWindow::redraw);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &ReceiptWindow::redraw);
    connect(m_singleBarcode, &QCheckBox::toggled, this, &ReceiptWindow::redraw);
    connect(m_qrLevelM, &QCheckBox::toggled, this, &ReceiptWindow::redraw);
    resize(720, 820);
}

ReceiptWindow::~ReceiptWindow()
{
    // A drawing still running finishes on its own thread; its result is dropped.
    for (QThread *thread : {m_thread.data(), m_printing.data()}) {
        if (thread) {
            // Disconnecting comes first so that no finished handler runs on a window being
            // destroyed. The wait then blocks until the worker ends, which for a thermal printer
            // can take as long as the network does. The thread's connection to its own deleteLater
            // stays, so it is still freed.
            thread->disconnect(this);
            thread->wait();
        }
    }
}

void ReceiptWindow::setDialogs(ReceiptDialogs *dialogs)
{
    // Null brings back the window's own widget dialogs, made now if it never needed them before.
    if (!dialogs) {
        if (!m_ownDialogs)
            m_ownDialogs = std::make_unique<WidgetReceiptDialogs>();
        dialogs = m_ownDialogs.get();
    }
    m_dialogs = dialogs;
}

receipt::Paper ReceiptWindow::paper() const
{
    return m_paper->currentData().toInt() == 58 ? receipt::Paper::mm58() : receipt::Paper::mm80();
}

bool ReceiptWindow::summary() const
{
    return m_kind->currentIndex() == 1;
}

receipt::ReceiptOptions ReceiptWindow::options() const
{
    receipt::ReceiptOptions chosen;
    chosen.summary = summary();
    chosen.singleBarcode = m_singleBarcode->isChecked();
    chosen.qrLevelM = m_qrLevelM->isChecked();
    return chosen;
}

// Relies on the row ending in the stretch and the close button. At first the row has 7 entries, so
// the index is 5, that of the stretch; a second button gets 8 - 2 = 6 and lands behind the first.
void ReceiptWindow::addButton(QPushButton *button)
{
    // After "Abrir arquivo…", before the stretch and "Fechar".
    m_buttonRow->insertWidget(m_buttonRow->count() - 2, button);
}

// The name appears at once, before loading; updateNotices() writes it again, with the cancelled
// sale's file if there is one.
void ReceiptWindow::openDocument(const QString &path)
{
    m_path = path;
    m_file->setText(u"Arquivo: "_s + QFileInfo(path).fileName());
    m_file->setToolTip(QDir::toNativeSeparators(path));
    redraw();
}

void ReceiptWindow::redraw()
{
    if (m_path.isEmpty())
        return;
    if (m_thread) {
        // One drawing at a time: the last choice is drawn when this one ends.
        m_redrawWanted = true;
        return;
    }
    m_redrawWanted = false;
    const int generation = ++m_generation;
    // Widgets may be read only on the GUI thread, so the choices are copied here and the worker
    // gets values, as it does for the path and the folder.
    const receipt::ReceiptOptions options = this->options();
    const receipt::Paper chosen = paper();
    auto drawing = std::make_shared<Drawing>();
    QThread *thread = QThread::create([drawing, path = m_path, options, chosen, folder = m_programFolder] {
        drawing->loaded = receipt::ReceiptLoader::load(path, {}, options, folder);
        if (!drawing->loaded.ok())
            return;
        drawing->layout = std::make_shared<receipt::ReceiptLayout>(drawing->loaded.receipt, chosen);
        drawing->image = receipt::ReceiptPicture::image(*drawing->layout);
        drawing->text = receipt::TextReceipt::render(*drawing->layout);
    });
    m_thread = thread;
    // With the window as context the handler runs on the window's thread, and its copy of the
    // pointer keeps the drawing alive until then.
    connect(thread, &QThread::finished, this, [this, drawing, generation] { finished(drawing, generation); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // While the worker runs, m_layout is still the previous receipt, which may no longer match the
    // choices shown; the actions wait for the new one.
    for (QPushButton *button : m_actions)
        button->setEnabled(false);
    m_progressDelay->start();
    thread->start();
}

void ReceiptWindow::finished(const std::shared_ptr<Drawing> &drawing, int generation)
{
    // Has to be cleared before the redraw() below, which would otherwise take the drawing as still
    // running and only note the wish again.
    m_thread = nullptr;
    m_progressDelay->stop();
    m_progress->hide();
    if (generation != m_generation)
        return;
    // A failed load replaces the old receipt too: m_layout becomes null, and the output methods
    // return at their check for it.
    m_loaded = drawing->loaded;
    m_layout = drawing->layout;
    m_image = drawing->image;
    if (m_loaded.ok()) {
        m_previewLabel->setPixmap(QPixmap::fromImage(m_image));
        m_previewLabel->resize(m_image.size());
        // The receipt as text, for screen readers, which can get nothing from the picture.
        m_previewLabel->setAccessibleDescription(drawing->text);
    } else {
        m_previewLabel->setPixmap({});
        m_previewLabel->resize(0, 0);
        m_previewLabel->setAccessibleDescription({});
    }
    for (QPushButton *button : m_actions)
        button->setEnabled(m_loaded.ok());
    // The loop has just enabled this button as well, but during a send it must stay off.
    m_actions[3]->setEnabled(m_loaded.ok() && !isPrinting());
    updateNotices();
    // Three choices changed during one run lead to one further drawing, not three, since redraw()
    // reads the boxes as they are now. The drawn signal waits for that last drawing; it also comes
    // after a failed load.
    if (m_redrawWanted) {
        redraw();
        return;
    }
    Q_EMIT drawn();
}

// Collects what the operator should know of the current result: the load error alone, or else
// missing fields, then the receipt's notices, then those of the layout.
void ReceiptWindow::updateNotices()
{
    QStringList lines;
    if (!m_loaded.ok()) {
        lines.append(u"Não é uma venda ou um cancelamento emitidos: "_s + m_loaded.error);
    } else {
        if (!m_loaded.receipt.missingFields.isEmpty())
            lines.append(u"Campos ausentes: "_s + m_loaded.receipt.missingFields.join(u", "_s));
        lines.append(m_loaded.receipt.notices);
        if (m_layout)
            lines.append(m_layout->notices());
    }
    // The files by name; their whole paths in the tooltip.
    const bool withSale = !m_loaded.salePath.isEmpty();
    m_file->setText(u"Arquivo: "_s + QFileInfo(m_path).fileName() +
                    (withSale ? u"    Venda cancelada: "_s + QFileInfo(m_loaded.salePath).fileName() : QString()));
    m_file->setToolTip(QDir::toNativeSeparators(m_path) +
                       (withSale ? u"\n"_s + QDir::toNativeSeparators(m_loaded.salePath) : QString()));
    m_notices->setText(lines.join(u'\n'));
    m_notices->setAccessibleName(u"Avisos do extrato"_s);
    // Without lines the label is hidden and takes no room in the column.
    m_notices->setVisible(!lines.isEmpty());
}

// A receipt without a key takes the document's file name, less its last suffix: for a sale,
// venda.01.xml proposes Extrato_venda.01.pdf in Retornos.
QString ReceiptWindow::proposedPdfPath() const
{
    const QString key = m_loaded.receipt.key.isEmpty() ? QFileInfo(m_path).completeBaseName() : m_loaded.receipt.key;
    const QString prefix =
        m_loaded.receipt.kind == receipt::Receipt::Kind::Cancellation ? u"Extrato_Canc_"_s : u"Extrato_"_s;
    return QDir(QDir(m_programFolder).filePath(u"Retornos"_s)).filePath(prefix + key + u".pdf"_s);
}

// Returns false silently when there is no layout; a failed write is shown to the operator first.
// It asks nothing, as savePdfAsked() has already got the path.
bool ReceiptWindow::savePdf(const QString &path)
{
    if (!m_layout)
        return false;
    // The proposed folder, Retornos, need not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!receipt::ReceiptPicture::writePdf(*m_layout, path, &error)) {
        m_dialogs->message(this, error);
        return false;
    }
    return true;
}

void ReceiptWindow::savePdfAsked()
{
    const QString path =
        m_dialogs->saveFile(this, u"Salvar o extrato em PDF"_s, proposedPdfPath(), u"Documentos PDF (*.pdf)"_s);
    if (!path.isEmpty())
        savePdf(path);
}

void ReceiptWindow::openAsked()
{
    // The dialog starts beside the current document, or in Retornos before a first one is opened.
    const QString folder =
        m_path.isEmpty() ? QDir(m_programFolder).filePath(u"Retornos"_s) : QFileInfo(m_path).absolutePath();
    const QString path = m_dialogs->openFile(this, u"Abrir uma venda ou um cancelamento emitidos"_s, folder);
    if (!path.isEmpty())
        openDocument(path);
}

void ReceiptWindow::print()
{
    if (!m_layout)
        return;
    // Sets the printer to its own resolution; ReceiptPrinting derives its scale from that, so the
    // receipt's size on paper does not depend on it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(u"Extrato do CF-e-SAT"_s);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Imprimir o extrato"_s);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!ReceiptPrinting::print(*m_layout, printer))
        m_dialogs->message(this, u"Não foi possível imprimir em %1."_s.arg(printer.printerName()));
}

void ReceiptWindow::printPreview()
{
    if (!m_layout)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(u"Extrato do CF-e-SAT"_s);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Visualizar impressão do extrato"_s);
    // The preview asks for painting again whenever its page setup changes, and its event loop may
    // let a running drawing end and replace m_layout. This copy keeps one layout alive and the
    // same for the whole preview.
    const std::shared_ptr<receipt::ReceiptLayout> layout = m_layout;
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [layout](QPrinter *target) { ReceiptPrinting::print(*layout, *target); });
    dialog.exec();
}

} // namespace kovrex::ui

namespace kovrex::ui {

void ReceiptWindow::thermalAsked()
{
    ThermalPrinterDialog dialog(ThermalPrinterSettings::load(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ThermalPrinterSettings settings = dialog.settings();
    // Saved before printing, so the settings are kept even if the send fails.
    settings.save();
    printThermal(settings);
}

// Does nothing, and reports nothing, without a layout or while a send is running. Otherwise a bad
// target, a problem in the writer and the end of the send are each told twice: to the operator in
// a message and to listeners by thermalDone.
void ReceiptWindow::printThermal(const ThermalPrinterSettings &settings)
{
    if (!m_layout || isPrinting())
        return;
    QString error;
    const std::optional<receipt::PrinterTarget> target = receipt::PrinterTarget::parse(settings.target, &error);
    if (!target) {
        m_dialogs->message(this, u"Impressora térmica: "_s + error);
        Q_EMIT thermalDone(false, error);
        return;
    }
    // The bytes are made here, from what is on screen; sending them may wait for the network.
    receipt::EscPosWriter writer(settings.escpos);
    // Either the whole receipt goes as one monochrome bitmap or the writer works from the layout
    // itself; both use the same m_layout.
    const QByteArray bytes =
        settings.wholePicture ? writer.writePicture(receipt::ReceiptPicture::monoBitmap(*m_layout), m_layout->paper())
                              : writer.write(*m_layout);
    // One problem noted by the writer stops the job while nothing has gone to the printer yet.
    if (!writer.problems().isEmpty()) {
        const QString said = writer.problems().join(u'\n') + u"\nNada foi enviado para "_s + target->describe() + u'.';
        m_dialogs->message(this, said);
        Q_EMIT thermalDone(false, said);
        return;
    }
    // The worker writes these two and the finished handler reads them after the thread has ended;
    // shared ownership keeps them alive for both.
    auto result = std::make_shared<QString>();
    auto ok = std::make_shared<bool>(false);
    QThread *thread = QThread::create([bytes, target = *target, result, ok] {
        QString sendError;
        *ok = receipt::PrinterSender::send(bytes, target, &sendError);
        *result = *ok ? u"Extrato enviado para %1 (%2 bytes)."_s.arg(target.describe()).arg(bytes.size())
                      : sendError + u"\nO extrato não foi impresso."_s;
    });
    m_printing = thread;
    // Only the thermal button is locked. Redrawing may go on during the send, as the worker has
    // its own copy of the bytes.
    m_actions[3]->setEnabled(false);
    connect(thread, &QThread::finished, this, [this, result, ok] {
        // Cleared before the message, which may run an event loop, and before the signal, so that
        // whoever reacts to either finds the send over.
        m_printing = nullptr;
        m_actions[3]->setEnabled(m_loaded.ok());
        m_dialogs->message(this, *result);
        Q_EMIT thermalDone(*ok, *result);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace kovrex::ui
