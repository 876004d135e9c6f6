/*
 * Checks how the program turns numbers and folder names into paths for maps, products and the
 * platform, and which of those folders it creates on the way. The fixture points the documents,
 * shared, temp and program roots into one temporary folder through environment variables, so
 * expected paths can be built from it. Later tests let the product ask for its material folder: a
 * scripted chooser stands in for the folder dialog, while a BoxAnswerer handles the message boxes
 * from inside their modal loops.
 */
#include "BoxAnswerer.h"
#include "FileStructure.h"
#include "MapFileStructure.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "Settings.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Makes an empty file together with its missing parent folders; an existing file is emptied. The
// assertion ends only this function, so a caller goes on after a failure.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

unsigned modeOf(const QString &path)
{
    // lstat() looks at a link itself and not at its target. The result keeps just the nine
    // permission bits, and a missing path gives 0.
    struct stat info;
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

// Every root of the program's folders lies in a temporary folder, so the tests never
// touch the real home folder.
class FileStructureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        documents = root.filePath("docs");
        shared = root.filePath("shared");
        temp = root.filePath("tmp");
        program = root.filePath("program");
        for (const QString &folder : {documents, shared, temp, program})
            QDir().mkpath(folder);
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(documents));
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(shared));
        qputenv("VELMORA_TEMP_DIR", QFile::encodeName(temp));
        qputenv("VELMORA_PROGRAM_DIR", QFile::encodeName(program));
        // The application name is part of the expected paths: it names the folder below the
        // documents and shared roots.
        QCoreApplication::setApplicationName("VelmoraAtlas");
        services.setSettingFile(documents + "/VelmoraAtlas/VelmoraAtlas.conf");
        publicFolder = shared + "/VelmoraAtlas";
        // The working folder belongs to the whole process and one test changes it, so it is kept
        // here for TearDown().
        previousFolder = QDir::currentPath();
    }

    void TearDown() override
    {
        // This runs before the members are destroyed, so the process has left the temporary folder
        // by the time that folder is deleted.
        QDir::setCurrent(previousFolder);
        for (const char *name : {"VELMORA_DOCUMENTS_DIR", "VELMORA_SHARED_DIR", "VELMORA_TEMP_DIR",
                                 "VELMORA_PROGRAM_DIR"})
            qunsetenv(name);
    }

    // A material folder with the content XML of the atlas id.
    QString contentFolder(const QString &name, const QString &atlasId)
    {
        const QString folder = root.filePath(name);
        touch(folder + "/Ressourcen/vl1_" + atlasId + ".xml");
        return folder;
    }

    // Declared first and so destroyed last: the folder outlasts the services, whose setting file
    // lies in it.
    QTemporaryDir root;
    QString documents, shared, temp, program, publicFolder, previousFolder;
    TestServices services;
};

