#pragma once

// Fixture files that tests write before reading them through the code under test.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace kovrex::test {

// Writes `content` to `path` whole, making its folder first; the path. A fixture that cannot be
// written ends the test program, since nothing after it would mean anything.
inline QString writeFixture(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write fixture");
    return path;
}

} // namespace kovrex::test
