// The scenes page over a main window whose view shows a map with a drawing: a scene that
// replaces the drawing asks about it once, before any of its packed maps is unpacked, and
// is not loaded when the user chooses to save first.
#include "BoxAnswerer.h"
#include "MapInfoExt.h"
#include "MapWindowFixture.h"
#include "PageSzenen2.h"
#include "PaintItemManager.h"
#include "ProduktFileStructure.h"
#include "SceneFileWriter.h"
#include "Szene.h"
#include "TestAtlasMaps.h"
#include "TestCatalogue.h"
#include "TestServices.h"
#include "Unzip2.h"
#include "VLMapManager.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The map the view shows, with a drawing on it.
const QString kShown = kMapA;

bool writeScene(const QString &path, const QStringList &mapIds)
{
    SceneFrame frame;
    frame.version = QStringLiteral("2.6.1.10047");
    frame.produkt = kAtlas;
    QDomElement scene;
    QDomDocument document = SceneFileWriter::document(frame, &scene);
    SceneLayout layout;
    for (const QString &id : mapIds) {
        SceneViewState view;
        view.active = layout.views.isEmpty();
        view.mapId = id;
        view.zoom = 0.5;
        layout.views << view;
    }
    SceneFileWriter::appendMapManager(scene, layout);
    SceneFileWriter::appendPaintManager(scene, { 0 });
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SceneFileWriter::write(path, document);
}

class SceneBrowserDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        setUpProductFilesAndDocuments(m_services, m_files, m_temp);
        m_maps.setProdukt(&m_files);
        m_services.files = &m_files;
        m_services.atlas = kAtlas;
        m_szene.setProdukt(&m_files, nullptr);
        for (const QString &id : { kShown, kPacked }) {
            addTitledEntry(m_maps, id);
            ASSERT_NE(addColourMap(m_catalogue, id, 256, 128, 4, flat(QColor(90, 140, 60))), nullptr);
        }
        ASSERT_TRUE(QDir().mkpath(m_files.mapFilePath(kShown, 18)));
        QFile archive(m_files.mapFilePath(kPacked, 21));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.write("archive");
        archive.close();

        ASSERT_NO_FATAL_FAILURE(openMainWindow(m_window, m_services));
        m_control = std::make_unique<VLViewControl>();
        m_window->setMapManager(&m_maps);
        m_control->setMapManager(&m_maps);
        m_window->connectViewControl(m_control.get());
        // The control's archives go nowhere: the page waits for its own worker.
        m_control->setUnzipWorker(nullptr);
        m_control->initialize();
        m_control->changeMapView(m_control->activeView(), kShown, true);
        m_control->activeView()->paintManager()->addPaintItem(new QGraphicsRectItem(0, 0, 10, 10));
        ASSERT_TRUE(m_control->activeView()->paintManager()->hasPaintItem());
        m_page = std::make_unique<PageSzenen2>();
        m_page->setSzene(&m_szene);
        m_page->setMapManager(&m_maps);
        m_page->setViewControl(m_control.get());
        m_page->setUnzipWorker(&m_unzip);
    }
    void TearDown() override
    {
        m_page.reset();
        m_control.reset();
        m_window.reset();
    }

    SceneServices m_services;
    QTemporaryDir m_temp;
    ProduktFileStructure m_files;
    VLMapManager m_maps;
    TestCatalogue m_catalogue;
    Szene m_szene { nullptr, nullptr };
    Unzip2 m_unzip;
    std::unique_ptr<VLSkinManager> m_window;
    std::unique_ptr<VLViewControl> m_control;
    std::unique_ptr<PageSzenen2> m_page;
};

} // namespace

TEST_F(SceneBrowserDrawing, DrawingQuestionComesBeforeAnyUnpacking)
{
    const QString saveText = QStringLiteral("Möchten Sie die aktuelle Szene speichern?");
    struct Case {
        const char *name;
        QStringList mapIds;
        QMessageBox::StandardButton answer;
        bool result;
        bool waits;  // loading goes on once the worker is done
        bool loaded; // loaded at once
    };
    const Case cases[] = {
        { "packed, save first", { kPacked }, QMessageBox::Yes, false, false, false },
        { "packed, drawing dropped", { kPacked }, QMessageBox::No, true, true, false },
        { "unpacked, save first", { kShown }, QMessageBox::Yes, false, false, false },
        { "unpacked, drawing dropped", { kShown }, QMessageBox::No, true, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(m_temp.path()).filePath(QStringLiteral("szene.vl"));
        ASSERT_TRUE(writeScene(path, c.mapIds));
        m_control->interactiveChange = true;
        QSignalSpy loaded(&m_szene, &Szene::signalSzeneLaden);
        // The control keeps its last queued archives; a refused scene queues nothing new.
        const QStringList queuedBefore = m_control->pendingArchives();
        {
            BoxAnswerer answers({ c.answer });
            EXPECT_EQ(m_page->szeneLaden(path, false), c.result);
            EXPECT_EQ(answers.texts, QStringList { saveText });
            EXPECT_EQ(answers.unexpected, 0);
        }
        EXPECT_EQ(m_page->isLoadAfterUnzip(), c.waits);
        EXPECT_EQ(m_control->pendingArchives(), c.waits ? QStringList { kPacked } : queuedBefore);
        EXPECT_EQ(loaded.size(), c.loaded ? 1 : 0);
        if (c.waits) {
            BoxAnswerer none({});
            m_unzip.arm();
            ASSERT_TRUE(waitFor([&] { return loaded.size() == 1; }, 20000));
            EXPECT_EQ(none.unexpected, 0);
            EXPECT_TRUE(m_control->interactiveChange);
        }
        // A save panel opened by the Yes answer is closed again for the next case.
        m_control->interactiveChange = true;
    }
}
