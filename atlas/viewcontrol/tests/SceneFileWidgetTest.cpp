// The scene-file manager without map views: where named scenes go and what it asks, the
// summaries of hand-made files, the known files and the messages of loading and deleting,
// and the save panel's own behaviour.
#include "BoxAnswerer.h"
#include "MapWindowFixture.h"
#include "ProduktFileStructure.h"
#include "Settings.h"
#include "Szene.h"
#include "TestServices.h"
#include "VLSzeneInputWidget.h"
#include "ui_SzeneInputWidget2.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "WaitFor.h"

namespace {

// Every view gets id 0 and is marked active, which is enough for tests that look only at map ids.
// The ids are inserted unescaped, so slashes and dots reach the reader as given.
QByteArray sceneXml(const QStringList &mapIds)
{
    QByteArray views;
    for (const QString &id : mapIds)
        views += "<view id=\"0\" active=\"1\"><mapInfo mapId=\"" + id.toUtf8() + "\"><view zoom=\"1\"/></mapInfo></view>";
    return "<?xml version=\"1.0\" ?><vl version=\"2.6.1.10047\" produkt=\"570310\"><scene><titel>T</titel>"
           "<manager id=\"map\" layout=\"normal\">"
        + views + "</manager><manager id=\"paint\"/></scene></vl>";
}

// The scene manager runs with a null view control, so loading and saving can be tested without
// maps. The panel is declared before the manager and so is destroyed after it, which matters
// because the manager was given the panel's address.
class SceneFile : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        setUpProductFilesAndDocuments(m_services, m_files, m_temp);
        m_services.files = &m_files;
        m_szene.setProdukt(&m_files, nullptr);
        m_szene.setInputWidget(&m_panel);
        // Completes the way of a save: the panel emits the code of the clicked item and the
        // manager acts on it. Without this connection, code 5732 would write nothing.
        QObject::connect(&m_panel, &SzeneInputWidget2::signalClickedItem, &m_szene, &Szene::slotClickedItem);
        // Without a preview the file is written during the click, so tests can look at it at once.
        // With a preview the write is delayed by a timer.
        m_panel.form()->chkPreview->setChecked(false);
    }

    // The folder for scenes saved under a typed name. Expected paths are built from it.
    QString own() const { return m_szene.fileDirectory(QStringLiteral("Szenen")); }
    // Uses native separators because the results are compared as plain strings with the paths the
    // manager reports.
    QString file(const QString &folder, const QString &name) const { return QDir::toNativeSeparators(folder + QLatin1Char('/') + name); }
    // Creates missing folders first and replaces an existing file. A short write counts as
    // failure, so a test does not go on with half a file.
    static bool put(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // A missing file and an empty one give the same result, so tests that need the difference ask
    // QFile::exists().
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    SceneServices m_services;
    QTemporaryDir m_temp;
    ProduktFileStructure m_files;
    VLSzeneInputWidget m_panel;
    Szene m_szene { nullptr, nullptr };
};

} // namespace

