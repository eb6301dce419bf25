/*
 * Wraps the platform file layer's whole-file writes and bounded reads for the instrument library.
 * Each failure becomes an InstrumentError that carries the file name and the layer's reason.
 */
#include "instruments/persist/i_file.h"
#include "instruments/canvas/i_exception.h"
#include "platform/files/plain_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

std::string LocalName(const QString& fileName)
{
    // Converts the name to the local 8-bit encoding that the platform file layer takes.
    return QFile::encodeName(fileName).toStdString();
}

} // namespace

void iSaveFileWhole(const QString& fileName, const QByteArray& bytes)
{
    const FileWriteResult written = WriteFileWhole(
        LocalName(fileName), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok)
        throw InstrumentError(QStringLiteral("Cannot create file \"%1\". %2")
                                  .arg(fileName, QString::fromStdString(written.reason))
                                  .toStdString());
}

QByteArray iReadFile(const QString& fileName, std::size_t limit)
{
    // One byte past the limit tells a file that is too large from one that just fits.
    const PlainFileBytes file = ReadPlainFileHead(LocalName(fileName), limit + 1);
    std::string reason = file.error;
    // A file over the limit is refused with the EFBIG message even when the read itself succeeded,
    // whether its reported size or the bytes read (at most limit + 1) give it away.
    if (file.bytes && (file.fileSize > limit || file.bytes->size() > limit)) reason = std::strerror(EFBIG);
    if (!reason.empty() || !file.bytes)
        throw InstrumentError(QStringLiteral("Cannot open file \"%1\". %2")
                                  .arg(fileName, QString::fromStdString(reason))
                                  .toStdString());
    return QByteArray(file.bytes->data(), static_cast<qsizetype>(file.bytes->size()));
}
