#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/ReceiptCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // A receipt painted as a picture needs fonts: Qt Gui, on its offscreen platform unless told.
    std::unique_ptr<QCoreApplication> application;
    if (kovrex::cli::ReceiptCommand::paints(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    kovrex::cli::CliOutput output;
    return kovrex::cli::Commands().run(QCoreApplication::arguments().mid(1), output);
}
