#pragma once

#include "responses/ResponseMemo.h"

#include <QStringList>

// A response memo that keeps its lines the way a plain-text memo shows them and counts the batches
// it received.
class RecordingMemo : public kovrex::ResponseMemo
{
public:
    void setText(const QString &text) override
    {
        lines.clear();
        ++setCount;
        // A memo shows CR LF, LF and CR as line breaks; an empty text is one empty line.
        QString normalized = text;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        lines = normalized.split(QLatin1Char('\n'));
    }
    void appendLines(const QString &batch) override
    {
        ++appendCount;
        lines += batch.split(QLatin1Char('\n'));
    }

    QStringList lines;
    int setCount = 0;
    int appendCount = 0;
};
