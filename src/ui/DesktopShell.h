#pragma once

#include "documents/Shell.h"

namespace kovrex::ui {

// The system shell's "open" through the desktop services: the file opens in the program the
// desktop associates with its type.
class DesktopShell final : public kovrex::Shell
{
public:
    void open(const QString &path) override;
    bool tryOpen(const QString &path) override;
};

} // namespace kovrex::ui
