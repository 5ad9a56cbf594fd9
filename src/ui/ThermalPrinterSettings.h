#pragma once

#include "receipt/EscPosOptions.h"

#include <QString>

namespace kovrex::ui {

// The thermal printer of "Impressora térmica…", kept between runs in the program's settings.
struct ThermalPrinterSettings
{
    QString target; // a device, a file, cups:FILA or host:porta
    receipt::EscPosOptions escpos;
    bool wholePicture = false; // the whole receipt as one raster picture

    static ThermalPrinterSettings load();
    void save() const;
};

} // namespace kovrex::ui