TEST_F(FileStructureTest, MapAndPageKinds)
{
    MapFileStructure map;
    map.setMaterialPath("/M");
    struct Case { int kind; const char *path; };
    // Kinds 17, 19 and 28 have no file for a map and give an empty path. The others put the id
    // both in the folder and, for most files, in the file name.
    const Case cases[] = {
        {17, ""}, {18, "/M/m1"}, {19, ""}, {20, "/M/m1/Ebenen/S_m1.vl"}, {21, "/M/m1.zip"},
        {22, "/M/m1/Relief/m1.g3dmap"}, {23, "/M/m1/Aufgaben"}, {24, "/M/m1/K_m1.idx"},
        {25, "/M/m1/K_m1.ini"}, {26, "/M/m1/Ebenen/E_m1.xml"}, {27, "/M/m1/L_m1.kxmaps"}, {28, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(map.mapFilePath("m1", c.kind).toStdString(), c.path) << c.kind;

    // Pages use their own numbers for the same files: 28, 29 and 30 stand for the map kinds 24, 25
    // and 21. A map number such as 24 gives nothing for a page.
    EXPECT_EQ(map.seitenFilePath("m1", 28), map.mapFilePath("m1", 24));
    EXPECT_EQ(map.seitenFilePath("m1", 29), map.mapFilePath("m1", 25));
    EXPECT_EQ(map.seitenFilePath("m1", 30), map.mapFilePath("m1", 21));
    EXPECT_EQ(map.seitenFilePath("m1", 24), "");

    map.setMaterialPath("");
    // Even without a material folder the path starts with a slash, so it is absolute and not
    // relative to the working folder.
    EXPECT_TRUE(map.mapFilePath("m1", 24).startsWith("/"));
    EXPECT_TRUE(MapFileStructure::isSafeId("570310_-01_00.v2"));

    map.setMaterialPath("/M");
    // One rule for every map and page id: ASCII letters, digits, "_", "." and "-".
    for (const QString &id : {QString(""), QString("."), QString(".."), QString("a/b"), QString("a\\b"),
                              QString("a") + QChar(0) + "b", QString("a b"), QString("a#1"), QString("ä"),
                              QString("a:b")}) {
        // The range covers the map kinds 17 to 28 and the page kinds 28 to 30, so an id that
        // breaks the rule is refused for each of them.
        for (int kind = 17; kind <= 30; ++kind) {
            EXPECT_EQ(map.mapFilePath(id, kind), "") << id.toStdString() << " " << kind;
            EXPECT_EQ(map.seitenFilePath(id, kind), "") << id.toStdString() << " " << kind;
        }
    }
}

TEST_F(FileStructureTest, ProductTable)
{
    ProduktFileStructure product;
    product.setAtlasId("570310");
    product.setMaterialPath("/M");
    ASSERT_TRUE(product.init());
    const QString theme = publicFolder + "/Theme/570310";
    EXPECT_EQ(product.themePath(), theme);

    struct Case { int id; QString path; };
    // Material rows hang below "/M", theme rows below the product's theme folder. The unknown
    // number 99 gives the material folder itself, while the platform's table gives an empty path
    // for it.
    const Case cases[] = {
        {7, "/M/Ressourcen/vl1_570310.db"}, {8, "/M/Ressourcen/vl1_570310.xml"},
        {9, "/M/Thumbnails.zip"}, {10, "/M/ThumbnailsSeiten.zip"}, {11, "/M/Ressourcen/vlicon.xml"},
        {18, "/M/ReduzurUvevev/vlszenen.zip"}, {23, theme + "/res.dat"}, {24, theme + "/vl_de.qm"},
        {25, theme + "/colors.txt"}, {32, "/M/Ressourcen/"}, {33, theme + "/logo_leiste.png"},
        {99, "/M/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(product.filePath(c.id).toStdString(), c.path.toStdString()) << c.id;

    product.setLanguage("en");
    EXPECT_EQ(product.filePath(24), theme + "/vl_en.qm");
    // An empty language is taken over once and then sticks: row 24 becomes "vl_.qm", and the later
    // "fr" no longer changes it.
    product.setLanguage("");
    product.setLanguage("fr");
    EXPECT_EQ(product.filePath(24), theme + "/vl_.qm") << "nothing changes once the language is empty";
}

TEST_F(FileStructureTest, ProductAtlasIdAndMaterialFolder)
{
    ProduktFileStructure product;
    EXPECT_FALSE(product.init()) << "no atlas id";
    product.setAtlasId("570310");
    EXPECT_EQ(product.materialPath(), publicFolder + "/Material") << "nothing stored: the default";
    ASSERT_TRUE(product.init());

    product.setAtlasId("");
    EXPECT_FALSE(product.init());
    EXPECT_EQ(product.fileTable().size(), 18) << "the rows stay";

    // Five digits, seven digits, a letter and path characters are all refused. The product had a
    // valid id before, so this also shows that a bad id leaves no path of the earlier one behind.
    for (const char *bad : {"57031", "5703100", "57a310", "../../x", "570/10"}) {
        product.setAtlasId(bad);
        EXPECT_FALSE(product.init()) << bad;
        EXPECT_EQ(product.themePath(), "") << bad;
        EXPECT_EQ(product.filePath(23), "") << bad;
        EXPECT_EQ(product.path("Theme"), "") << bad;
        EXPECT_FALSE(product.existsThemeFile(bad)) << bad;
        EXPECT_FALSE(product.existsContentFile(root.path(), bad)) << bad;
    }

    {
        // The inner block ends this settings object before the products below look up the stored
        // folder.
        Settings produkt("produkt");
        produkt.setValue("materialpath", root.filePath("stored"));
    }
    // The stored key holds no atlas id, so two different products find the same folder as soon as
    // their id is set.
    for (const char *id : {"570310", "123456"}) {
        ProduktFileStructure other;
        other.setAtlasId(id);
        EXPECT_EQ(other.materialPath(), root.filePath("stored")) << "one folder for every product";
    }

    ProduktFileStructure saving;
    saving.setAtlasId("570310");
    saving.setMaterialPath(root.filePath("chosen"));
    saving.saveData("570310");
    EXPECT_EQ(Settings("produkt").value("materialpath").toString(), root.filePath("chosen"));
}

TEST_F(FileStructureTest, PlatformTable)
{
    PlattformFileStructure platform;
    ASSERT_TRUE(platform.init());
    const QString data = documents + "/VelmoraAtlas";
    const QString theme = publicFolder + "/Theme/Plattform";
    // Rows lie below three roots: the data folder, the shared folder and the platform's theme
    // folder. Row 99 doesn't exist and gives an empty path.
    struct Case { int id; QString path; };
    const Case cases[] = {
        {13, publicFolder + "/uninstall.conf"}, {16, data + "/VelmoraAtlas.conf"},
        {17, data + "/VelmoraAtlas.pid"}, {20, theme + "/vz_neutral.png"}, {23, theme + "/res.dat"},
        {25, theme + "/colors.txt"}, {26, publicFolder + "/produkte.xml"},
        {30, publicFolder + "/index.dat"}, {99, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform.filePath(c.id).toStdString(), c.path.toStdString()) << c.id;

    EXPECT_EQ(platform.themePath(7), theme);
    // A number of -1 gives the parent folder of all themes instead of the platform's own.
    EXPECT_EQ(platform.themePath(-1), publicFolder + "/Theme");
    EXPECT_EQ(platform.defaultPublicPath(), publicFolder);
    EXPECT_TRUE(platform.resourcenPath().endsWith("Ressourcen/"));
    EXPECT_EQ(platform.resourcenPath(), program + "/Ressourcen/");
    // Folder names are case-sensitive: "download" is unknown and gives an empty path, while
    // "Download" is known and asking for it also creates the folder.
    EXPECT_EQ(platform.path("download"), "");
    EXPECT_EQ(platform.path("Download"), data + "/Download");
    EXPECT_TRUE(QFileInfo(data + "/Download").isDir());

    PlattformFileStructure portable;
    portable.setDataDirectory(".");
    ASSERT_TRUE(portable.init());
    // The data folder is put in front of the file name as given, so "." leads to a path relative
    // to the working folder.
    EXPECT_EQ(portable.filePath(16), "./VelmoraAtlas.conf");
}

TEST_F(FileStructureTest, DefaultDataFolderIsAlwaysCreated)
{
    PlattformFileStructure platform;
    // The argument false doesn't prevent creation here: the default folder is made either way. It
    // matters only once another data folder has been set.
    EXPECT_EQ(platform.defaultDataDirectory(false), documents + "/VelmoraAtlas");
    EXPECT_TRUE(QFileInfo(documents + "/VelmoraAtlas").isDir());

    platform.setDataDirectory(root.filePath("elsewhere"));
    EXPECT_EQ(platform.defaultDataDirectory(false), root.filePath("elsewhere"));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("elsewhere"))) << "an override is created only on request";
    platform.defaultDataDirectory(true);
    EXPECT_TRUE(QFileInfo(root.filePath("elsewhere")).isDir());
}

TEST_F(FileStructureTest, StandaloneDownloadFolderMustBePrivate)
{
    services.setStandalone(true);
    PlattformFileStructure platform;
    const QString download = temp + "/VelmoraAtlas/Download";
    // In standalone mode the download folder moves below the temp root. Both levels are made with
    // mode 0700, so only their owner can enter them.
    EXPECT_EQ(platform.path("Download"), download);
    EXPECT_EQ(modeOf(download), 0700u);
    EXPECT_EQ(modeOf(temp + "/VelmoraAtlas"), 0700u);

    // Someone else's folder, a shared-writable one or a link: no download folder.
    QDir(download).removeRecursively();
    // The link leads to an existing, usable folder, so a refusal can only come from the link
    // itself.
    ASSERT_TRUE(QFile::link(root.path(), download));
    EXPECT_EQ(platform.path("Download"), "");
    // Removes the link and not the folder it leads to, which still holds everything the test uses.
    QFile::remove(download);

    QDir().mkpath(download);
    // Adds write access for others to the permissions the folder already has, so this one bit
    // makes the difference.
    QFile::setPermissions(download, QFile::permissions(download) | QFile::WriteOther);
    EXPECT_EQ(platform.path("Download"), "");
}

TEST_F(FileStructureTest, ProductFolders)
{
    ProduktFileStructure product;
    product.setAtlasId("570310");
    product.setMaterialPath(root.filePath("M"));

    // Asking for this folder creates it, with mode 0755, whereas asking for "Thumbnails" only
    // gives the path.
    const QString scenes = product.path("ReduzurUvevev");
    EXPECT_EQ(scenes, root.filePath("M/ReduzurUvevev"));
    EXPECT_EQ(modeOf(scenes), 0755u);
    EXPECT_EQ(product.path("Thumbnails"), root.filePath("M/Thumbnails"));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("M/Thumbnails")));
    EXPECT_EQ(product.path("Material"), root.filePath("M"));

    for (const char *name : {"Szenen", "Screenshots", "Download"}) {
        const QString folder = product.path(name);
        EXPECT_EQ(folder, documents + "/VelmoraAtlas/" + name);
        EXPECT_TRUE(QFileInfo(folder).isDir()) << name;
    }
    EXPECT_EQ(product.path("Theme"), publicFolder + "/Theme/570310");
    EXPECT_FALSE(QFileInfo::exists(publicFolder + "/Theme/570310")) << "the theme folder is not made";

    services.setStandalone(true);
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    // Read back from the system and not taken from the temporary folder's own path, since the two
    // can be spelled differently when a link lies on the way.
    const QString working = QDir::currentPath();
    EXPECT_EQ(product.path("Szenen"), working + "/Benutzer/Szenen");
    EXPECT_TRUE(QFileInfo(working + "/Benutzer/Szenen").isDir());
    // Notes get a subfolder for each atlas id, here 570310, while scenes are kept in one folder
    // without the id.
    EXPECT_EQ(product.path("Notizen"), working + "/Benutzer/Notizen/570310");
    EXPECT_TRUE(QFileInfo(working + "/Benutzer/Notizen/570310").isDir());
    EXPECT_EQ(FileStructure::userDocumentPath("Temp"), working + "/Benutzer/Temp");
}

TEST_F(FileStructureTest, ExistsContent)
{
    ProduktFileStructure product;
    product.setAtlasId("111111");
    product.setMaterialPath(root.filePath("mine"));

    const QString other = contentFolder("other", "570310");
    EXPECT_TRUE(product.existsContentFile(other, "570310"));
    EXPECT_EQ(product.atlasId(), "111111") << "an explicit folder leaves the object alone";
    EXPECT_EQ(product.materialPath(), root.filePath("mine"));

    // With an empty folder argument the product searches its own material folder and keeps the id
    // it was asked about, even though the search fails. Here 111111 is replaced by 570310.
    EXPECT_FALSE(product.existsContentFile("", "570310")) << "nothing in the object's own folder";
    EXPECT_EQ(product.atlasId(), "570310") << "an empty folder takes the atlas id over";

    product.setMaterialPath(other);
    // Content counts as present only if both the XML in the material folder and res.dat in the
    // theme folder exist. The test adds the second and then removes the first, so each is seen to
    // be missing once.
    EXPECT_FALSE(product.existsContent("570310")) << "the skin image is missing";
    touch(publicFolder + "/Theme/570310/res.dat");
    EXPECT_TRUE(product.existsContent("570310"));
    QFile::remove(other + "/Ressourcen/vl1_570310.xml");
    EXPECT_FALSE(product.existsContent("570310"));
}

TEST_F(FileStructureTest, UserDocumentPathIsMadeOnce)
{
    const QString first = FileStructure::userDocumentPath("Temp");
    EXPECT_EQ(first, documents + "/VelmoraAtlas/Temp");
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_EQ(FileStructure::userDocumentPath("Temp"), first);
}

// Picks folders from a list instead of showing a dialog; an empty entry cancels.
struct Chooser
{
    QStringList folders;
    int calls = 0;
    QString operator()(QWidget *, const QString &caption)
    {
        // The caption is checked on each call. An exhausted list gives the same empty string as an
        // empty entry, so the chooser cancels once its folders are used up.
        EXPECT_EQ(caption, "Materialverzeichnis auswählen");
        ++calls;
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }
};

class AskingTest : public FileStructureTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because it creates the folders and sets the variables that
        // the product's paths depend on.
        FileStructureTest::SetUp();
        loadKnownColours();
        product.setAtlasId("570310");
        // Going through the fixture reaches its own chooser on each call, so a test can fill the
        // folder list later and read the call count afterwards.
        product.setFolderChooser([this](QWidget *parent, const QString &caption) {
            return chooser(parent, caption);
        });
    }

    ProduktFileStructure product;
    Chooser chooser;
};

