// Helpers of the tests that feed the instrument library's loaders input out to do harm:
// files written into a folder of the test's own, the message a call raises, and everything a
// control publishes, which a refused input must leave as it was.
#pragma once

#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_persist.h"
#include "tests/instruments/instrument_files.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

inline QStringList Everything(QObject* control)
{
    QStringList lines;
    SaveObjectToStringList(control, QString(), lines);
    return lines;
}

class HostileFile : public testing::Test
{
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString Write(const char* name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Path(name);
    }
    QTemporaryDir dir;
};
