#pragma once

// What a test finds in a file the program wrote, or left alone.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velmora::testing {

// The bytes of a file; none where it cannot be read (gone, or never written).
inline QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace velmora::testing
