#include "ui/DesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace kovrex::ui {

void DesktopShell::open(const QString &path)
{
    tryOpen(path);
}

bool DesktopShell::tryOpen(const QString &path)
{
    // False when the desktop found no program for the file or could not start it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace kovrex::ui
