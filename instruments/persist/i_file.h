// Whole-file reads and writes of the instrument library (property files, exported images).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// Written whole or not at all: a failure keeps the old file, leaves no temporary file and
// raises InstrumentError "Cannot create file "<name>". <reason>".
void iSaveFileWhole(const QString& fileName, const QByteArray& bytes);
// The bytes of a plain file of at most limit bytes. A file that cannot be read, a folder, a
// device, a pipe or a larger file raise InstrumentError "Cannot open file "<name>". <reason>".
QByteArray iReadFile(const QString& fileName, std::size_t limit);
