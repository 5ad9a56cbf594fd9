/*
 * Lets the user edit a copy of the thermal printer settings and accept or drop the result. The
 * constructor fills the controls from the settings it is given, then connects the target edit and
 * the whole-picture box to check(), which decides what is enabled. Accepting or cancelling only
 * closes the dialog: printing and storing are not done here. settings() builds a new value from
 * the controls, so the one passed in is never changed.
 */
#include "ui/ThermalPrinterDialog.h"

#include "receiptprinter/PrinterTarget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

ThermalPrinterDialog::ThermalPrinterDialog(const ThermalPrinterSettings &settings, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"ThermalPrinterDialog"_s);
    setWindowTitle(u"Impressora térmica"_s);
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_target = new QLineEdit(settings.target, this);
    m_target->setObjectName(u"EdtDestinoTermica"_s);
    m_target->setPlaceholderText(u"/dev/usb/lp0, cups:FILA ou host:porta"_s);
    m_target->setAccessibleName(u"Destino"_s);
    m_target->setMinimumWidth(280);
    form->addRow(u"&Destino:"_s, m_target);
    m_codePage = new QComboBox(this);
    m_codePage->setObjectName(u"CboPaginaDeCodigo"_s);
    m_codePage->setAccessibleName(u"Página de código"_s);
    // The id travels as each item's data, so the upper-cased name is for display only and
    // settings() can cast the data back to an id.
    for (const auto id : {receipt::PrinterCodePage::Id::Pc860, receipt::PrinterCodePage::Id::Pc850,
                          receipt::PrinterCodePage::Id::Wpc1252, receipt::PrinterCodePage::Id::Ascii})
        m_codePage->addItem(receipt::PrinterCodePage::name(id).toUpper(), int(id));
    // Index 3 is the Ascii entry, the last of the four ids in the loop above; reordering that list
    // means changing this index too.
    m_codePage->setItemText(3, u"ASCII (sem acentos)"_s);
    m_codePage->setCurrentIndex(m_codePage->findData(int(settings.escpos.codePage)));
    form->addRow(u"&Página de código:"_s, m_codePage);
    column->addLayout(form);
    m_symbolsAsImages = new QCheckBox(u"QR Code e códigos de barras como &imagem"_s, this);
    m_symbolsAsImages->setObjectName(u"CheckQrImagem"_s);
    m_symbolsAsImages->setChecked(settings.escpos.symbolsAsImages);
    m_wholePicture = new QCheckBox(u"Extrato inteiro como i&magem"_s, this);
    m_wholePicture->setObjectName(u"CheckImagemInteira"_s);
    m_wholePicture->setChecked(settings.wholePicture);
    m_cut = new QCheckBox(u"&Cortar o papel no fim"_s, this);
    m_cut->setObjectName(u"CheckCorte"_s);
    m_cut->setChecked(settings.escpos.cut);
    column->addWidget(m_symbolsAsImages);
    column->addWidget(m_wholePicture);
    column->addWidget(m_cut);
    auto *note = new QLabel(u"Impressoras de rede recebem na porta 9100 quando a porta não é dada (host:)."_s, this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto *buttons = new QDialogButtonBox(this);
    m_print = buttons->addButton(u"&Imprimir"_s, QDialogButtonBox::AcceptRole);
    m_print->setObjectName(u"BtnImprimirTermica"_s);
    buttons->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_target, &QLineEdit::textChanged, this, &ThermalPrinterDialog::check);
    connect(m_wholePicture, &QCheckBox::toggled, this, &ThermalPrinterDialog::check);
    // The controls were filled before the connections existed, so no signal has run check() yet.
    // Without this call an unusable initial target would leave the print button enabled.
    check();
}

void ThermalPrinterDialog::check()
{
    QString error;
    // The target is parsed again at each edit; the parser's error text becomes the edit's tooltip,
    // and a valid target clears it.
    const bool valid = receipt::PrinterTarget::parse(m_target->text(), &error).has_value();
    m_print->setEnabled(valid);
    m_target->setToolTip(valid ? QString() : error);
    // The whole picture carries its symbols: the choice of their form does not apply.
    m_symbolsAsImages->setEnabled(!m_wholePicture->isChecked());
}

ThermalPrinterSettings ThermalPrinterDialog::settings() const
{
    ThermalPrinterSettings s;
    s.target = m_target->text().trimmed();
    s.escpos.codePage = receipt::PrinterCodePage::Id(m_codePage->currentData().toInt());
    // A disabled box keeps its tick, so this choice is returned, and survives, even while the
    // whole picture is chosen.
    s.escpos.symbolsAsImages = m_symbolsAsImages->isChecked();
    s.escpos.cut = m_cut->isChecked();
    s.wholePicture = m_wholePicture->isChecked();
    return s;
}

} // namespace kovrex::ui