// Runs each case through the real panel, either by typing the name or by a replaced file dialog,
// and then checks the boxes, the files on disk and the list of known scenes.
TEST_F(SceneFile, NamesAndPaths)
{
    struct Case {
        const char *name;
        QString text;
        // True if the text is the path returned by the file chooser, false if it is typed into the
        // name field.
        bool fromDialog;
        QString existing;    // a file there before the save, relative to the temporary folder or "Szenen"
        QList<QMessageBox::StandardButton> answers;
        QString written;     // where the scene must be afterwards; empty: nowhere new
        QStringList titles;
        // A refused name leaves the panel open for correction. Answering No to overwriting closes
        // it, and so does a failed write.
        bool panelOpen;
    };
    // This folder has to exist, in contrast to "missing", which is not created so that the write
    // there fails.
    const QString elsewhere = m_temp.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    // The extension is added unless the name already ends in ".vl" in either case: "Reise.VL"
    // stays as it is, "Reise.vlbg" becomes "Reise.vlbg.vl". Overwriting is asked about only for
    // typed names; a path chosen in the dialog and the name "letzte Szene" replace the file
    // without a box.
    const Case cases[] = {
        { "typed name", QStringLiteral("Reise"), false, {}, {}, file(own(), QStringLiteral("Reise.vl")), {}, false },
        { "typed name, existing, No", QStringLiteral("Reise"), false, file(own(), QStringLiteral("Reise.vl")),
          { QMessageBox::No }, {}, { QStringLiteral("Warnung") }, false },
        { "typed name, existing, Yes", QStringLiteral("Reise"), false, file(own(), QStringLiteral("Reise.vl")),
          { QMessageBox::Yes }, file(own(), QStringLiteral("Reise.vl")), { QStringLiteral("Warnung") }, false },
        { "capital extension", QStringLiteral("Reise.VL"), false, file(own(), QStringLiteral("Reise.VL")),
          { QMessageBox::No }, {}, { QStringLiteral("Warnung") }, false },
        { "other extension", QStringLiteral("Reise.vlbg"), false, {}, {}, file(own(), QStringLiteral("Reise.vlbg.vl")), {},
          false },
        { "slash refused", QStringLiteral("a/b"), false, {}, { QMessageBox::Ok }, {}, { QStringLiteral("Information") },
          true },
        { "backslash refused", QStringLiteral("..\\b"), false, {}, { QMessageBox::Ok }, {},
          { QStringLiteral("Information") }, true },
        { "chosen path", file(elsewhere, QStringLiteral("x.vl")), true, file(elsewhere, QStringLiteral("x.vl")), {},
          file(elsewhere, QStringLiteral("x.vl")), {}, false },
        { "chosen path without extension", file(elsewhere, QStringLiteral("y")), true, {}, {},
          file(elsewhere, QStringLiteral("y.vl")), {}, false },
        { "last scene", QStringLiteral("letzte Szene"), false, file(own(), QStringLiteral("letzte Szene.vl")), {},
          file(own(), QStringLiteral("letzte Szene.vl")), {}, false },
        { "failed write", file(m_temp.filePath(QStringLiteral("missing")), QStringLiteral("z.vl")), true, {},
          { QMessageBox::Ok }, {}, { QStringLiteral("Dateifehler") }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder. A file left by the case before would bring up an
        // overwrite question nobody expects and spoil the count of files below.
        QDir(own()).removeRecursively();
        QDir().mkpath(own());
        if (!c.existing.isEmpty()) {
            // The content "old" shows later whether the file was replaced.
            ASSERT_TRUE(put(c.existing, "old"));
        }
        m_panel.show();
        if (c.fromDialog) {
            // Stands in for the file dialog and returns the path of the case. Code 13 is the click
            // that asks the chooser.
            m_panel.setFileChooser([&](QWidget *, const QString &, const QString &, const QString &) { return c.text; });
            m_panel.slotClickedItem(13);
        } else {
            QTest::keyClicks(m_panel.form()->lineFileNamen, c.text);
        }
        // Has to exist before the save is clicked, because a message box is answered while that
        // call is still running. It gives the answers in order and records titles and texts.
        BoxAnswerer answerer(c.answers);
        m_panel.slotClickedItem(5732);
        EXPECT_EQ(answerer.titles, c.titles);
        // Counts boxes for which the case had no answer left.
        EXPECT_EQ(answerer.unexpected, 0);
        EXPECT_EQ(m_panel.isVisible(), c.panelOpen);
        // The question names the text as typed, so it says "Reise" and not "Reise.vl".
        if (c.titles.value(0) == QLatin1String("Warnung")) {
            EXPECT_EQ(answerer.texts.value(0), QStringLiteral("Es existiert bereits eine Datei mit dem Namen \"%1\" im "
                                                              "Verzeichnis \"%2\". Möchten Sie diese überschreiben?")
                                                   .arg(c.text, own()));
        }
        if (c.titles.value(0) == QLatin1String("Information")) {
            EXPECT_EQ(answerer.texts.value(0), QStringLiteral("Der Szenenname darf keine Schrägstriche enthalten."));
        }
        if (c.titles.value(0) == QLatin1String("Dateifehler")) {
            EXPECT_EQ(answerer.texts.value(0),
                      QStringLiteral("Fehler beim Speichern der Szenendatei \"%1\"").arg(c.text));
        }
        // Whenever the existing file is not the one to be written, as after the answer No, it must
        // keep its old content.
        if (!c.existing.isEmpty() && c.written != c.existing) {
            EXPECT_EQ(bytes(c.existing), QByteArray("old"));
        }
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(bytes(c.written).startsWith("<?xml version=\"1.0\" ?>\n<vl"));
            EXPECT_TRUE(m_szene.knownSceneFiles().contains(c.written));
        }
        // Counts the files in "Szenen" so that stray ones are noticed: one for a file that was
        // there before, one more for a newly written one with another path. Overwriting "Reise.vl"
        // gives 1 + 0, a new "Reise" gives 0 + 1, and a path in the other folder gives 0.
        EXPECT_EQ(QDir(own()).entryList(QDir::Files).size(),
                  int(!c.existing.isEmpty() && c.existing.startsWith(own()))
                      + int(!c.written.isEmpty() && c.written.startsWith(own()) && c.written != c.existing));
        // A scene that could not be written must not enter the list of known files.
        if (c.text.contains(QLatin1String("missing"))) {
            EXPECT_TRUE(m_szene.knownSceneFiles().filter(QStringLiteral("missing")).isEmpty());
        }
        m_panel.hide();
    }
}

