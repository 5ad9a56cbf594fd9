#include "ui/DesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace kovrex::ui {

void DesktopShell::open(const QString &path)
{
    // The result is not examined: with nothing associated to the file type nothing happens.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace kovrex::ui
