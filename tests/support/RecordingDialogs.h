#pragma once

#include "responses/Dialogs.h"

#include <QStringList>

#include <functional>

// Records every message box instead of showing it; onMessage lets a test look at other state at
// the moment the box would be on screen.
class RecordingDialogs : public kovrex::Dialogs
{
public:
    void message(const QString &text) override
    {
        messages.append(text);
        if (onMessage)
            onMessage(text);
    }

    QStringList messages;
    std::function<void(const QString &)> onMessage;
};