// With the preview box checked, the click starts a timer of 250 ms and writes nothing yet. The
// timer is checked directly after the click, before any event loop could let it fire.
TEST_F(SceneFile, PreviewWriteWaitsForTheSnapshot)
{
    m_panel.form()->chkPreview->setChecked(true);
    m_panel.show();
    QTest::keyClicks(m_panel.form()->lineFileNamen, QStringLiteral("Mit Bild"));
    m_panel.slotClickedItem(5732);
    const QString path = file(own(), QStringLiteral("Mit Bild.vl"));
    EXPECT_EQ(m_szene.saveTimer()->interval(), 250);
    EXPECT_TRUE(m_szene.saveTimer()->isActive());
    EXPECT_FALSE(QFile::exists(path));
    // Waiting runs the event loop, which the timer needs in order to fire. The limit is far above
    // 250 ms to allow for slow machines.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path); }, 10000));
    EXPECT_TRUE(bytes(path).contains("<preview source=\"\"/>"));
    EXPECT_TRUE(m_szene.knownSceneFiles().contains(path));
    // The box keeps the user's choice for the next save.
    EXPECT_TRUE(m_panel.isSavePreview());
}

// Reads every file in three ways: getSzenenContent() for the map ids, details() with the picture
// and details() without it. The title and the scene count must agree between the last two.
TEST_F(SceneFile, Summaries)
{
    struct Case {
        const char *name;
        QByteArray xml;
        QStringList mapIds;
        QString titel;
        int sceneCount;
        bool preview;
    };
    // A picture made at run time, so the preview case has valid PNG data. Its pixels are left
    // unset, as the test asks only whether it can be decoded.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    // Map ids are taken from the child elements of a view whatever their name, so "other"
    // contributes "b". An empty id leaves the whole list empty, even though "c" follows it. Scenes
    // are counted at any depth, giving three in the fourth case, while the ids come from the first
    // scene. A root without a scene yields ids but no title and a count of 0.
    const Case cases[] = {
        { "views of two managers in order",
          "<vl produkt=\"570310\"><scene><titel>Reise</titel><manager id=\"map\"><view><mapInfo mapId=\"a\"/></view>"
          "<view><other mapId=\"b\"/></view></manager><manager id=\"paint\"/><manager id=\"map\"><view><mapInfo "
          "mapId=\"c\"/></view></manager></scene></vl>",
          { "a", "b", "c" }, QStringLiteral("Reise"), 1, false },
        { "an empty map id clears the list",
          "<vl><scene><manager id=\"map\"><view><mapInfo mapId=\"a\"/></view><view><mapInfo mapId=\"\"/></view>"
          "<view><mapInfo mapId=\"c\"/></view></manager></scene></vl>",
          {}, {}, 1, false },
        { "root without scene",
          "<vl produkt=\"570310\"><titel>Nicht</titel><manager id=\"map\"><view><mapInfo mapId=\"a\"/></view>"
          "</manager></vl>",
          { "a" }, {}, 0, false },
        { "three scenes",
          "<vl><scene><manager id=\"map\"><view><mapInfo mapId=\"a\"/></view></manager></scene><scene/><x><scene/></x></vl>",
          { "a" }, {}, 3, false },
        { "undecodable preview", "<vl><scene><titel>P</titel><preview source=\"bm8gcG5n\"/></scene></vl>", {},
          QStringLiteral("P"), 1, false },
        { "preview", "<vl><scene><preview source=\"" + png.toBase64() + "\"/></scene></vl>", {}, {}, 1, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One path is rewritten for every case, so details() must notice the new content and not
        // return the summary of the case before.
        const QString path = m_temp.filePath(QStringLiteral("summary.vl"));
        ASSERT_TRUE(put(path, c.xml));
        SzenenContent content;
        // getSzenenContent() adds to the caller's list instead of replacing it. This entry makes
        // that visible.
        content.mapIds << QStringLiteral("before");
        m_szene.getSzenenContent(path, &content);
        // The earlier entry is expected in front, except where an empty map id has cleared the
        // list. The preview case also has no ids, but nothing clears its list, so "before"
        // remains.
        QStringList expected = c.mapIds;
        if (!c.mapIds.isEmpty() || !QString::fromUtf8(c.xml).contains(QLatin1String("mapId=\"\"")))
            expected.prepend(QStringLiteral("before"));
        EXPECT_EQ(content.mapIds, expected);
        // The expected product number is derived from the file text: a file that does not mention
        // it must give an empty one.
        EXPECT_EQ(content.produkt, QString::fromUtf8(c.xml).contains(QLatin1String("570310")) ? QStringLiteral("570310")
                                                                                          : QString());
        // The fields of this result are all checked before details() is called again, so the test
        // does not depend on the pointer staying valid.
        const SzenenDetails *details = m_szene.details(path);
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->titel, c.titel);
        EXPECT_EQ(details->sceneCount, c.sceneCount);
        EXPECT_EQ(!details->preview.isNull(), c.preview);
        EXPECT_EQ(details->filePath, path);
        // A list of scenes reads the same facts but leaves the picture undecoded, also
        // right after a read with the picture.
        const SzenenDetails *listed = m_szene.details(path, Szene::WithoutPreview);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->titel, c.titel);
        EXPECT_EQ(listed->sceneCount, c.sceneCount);
        EXPECT_TRUE(listed->preview.isNull());
    }
    // The XML is not well-formed. details() then returns null, and getSzenenContent() leaves the
    // list as it was.
    const QString broken = m_temp.filePath(QStringLiteral("broken.vl"));
    ASSERT_TRUE(put(broken, "<vl><scene>"));
    EXPECT_EQ(m_szene.details(broken), nullptr);
    SzenenContent content;
    m_szene.getSzenenContent(broken, &content);
    EXPECT_TRUE(content.mapIds.isEmpty());
}

