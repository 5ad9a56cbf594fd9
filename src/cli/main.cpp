#include "cli/CliOutput.h"
#include "cli/Commands.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    kovrex::cli::CliOutput output;
    return kovrex::cli::Commands().run(QCoreApplication::arguments().mid(1), output);
}
