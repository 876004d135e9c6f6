#pragma once

#include "ProduktFileStructure.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "VLMapManager.h"

#include <QProcess>
#include <QSignalSpy>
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

    // Loads the sample product's catalogue through the atlas program's catalogue manager,
    // as the running product does; false when the load does not end.
    static bool loadCatalogue(ProduktFileStructure *files, VLMapManager *manager)
    {
        files->setAtlasId(SampleAtlas::atlasId());
        files->setMaterialPath(SampleLayout(root()).materialFolder());
        files->init();
        manager->setProdukt(files);
        QSignalSpy finished(manager, &VLMapManager::signalMapManagerFinished);
        manager->init();
        return finished.wait(60000);
    }

    static inline QTemporaryDir *folder = nullptr;
    static inline QString problem;
};