// Follows the list of known scenes from the settings through a scan of the folders to a second
// manager that reads the saved list.
TEST_F(SceneFile, KnownFiles)
{
    const QString a = file(own(), QStringLiteral("a.vl"));
    const QString b = file(own(), QStringLiteral("B.vl"));
    const QString gone = file(own(), QStringLiteral("gone.vl"));
    const QString outside = file(m_temp.filePath(QStringLiteral("out")), QStringLiteral("o.vl"));
    for (const QString &path : { a, b, gone, outside })
        ASSERT_TRUE(put(path, sceneXml({ QStringLiteral("m") })));
    {
        // The block ends the life of the settings object before restoreData() reads the same
        // group.
        Settings settings(QStringLiteral("szene"));
        settings.setValue(QStringLiteral("dirs"), QStringList { outside, gone, m_temp.filePath(QStringLiteral("never.vl")) });
    }
    m_szene.restoreData();
    // Entries without a file are dropped on reading, here "never.vl". The file "gone.vl" still
    // exists at this point and stays.
    EXPECT_EQ(m_szene.knownSceneFiles(), (QStringList { outside, gone }));
    QFile::remove(gone);
    // List 0 scans "Szenen". Newly found files go in front of the known ones, "gone.vl" disappears
    // because its file was just removed, and "o.vl" stays although it lies in another folder.
    EXPECT_EQ(m_szene.szenenFiles(0), (QStringList { b, a, outside }));
    EXPECT_EQ(m_szene.knownSceneFiles(), (QStringList { b, a, outside }));

    // List 1 covers the supplied scenes. It includes subfolders, leaves out files that are not
    // scenes and does not change the known files, whose number stays at 3.
    const QString supplied = m_szene.fileDirectory(QStringLiteral("ReduzurUvevev"));
    ASSERT_TRUE(put(file(supplied, QStringLiteral("s.vl")), sceneXml({ QStringLiteral("m") })));
    ASSERT_TRUE(put(file(supplied + QStringLiteral("/Welt"), QStringLiteral("t.vl")), sceneXml({ QStringLiteral("m") })));
    ASSERT_TRUE(put(file(supplied, QStringLiteral("readme.txt")), "x"));
    QStringList listed = m_szene.szenenFiles(1);
    // Sorting makes the comparison independent of the order of the scan. Upper case sorts before
    // lower case, so "Welt/t.vl" comes before "s.vl".
    listed.sort();
    EXPECT_EQ(listed, (QStringList { file(supplied + QStringLiteral("/Welt"), QStringLiteral("t.vl")), file(supplied, QStringLiteral("s.vl")) }));
    EXPECT_EQ(m_szene.knownSceneFiles().size(), 3);

    // The file name is "S_" followed by the map id. An id containing a path such as "../x" is
    // refused, as it could lead out of the folder. Starter scenes do not enter the known files
    // either.
    EXPECT_TRUE(m_szene.saveStarterSzene(QStringLiteral("570310_001_01_01")));
    EXPECT_TRUE(QFile::exists(file(supplied, QStringLiteral("S_570310_001_01_01.vl"))));
    EXPECT_FALSE(m_szene.saveStarterSzene(QStringLiteral("../x")));
    EXPECT_EQ(m_szene.knownSceneFiles().size(), 3);

    m_szene.saveData();
    // A fresh manager has nothing in memory, so the list and its order can come only from what
    // saveData() stored.
    Szene again(nullptr, nullptr);
    again.setProdukt(&m_files, nullptr);
    again.initialize();
    EXPECT_EQ(again.knownSceneFiles(), (QStringList { b, a, outside }));
}

