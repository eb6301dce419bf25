// A file of the fuzz target's own for loaders that take a file name: in a folder made for
// this process under the temporary folder (TMPDIR), removed when the target ends.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline QString FuzzWriteTempFile(const std::uint8_t* data, std::size_t size, const QString& name)
{
    static QTemporaryDir dir;
    if (!dir.isValid()) std::abort();
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        std::abort();
    return path;
}
