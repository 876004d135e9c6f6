#include "BoxAnswerer.h"
#include "ExerciseTestServices.h"
#include "LektionenManager.h"
#include "LektionenWidget.h"
#include "Map.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "ui_LektionenWidget.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

void touch(const QString &folder, const QStringList &names)
{
    QDir().mkpath(folder);
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        file.open(QIODevice::WriteOnly);
    }
}

TEST(LessonManager, CategoriesFromFileNames)
{
    QTemporaryDir dir;
    const struct
    {
        QStringList files;
        QStringList kind0;
        QStringList kind1;
    } cases[] = {
        {{"A_123456_Gebirge_und_Berge.xml"}, {"Gebirge und Berge"}, {}},
        {{"G_123456_Hauptstaedte.xml"}, {}, {"Hauptstädte"}},
        {{"A_123456_Fluesse.xml", "A_123456_Fluesse.alt.xml"}, {"Flüsse", "Flüsse"}, {}},
        {{"a_123456_Orte.xml"}, {}, {}},
        {{"A_999999_Orte.xml"}, {"A 999999 Orte"}, {}},
        {{"G_123456_A_Seen.xml"}, {"G 123456 A Seen"}, {"A Seen"}},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString folder = dir.filePath(QString::number(n++));
        touch(folder, c.files);
        EXPECT_EQ(LektionenManager::getCategories(QStringLiteral("123456"), QStringLiteral("A_"), folder), c.kind0)
            << c.files.join(' ').toStdString();
        EXPECT_EQ(LektionenManager::getCategories(QStringLiteral("123456"), QStringLiteral("G_"), folder), c.kind1)
            << c.files.join(' ').toStdString();
    }
    EXPECT_TRUE(LektionenManager::getCategories(QStringLiteral("1"), QStringLiteral("A_"), QString()).isEmpty());
}

// One map whose exercise folder the test chooses.
class OneMapCatalogue : public MapCatalogue
{
public:
    explicit OneMapCatalogue(const QString &lessonFolder)
    {
        entry.id = QStringLiteral("123456");
        entry.lessonPath = lessonFolder;
        MapCatalogue::install(this);
    }
    ~OneMapCatalogue() override { MapCatalogue::install(nullptr); }
    MapInfoExt *mapInfoExt(const QString &id) override { return id == entry.id ? &entry : nullptr; }
    QString thumbnailFolder() const override { return QString(); }
    MapInfoExt entry;
};

TEST(LessonManager, NoExercisesGivesOneMessage)
{
    ExerciseTestServices services;
    QTemporaryDir dir;
    touch(dir.filePath("Aufgaben"), {"a_123456_Orte.xml", "Notizen.xml"});
    for (const QString &folder : {dir.filePath("Aufgaben"), dir.filePath("missing")}) {
        OneMapCatalogue catalogue(folder);
        Map map(QStringLiteral("123456"));
        LektionenManager manager;
        manager.setMainMap(&map);
        QSignalSpy panels(&manager, &LektionenManager::signalShowMapPanels);
        BoxAnswerer boxes({QMessageBox::Ok});
        manager.startLessons(QStringLiteral("123456"));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles.first(), "Information");
        EXPECT_EQ(boxes.texts.first(), "Für die gewählte Karte stehen leider keine Aufgaben zur Verfügung.");
        EXPECT_TRUE(manager.lessonKinds().isEmpty());
        EXPECT_FALSE(manager.hasLektionenWidget() && manager.lektionenWidget()->isVisible());
        EXPECT_EQ(panels.size(), 0);
    }
}

TEST(LessonManager, ChooserShowsTheKindsOfTheFiles)
{
    ExerciseTestServices services;
    QTemporaryDir dir;
    const QString folder = dir.filePath("Aufgaben");
    touch(folder, {"G_123456_Orte.xml", "G_123456_Hauptstaedte.xml"});
    OneMapCatalogue catalogue(folder);
    Map map(QStringLiteral("123456"));
    LektionenManager manager;
    manager.setMainMap(&map);
    QSignalSpy panels(&manager, &LektionenManager::signalShowMapPanels);
    QSignalSpy headerBar(&manager, &LektionenManager::signalHeaderBarEnabled);
    manager.startLessons(QStringLiteral("123456"));
    EXPECT_EQ(manager.lessonKinds(), (QMap<int, QString>{{1, QStringLiteral("GeoDart")}}));
    EXPECT_EQ(manager.lessonCategories().value(1), QStringList({"Hauptstädte", "Orte"}));
    LektionenWidget *chooser = manager.lektionenWidget();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->form()->cbLektion->count(), 1);
    EXPECT_EQ(chooser->aufgabe(), 1);
    ASSERT_EQ(panels.size(), 1);
    EXPECT_FALSE(panels.takeFirst()[0].toBool());
    ASSERT_EQ(headerBar.size(), 1);
    EXPECT_FALSE(headerBar.takeFirst()[0].toBool());

    // "Beenden" gives the map back.
    chooser->form()->btnAnleitung->click();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_FALSE(manager.isStarted());
    ASSERT_EQ(panels.size(), 1);
    EXPECT_TRUE(panels.takeFirst()[0].toBool());
    ASSERT_EQ(headerBar.size(), 1);
    EXPECT_TRUE(headerBar.takeFirst()[0].toBool());

    manager.slotClickedItem(7516);
    EXPECT_TRUE(chooser->isVisible());
    manager.closeLessons();
    EXPECT_FALSE(chooser->isVisible());
}

} // namespace