// Sends each file through laden(), which either loads or deletes it, and compares the return
// value, the boxes, the signal, the known files and the disk.
TEST_F(SceneFile, LoadingAndDeleting)
{
    // The second id has a suffix after "#", which is accepted.
    const QString good = file(own(), QStringLiteral("gut.vl"));
    ASSERT_TRUE(put(good, sceneXml({ QStringLiteral("570310_001_01_01"), QStringLiteral("570310_002_01_01#2") })));
    const QString broken = file(own(), QStringLiteral("kaputt.vl"));
    ASSERT_TRUE(put(broken, "<vl><scene><manager"));
    const QString slash = file(own(), QStringLiteral("slash.vl"));
    ASSERT_TRUE(put(slash, sceneXml({ QStringLiteral("570310_001_01_01"), QStringLiteral("../../etc/passwd") })));
    // Without the part from "#" on, this id is "..", so it must be refused although it contains no
    // slash.
    const QString dots = file(own(), QStringLiteral("dots.vl"));
    ASSERT_TRUE(put(dots, sceneXml({ QStringLiteral("..#1") })));
    const QString missing = file(own(), QStringLiteral("weg.vl"));
    const QString last = file(own(), QStringLiteral("letzte Szene.vl"));
    const QString victim = file(own(), QStringLiteral("opfer.vl"));
    ASSERT_TRUE(put(victim, sceneXml({ QStringLiteral("m") })));
    // The calls add to the list. The files "slash.vl" and "dots.vl" are left out on purpose, so
    // the cases can show that a refused load does not add them.
    m_szene.setSzenenFilelist(0, QString(), { good, broken, victim });
    m_szene.setSzenenFilelist(0, missing, {});
    m_szene.setSzenenFilelist(0, last, {});

    struct Case {
        const char *name;
        QString path;
        bool deleteIt;
        QList<QMessageBox::StandardButton> answers;
        // The expected return value of laden(). It is false for a deletion too, even a successful
        // one.
        bool loaded;
        QStringList titles;
        QString text;
        bool stillKnown;
        bool stillThere;
    };
    // The three deletions share one file, so the confirmed one has to come last. A missing "letzte
    // Szene" leaves the list without a box, while other missing scenes are reported. A file with
    // broken XML stays known.
    const Case cases[] = {
        { "scene", good, false, {}, true, {}, {}, true, true },
        { "missing last scene", last, false, {}, false, {}, {}, false, false },
        { "missing scene", missing, false, { QMessageBox::Ok }, false, { QStringLiteral("Achtung") },
          QStringLiteral("Die zu ladende Szene \"weg\" existiert nicht mehr. Sie wird aus der Szenenliste entfernt."),
          false, false },
        { "broken XML", broken, false, { QMessageBox::Ok }, false, { QStringLiteral("Fehler beim Parsen") }, {}, true,
          true },
        { "map id with a slash", slash, false, { QMessageBox::Ok }, false, { QStringLiteral("Ladefehler") },
          QStringLiteral("Fehler beim Laden der Szene \"%1\"").arg(slash), false, true },
        { "map id \"..\"", dots, false, { QMessageBox::Ok }, false, { QStringLiteral("Ladefehler") }, {}, false, true },
        { "delete, No", victim, true, { QMessageBox::No }, false, { QStringLiteral("Achtung") },
          QStringLiteral("Möchten Sie die ausgewählte Szenen löschen?\n\"opfer\""), true, true },
        // A box closed without an answer keeps the file as well.
        { "delete, closed", victim, true, {}, false, { QStringLiteral("Achtung") }, {}, true, true },
        { "delete, Yes", victim, true, { QMessageBox::Yes }, false, { QStringLiteral("Achtung") }, {}, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy for each case, so its count starts at zero.
        QSignalSpy loaded(&m_szene, &Szene::signalSzeneLaden);
        BoxAnswerer answerer(c.answers);
        EXPECT_EQ(m_szene.laden(c.path, c.deleteIt), c.loaded);
        EXPECT_EQ(answerer.titles, c.titles);
        // For the closed box the case lists a title but no answer, so exactly one unanswered box
        // is expected; in all other cases none.
        EXPECT_EQ(answerer.unexpected, c.answers.isEmpty() && !c.titles.isEmpty() ? 1 : 0);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(answerer.texts.value(0), c.text);
        }
        // Only the start is compared, because the parser's own message follows in the bracket.
        if (c.titles.value(0) == QLatin1String("Fehler beim Parsen")) {
            EXPECT_TRUE(answerer.texts.value(0).startsWith(
                QStringLiteral("Es ist nicht möglich die Szenendatei \"%1\" zu laden (").arg(broken)));
        }
        EXPECT_EQ(loaded.size(), c.loaded ? 1 : 0);
        if (c.loaded) {
            // The signal carries the load command, which differs by one from the save code 5732.
            EXPECT_EQ(loaded.at(0).at(0).toInt(), 5731);
            EXPECT_EQ(m_szene.currentSceneFile(), c.path);
        }
        EXPECT_EQ(m_szene.knownSceneFiles().contains(c.path), c.stillKnown);
        EXPECT_EQ(QFile::exists(c.path), c.stillThere);
    }
}

