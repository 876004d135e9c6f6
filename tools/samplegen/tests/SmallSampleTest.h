#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test suite over one small sample product, written once per suite by the generator
// itself, so the tests read exactly what a user's run would write.
class SmallSampleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        problem.clear();
        QProcess generator;
        generator.setProcessChannelMode(QProcess::MergedChannels);
        generator.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/samplegen/samplegen"),
                        {QStringLiteral("--small"), QStringLiteral("--out"), root()});
        if (!generator.waitForFinished(300000) || generator.exitCode() != 0)
            problem = QString::fromUtf8(generator.readAll());
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(problem.isEmpty()) << problem.toStdString(); }

    static QString root() { return folder->filePath(QStringLiteral("sample")); }

    static inline QTemporaryDir *folder = nullptr;
    static inline QString problem;
};
