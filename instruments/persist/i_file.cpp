#include "instruments/persist/i_file.h"
#include "instruments/canvas/i_exception.h"

#include <QFile>
#include <QSaveFile>

void iSaveFileWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw InstrumentError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason).toStdString());
    }
}

QByteArray iReadFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw InstrumentError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()).toStdString());
    return file.readAll();
}
