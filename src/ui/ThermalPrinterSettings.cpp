/*
 * Keeps the thermal printer choices in the application's QSettings, where load() and save() must
 * agree on the group and key names.
 */
#include "ui/ThermalPrinterSettings.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

ThermalPrinterSettings ThermalPrinterSettings::load()
{
    QSettings settings;
    settings.beginGroup(u"ImpressoraTermica"_s);
    ThermalPrinterSettings s;
    s.target = settings.value(u"destino"_s).toString();
    // Two fallbacks lead to Pc860: a missing key reads as "pc860", and a stored name that
    // fromName() does not know yields no value.
    s.escpos.codePage = receipt::PrinterCodePage::fromName(settings.value(u"paginaDeCodigo"_s, u"pc860"_s).toString())
                            .value_or(receipt::PrinterCodePage::Id::Pc860);
    s.escpos.symbolsAsImages = settings.value(u"qrImagem"_s, false).toBool();
    s.escpos.cut = settings.value(u"corte"_s, true).toBool();
    s.wholePicture = settings.value(u"imagemInteira"_s, false).toBool();
    return s;
}

void ThermalPrinterSettings::save() const
{
    QSettings settings;
    settings.beginGroup(u"ImpressoraTermica"_s);
    settings.setValue(u"destino"_s, target);
    // The code page is stored by name, not number, so renumbering the enum leaves stored settings
    // readable.
    settings.setValue(u"paginaDeCodigo"_s, receipt::PrinterCodePage::name(escpos.codePage));
    settings.setValue(u"qrImagem"_s, escpos.symbolsAsImages);
    settings.setValue(u"corte"_s, escpos.cut);
    settings.setValue(u"imagemInteira"_s, wholePicture);
}

} // namespace kovrex::ui
