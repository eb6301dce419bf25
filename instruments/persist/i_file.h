// Whole-file reads and writes of the instrument library (property files, exported images).
#pragma once

#include <QByteArray>
#include <QString>

// Written whole or not at all: a failure keeps the old file and raises InstrumentError
// "Cannot create file "<name>". <reason>".
void iSaveFileWhole(const QString& fileName, const QByteArray& bytes);
// Raises InstrumentError "Cannot open file "<name>". <reason>".
QByteArray iReadFile(const QString& fileName);
