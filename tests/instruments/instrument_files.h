// What the instrument library's tests share around files: a file read or written whole, the
// golden files written by hand from the formats, and the message of the library's error.
#pragma once

#include "instruments/canvas/i_exception.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The file's bytes, or none when it cannot be read.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray Golden(const char* name)
{
    return ReadAll(QStringLiteral(DSP_TEST_DATA_DIR "/instruments/golden/") + QString::fromLatin1(name));
}

// The whole message of the library's error (NUL bytes included), or "no error".
inline std::string MessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const InstrumentError& e) {
        return e.Text();
    }
    return "no error";
}

// The call fails with the library's error of this message.
inline void ExpectError(const char* message, const std::function<void()>& f)
{
    EXPECT_EQ(MessageOf(f), message);
}