// Goes through the ways to leave the panel in turn: a save without a name, the cancel keys, a
// successful save and the file dialog.
TEST_F(SceneFile, SavePanel)
{
    QSignalSpy clicked(&m_panel, &SzeneInputWidget2::signalClickedItem);
    m_panel.show();
    m_panel.setTitel(QStringLiteral("Titel"));
    m_panel.setDescription(QStringLiteral("Text"));
    {
        // Return in the empty name field is Save, which asks for a name and keeps the panel.
        BoxAnswerer answerer({ QMessageBox::Ok });
        QTest::keyClick(m_panel.form()->lineFileNamen, Qt::Key_Return);
        EXPECT_EQ(answerer.texts, QStringList { QStringLiteral("Bitte geben Sie einen Dateinamen für die Szene ein.") });
    }
    // Fatal, because the next line reads the first entry of the spy.
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 5732);
    EXPECT_TRUE(m_panel.isVisible());
    EXPECT_EQ(m_panel.titel(), QStringLiteral("Titel"));
    EXPECT_EQ(m_panel.description(), QStringLiteral("Text"));

    // Esc and Ctrl+W cancel like the cancel button.
    for (const QKeySequence &keys : { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W) }) {
        SCOPED_TRACE(keys.toString().toStdString());
        m_panel.show();
        m_panel.activateWindow();
        // Shortcuts reach a window only while it is active, so the test waits before sending keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_panel));
        m_panel.setTitel(QStringLiteral("Titel"));
        QTest::keySequence(&m_panel, keys);
        EXPECT_FALSE(m_panel.isVisible());
        // Cancelling also empties the fields, so the next opening does not show the old title.
        EXPECT_TRUE(m_panel.titel().isEmpty());
    }

    // After a save the fields are empty; the preview box keeps its state.
    m_panel.show();
    QTest::keyClicks(m_panel.form()->lineFileNamen, QStringLiteral("Gespeichert"));
    m_panel.setTitel(QStringLiteral("Titel"));
    m_panel.setDescription(QStringLiteral("Text"));
    m_panel.slotClickedItem(5732);
    EXPECT_FALSE(m_panel.isVisible());
    EXPECT_TRUE(m_panel.fileName().isEmpty());
    EXPECT_TRUE(m_panel.titel().isEmpty());
    EXPECT_TRUE(m_panel.description().isEmpty());
    EXPECT_FALSE(m_panel.isSavePreview());
    // Can be read at once because SetUp switched the preview off and the click wrote the file
    // directly.
    const QByteArray saved = bytes(file(own(), QStringLiteral("Gespeichert.vl")));
    EXPECT_TRUE(saved.contains("<titel>Titel</titel>"));
    EXPECT_TRUE(saved.contains("<description>Text</description>"));

    // A cancelled file dialog empties the name; the next one starts in "Szenen" again.
    QStringList folders, filters;
    QString answer = m_temp.filePath(QStringLiteral("x/y.vl"));
    // The lambda refers to local variables, so changing "answer" later changes what the next call
    // returns. It also records the start folder and filter it was given.
    m_panel.setFileChooser([&](QWidget *, const QString &, const QString &folder, const QString &filter) {
        folders << folder;
        filters << filter;
        return answer;
    });
    m_panel.show();
    m_panel.slotClickedItem(13);
    EXPECT_EQ(m_panel.fileName(), answer);
    EXPECT_TRUE(m_panel.isFileFromDialog());
    // An empty path is what a cancelled dialog returns. It applies to both calls that follow.
    answer.clear();
    m_panel.slotClickedItem(13);
    EXPECT_TRUE(m_panel.fileName().isEmpty());
    m_panel.slotClickedItem(13);
    // The first dialog starts in "Szenen". It returns "x/y.vl", so the second starts in "x". That
    // one is cancelled and empties the name, so the third starts in "Szenen" again.
    EXPECT_EQ(folders, (QStringList { own(), m_temp.filePath(QStringLiteral("x")), own() }));
    EXPECT_EQ(filters.value(0), QStringLiteral("Szene (*.vl)"));
    m_panel.hide();
}
