#pragma once

#include "ui/ThermalPrinterSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kovrex::ui {

// "Impressora térmica…": where the receipt's ESC/POS bytes go and how (code page, symbols as
// images, the whole receipt as a picture, the cut), filled from and kept in the settings.
class ThermalPrinterDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ThermalPrinterDialog(const ThermalPrinterSettings &settings, QWidget *parent = nullptr);

    ThermalPrinterSettings settings() const;

private:
    void check();

    QLineEdit *m_target = nullptr;
    QComboBox *m_codePage = nullptr;
    QCheckBox *m_symbolsAsImages = nullptr;
    QCheckBox *m_wholePicture = nullptr;
    QCheckBox *m_cut = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace kovrex::ui
