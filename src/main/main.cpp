#include "ui/TFKovrex.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    kovrex::ui::TFKovrex::Options options;
    options.deferPages = true;
    kovrex::ui::TFKovrex FKovrex(options);
    FKovrex.show();
    return application.exec();
}
