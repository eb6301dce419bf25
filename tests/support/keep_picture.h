#pragma once

// Pictures that tests draw, kept for a look by eye only when asked: with DSP_PNG_DIR naming a
// folder they are written there as PNG, without it nothing is written anywhere.

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QtGlobal>

// Writes image as <DSP_PNG_DIR>/fileName when the variable is set. False only when a picture
// was asked for and could not be written.
inline bool KeepPicture(const QImage& image, const QString& fileName)
{
    const QByteArray dir = qgetenv("DSP_PNG_DIR");
    if (dir.isEmpty()) return true;
    return image.save(QDir(QString::fromLocal8Bit(dir)).filePath(fileName), "PNG");
}
