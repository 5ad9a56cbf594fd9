#include "ui/QtTranslations.h"
#include "ui/TFKovrex.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    kovrex::ui::QtTranslations::install(application);
    kovrex::ui::TFKovrex::Options options;
    options.deferPages = true;
    // The window's size and place and the folders last used in the file dialog.
    options.settingsFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kovrex"), QStringLiteral("kovrex"))
            .fileName();
    kovrex::ui::TFKovrex FKovrex(options);
    FKovrex.show();
    return application.exec();
}
