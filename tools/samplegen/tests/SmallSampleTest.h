#pragma once

#include "ProduktFileStructure.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "SharedSmallSample.h"
#include "VLMapManager.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test suite over one small sample product, written by the generator itself, so the
// tests read exactly what a user's run would write. The test run writes it once for all
// such tests (the CTest fixture velmora_small_sample) and names it in VELMORA_SMALL_SAMPLE;
// without it, as when a test program is run by hand, each suite writes its own.
// `Base` is the fixture it extends: testing::Test, or GlTestContext for a suite that also
// draws with OpenGL.
template <class Base>
class SmallSampleFixture : public Base
{
protected:
    static void SetUpTestSuite()
    {
        problem.clear();
        shared = sharedSmallSample(&problem);
        if (!shared.isEmpty())
            return;
        folder = new QTemporaryDir;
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
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    static QString root() { return shared.isEmpty() ? folder->filePath(QStringLiteral("sample")) : shared; }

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

    static inline QString shared;
    static inline QTemporaryDir *folder = nullptr;
    static inline QString problem;
};

using SmallSampleTest = SmallSampleFixture<testing::Test>;