TEST_F(AskingTest, CancelWithoutInsisting)
{
    // No answers are given, so a box that did open would be recorded and closed, and the check on
    // the texts would fail instead of the test hanging.
    BoxAnswerer boxes({});
    EXPECT_EQ(product.findMaterialPath(false), "");
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(AskingTest, InsistingAsksAgainUntilCancel)
{
    // The chooser cancels both times. The first box is answered with Ok, which opens the chooser
    // again; the second is cancelled, which ends the search with two calls and an empty result.
    BoxAnswerer boxes({QMessageBox::Ok, QMessageBox::Cancel});
    EXPECT_EQ(product.findMaterialPath(true), "");
    EXPECT_EQ(chooser.calls, 2);
    EXPECT_EQ(boxes.titles, QStringList({"Achtung", "Achtung"}));
    // value(0) gives an empty string if no box came up, so the comparison fails without reading
    // past the end of the list.
    EXPECT_EQ(boxes.texts.value(0),
              "Es wurde kein Materialverzeichnis angegeben. Bitte geben Sie ein gültiges Verzeichnis an.");
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST_F(AskingTest, FolderWithoutContentThenAValidOne)
{
    const QString valid = contentFolder("valid", "570310");
    // The first folder has no content XML, which opens the box; Ok leads back to the chooser, and
    // the second folder is accepted. The box appears although the call doesn't insist: the flag
    // matters for a cancelled chooser, not for an unsuitable folder.
    chooser.folders = QStringList{root.filePath("empty"), valid};
    BoxAnswerer boxes({QMessageBox::Ok});
    EXPECT_EQ(product.findMaterialPath(false), valid);
    EXPECT_EQ(product.materialPath(), valid);
    EXPECT_EQ(boxes.titles, QStringList({"VelmoraAtlas"}));
    EXPECT_EQ(boxes.texts, QStringList({"Bitte geben Sie ein gültiges Materialverzeichnis an."}));

    chooser.folders = QStringList{root.filePath("empty")};
    BoxAnswerer cancel({QMessageBox::Cancel});
    EXPECT_EQ(product.findMaterialPath(true), "");
    // The product still holds the folder accepted earlier, because a new one is taken over only
    // after it has proved valid.
    EXPECT_EQ(product.materialPath(), valid) << "a cancelled choice changes nothing";
}

TEST_F(AskingTest, UnwritableDocumentsFolder)
{
    // CI runs as root, so a folder below a regular file stands for one we may not write.
    touch(root.filePath("file"));
    // Nothing can be created below a regular file, not even by root, so making the data folder
    // fails on any account.
    qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(root.filePath("file/docs")));
    BoxAnswerer boxes({QMessageBox::Ok});
    // A failure is reported in a box that names the folder, and the caller gets an empty path.
    EXPECT_EQ(FileStructure::findDir(), "");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.titles.value(0), "VelmoraAtlas");
    EXPECT_EQ(boxes.texts.value(0).toStdString(),
              ("Bitte überprüfen Sie Ihre Sicherheitseinstellungen für den Ordner: \"" + root.filePath("file/docs/VelmoraAtlas")
               + "\".Es wird Vollzugriff benötigt.").toStdString());

    // The same call succeeds once the variable names a usable folder again, so the earlier failure
    // isn't remembered.
    qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(documents));
    BoxAnswerer none({});
    EXPECT_EQ(FileStructure::findDir(), documents + "/VelmoraAtlas");
    EXPECT_TRUE(none.texts.isEmpty());
}

} // namespace
