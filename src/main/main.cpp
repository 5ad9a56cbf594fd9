#include "ui/QtTranslations.h"
#include "ui/TFKovrex.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    kovrex::ui::QtTranslations::install(application);
    kovrex::ui::TFKovrex::Options options;
    options.deferPages = true;
    kovrex::ui::TFKovrex FKovrex(options);
    FKovrex.show();
    return application.exec();
}
