#pragma once

#include "BrowserCatalogue.h"
#include "CfScene.h"
#include "ElapsedClock.h"
#include "MainGraphicsView.h"
#include "WheelFixtures.h"
#include "ZEPH_CImageWheel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A clock the test advances by hand.
class ManualClock : public ElapsedClock
{
public:
    void restart() override { m_elapsed = 0; }
    qint64 elapsed() const override { return m_elapsed; }
    void advance(qint64 ms) { m_elapsed += ms; }

private:
    qint64 m_elapsed = 0;
};

// Services of a running product whose theme folder lies in a temporary shared folder.
class CoverFlowServices : public CategoryServices
{
public:
    ProduktFileStructure *productFiles() override { return files; }
    ProduktFileStructure *files = nullptr;
};

// Answers the message box that a call opens once `ready` holds (or a minute has passed,
// so that a failing test ends), with `answer`, and keeps its text and format. A second box
// is closed with Escape and counted.
class LateAnswerer : public QObject
{
public:
    LateAnswerer(QMessageBox::StandardButton answer, std::function<bool()> ready = [] { return true; })
        : m_answer(answer)
        , m_ready(std::move(ready))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
        m_since.start();
    }

    QStringList texts;
    QList<Qt::TextFormat> formats;
    int boxes = 0;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || (!m_ready() && m_since.elapsed() < 60000))
            return;
        ++boxes;
        texts << box->text();
        formats << box->textFormat();
        if (QAbstractButton *button = boxes == 1 ? box->button(m_answer) : nullptr)
            button->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton m_answer;
    std::function<bool()> m_ready;
    QTimer m_timer;
    QElapsedTimer m_since;
};

// A shared folder of its own, set before the product's folders are first asked for.
struct SharedFolder
{
    SharedFolder() { qputenv("VELMORA_SHARED_DIR", QFile::encodeName(dir.path())); }
    ~SharedFolder() { qunsetenv("VELMORA_SHARED_DIR"); }
    QTemporaryDir dir;
};

// A cover flow in its OpenGL view over a small product: an installed map with a 3D block
// diagram ("m0"), a map that is not installed ("m1"), one with exercises and a Coach link
// ("m2"), one reached through a theme ("m3#2.1"), an id the catalogue does not know
// ("x9") and a double page ("570310_012_1"). Every entry has its own thumbnail.
class CoverFlowTest : public testing::Test
{
protected:
    static QStringList ids()
    {
        return {QStringLiteral("m0"), QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3#2.1"),
                QStringLiteral("x9"), QStringLiteral("570310_012_1")};
    }

    void SetUp() override
    {
        ASSERT_TRUE(shared.dir.isValid());
        loadKnownColours();
        services.files = &catalogue.files();
        catalogue.addMap(QStringLiteral("m0"), QStringLiteral("Welt – Staaten"), QStringLiteral("10"), 0, MapHas3D);
        catalogue.addMap(QStringLiteral("m1"), QStringLiteral("Welt – Klima"), QStringLiteral("11"), 0, {}, false);
        catalogue.addMap(QStringLiteral("m2"), QStringLiteral("Europa – Flüsse"), QStringLiteral("12"), 1,
                         MapAufgaben | MapLinkCoach)
            ->linkCoach = QStringLiteral("https://coach.example.org/m2");
        catalogue.addMap(QStringLiteral("m3"), QStringLiteral("Alpen"), QStringLiteral("13"), 1);
        catalogue.addPage(QStringLiteral("570310_012_1"), QStringLiteral("Seite 12"), 1, {QStringLiteral("m2")});
        const QString theme = catalogue.files().themePath();
        ASSERT_TRUE(QDir().mkpath(theme));
        ASSERT_TRUE(WheelFixtures::WriteTableau(QFile::encodeName(theme + QStringLiteral("/tableau.png")).toStdString()));
        ASSERT_TRUE(WheelFixtures::WriteJpeg(
            QFile::encodeName(theme + QStringLiteral("/platzhalter_thumbnail.jpg")).toStdString(), 64, 64,
            [](int, int) { return WheelFixtures::SRgb{90, 90, 90}; }));
        const QRgb colours[] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200),
                                qRgb(200, 200, 30), qRgb(30, 200, 200), qRgb(200, 30, 200)};
        int i = 0;
        for (const QString &id : ids()) {
            const QString plain = id.section(QLatin1Char('#'), 0, 0);
            catalogue.writeThumbnail(plain, 300, 200, colours[i++]);
            files << catalogue.thumbnailPath(plain);
        }
        titles = {{QStringLiteral("m0"), QStringLiteral("Welt – Staaten")},
                  {QStringLiteral("m1"), QStringLiteral("Welt – Klima")},
                  {QStringLiteral("m2"), QStringLiteral("Europa – Flüsse")},
                  {QStringLiteral("m3#2.1"), QStringLiteral("Alpen")},
                  {QStringLiteral("x9"), QStringLiteral("Unbekannt")},
                  {QStringLiteral("570310_012_1"), QStringLiteral("Seite 12")}};

        scene = std::make_unique<CfScene>();
        scene->setMapManager(services.maps);
        scene->setClock(&clock);
        scene->setTitleLabel(&title);
        view = std::make_unique<MainGraphicsView>();
        view->setScene(scene.get());
        view->resize(viewSize());
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void TearDown() override
    {
        // The wheel's textures go while the view's context exists.
        scene.reset();
        view.reset();
    }

    virtual QSize viewSize() const { return QSize(800, 500); }

    // Fills the wheel with the product's entries and waits until `id` rests in front.
    void fill(const QString &id = QStringLiteral("m0"))
    {
        scene->setThumbnailFileList(files, ids());
        scene->setThumbnailIdMap(titles);
        scene->goToFrame(id);
        restOn(id);
    }

    // Waits until the entry of `id` is in front and the wheel needs no more paints.
    void restOn(const QString &id)
    {
        const int index = ids().indexOf(id);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return scene->frontIndex() == index && !scene->isActiveCFTimer(CfScene::RepaintTimer); }, 60000))
            << "front " << scene->frontIndex() << " instead of " << index;
    }

    ZEPH_CImageWheel *wheel() const { return scene->imageWheel(); }

    // A left-button event on the view at a scene point (scene units are the view's
    // logical pixels).
    void mouse(QEvent::Type type, QPointF scenePoint, Qt::MouseButtons held)
    {
        const QPoint at = view->mapFromScene(scenePoint);
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void press(QPointF at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void release(QPointF at) { mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    // Press, then release `ms` later by the test's clock.
    void click(QPointF at, qint64 ms = 0)
    {
        press(at);
        clock.advance(ms);
        release(at);
    }

    SharedFolder shared;
    CoverFlowServices services;
    BrowserCatalogue catalogue{services};
    QStringList files;
    QMap<QString, QString> titles;
    ManualClock clock;
    QWidget titleParent;
    QLabel title{&titleParent};
    std::unique_ptr<CfScene> scene;
    std::unique_ptr<MainGraphicsView> view;
};
