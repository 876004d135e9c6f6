/*
 * Builds the ground the tests of both suites run on, fresh for each test. SetUp lays out a
 * temporary program folder with a tile container and a lesson folder, fills the map record, shows
 * the view and only then creates the game and hands it all of these. Tests add lessons through
 * writeLesson(), steer the game through its slots and compare what the sound recorder has
 * collected with paths from resource().
 */
#pragma once

// A place-finding game on a real game scene in an OpenGL view over a plain test map, its
// sounds recorded, its lessons written into a temporary exercise folder.
#include "ColourTileContainer.h"
#include "ExerciseTestServices.h"
#include "GeoDartManager2.h"
#include "GeoDartSound.h"
#include "LessonFileWriter.h"
#include "MapInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Keeps the paths in the order of the calls and plays nothing, so a test can compare the whole
// sequence.
class RecordedSound : public GeoDartSound
{
public:
    void play(const QString &path) override { played << path; }
    QStringList played;
};

class GeoDartFixture : public testing::Test
{
protected:
    static constexpr int kMapWidth = 2000;
    static constexpr int kMapHeight = 1000;

    explicit GeoDartFixture(double scale = 1.0) : services(scale) {}

    void SetUp() override
    {
        // Set before the game exists: the tests expect its sound paths below this folder, as
        // resource() builds them.
        qputenv("VELMORA_PROGRAM_DIR", QFile::encodeName(m_dir.path()));
        const QString folder = m_dir.filePath(QStringLiteral("Aufgaben"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString idx = m_dir.filePath(QStringLiteral("K_123456.idx"));
        ASSERT_TRUE(ColourTileContainer::Write(idx.toStdString(), kMapWidth, kMapHeight,
                                               Tile::CPictureContainer::TypeTga32));
        info.id = QStringLiteral("123456");
        info.idxFile = idx;
        info.lessonPath = folder;
        info.width = kMapWidth;
        info.height = kMapHeight;

        view.setViewport(new QOpenGLWidget);
        view.setFrameStyle(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(800, 500);
        view.show();
        // The OpenGL viewport has its context only once it has been shown, so the game comes after
        // this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        game = std::make_unique<GeoDartManager2>();
        // The game gets addresses of fixture members; TearDown destroys it before they go.
        game->setSoundOutput(&sound);
        game->setMapInfo(&info);
        game->setToView(&view);
        game->seedRandom(7);
        game->gameData()->seedRandom(7);
    }
    void TearDown() override
    {
        game.reset();
        qunsetenv("VELMORA_PROGRAM_DIR");
    }

    QString lessonFile(const QString &category) const
    {
        return QDir(info.lessonPath)
            .filePath(LessonFileWriter::categoryFileName(QStringLiteral("G_"), info.id, category));
    }
    // A GeoDart lesson whose places lie at `places` (map pixels), named by `names`.
    void writeLesson(const QString &category, const QStringList &names, const QList<QPointF> &places = {})
    {
        LessonFileWriter writer;
        writer.root = LessonFileWriter::GeoDart;
        writer.mapId = info.id;
        writer.mapSize = QSize(kMapWidth, kMapHeight);
        writer.category = category;
        for (int i = 0; i < names.size(); ++i) {
            // Names without a place get one on a slanting row: index 2 lies at (220, 240).
            const QPointF place = i < places.size() ? places.at(i) : QPointF(100 + 60 * i, 200 + 20 * i);
            writer.tasks << LessonTask{names.at(i), QString(), QString(), QString(), place, place};
        }
        ASSERT_TRUE(writer.write(lessonFile(category)));
    }
    QString resource(const QString &relative) const
    {
        // Only the folder part gets native separators; `relative` keeps its slashes, as the paths
        // are compared as text.
        return QDir::toNativeSeparators(m_dir.path() + QStringLiteral("/Ressourcen/")) + relative;
    }

    ExerciseTestServices services;
    QTemporaryDir m_dir;
    MapInfo info;
    QGraphicsView view;
    RecordedSound sound;
    std::unique_ptr<GeoDartManager2> game;
};
