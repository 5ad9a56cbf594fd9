#include "ui/TFKovrex.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    kovrex::ui::TFKovrex FKovrex;
    FKovrex.show();
    return application.exec();
}
