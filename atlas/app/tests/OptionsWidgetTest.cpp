/*
 * Checks how program options are loaded, changed and saved, using a real settings file in a
 * temporary directory. A test writes the file or leaves it missing, loads a manager with
 * setSavedOptions, edits its public fields and, where saving matters, calls saveOptionInfo and
 * compares the bytes on disk. The application language is shared by the whole process and loading
 * can switch it, so SetUp sets it back before each test. The last tests need no file and look at
 * the answers the manager gives from memory.
 */
#include "Application.h"
#include "TestServices.h"
#include "VLOptionenManager.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class OptionsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The path is set before a test makes a manager. The directory is new for each test, so
        // the file does not exist until something writes it.
        services.setSettingFile(dir.filePath("VelmoraAtlas.conf"));
        ASSERT_TRUE(Application::setLanguage("de"));
    }

    void writeSettings(const QString &text)
    {
        QFile file(services.settingFile());
        // WriteOnly truncates, so each call replaces the whole file. The QFile closes at the end
        // of the function, and the text is on disk before a manager reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QByteArray settingsText() const
    {
        QFile file(services.settingFile());
        // A missing file reads as empty, the same as a file without content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    TestServices services;
};

struct SavedCase
{
    const char *file;
    bool lastScene, lastMap, checkUpdate, checkMapUpdate, showMapBrowser;
    const char *bundesland;
    const char *language;
};

TEST_F(OptionsTest, ReadsTheSavedOptions)
{
    // In the file a backslash separates groups inside a key. The rows also cover missing keys: the
    // first has no lastmap or update entries and expects false for them, and the first two have no
    // texts and expect empty strings.
    const SavedCase cases[] = {
        {"[optionen]\nplattform\\browserstartup=false\nplattform\\lastScene=false\n",
         false, false, false, false, true, "", ""},
        {"[optionen]\nplattform\\browserstartup=true\nplattform\\lastScene=true\nplattform\\lastmap=true\n",
         true, true, false, false, false, "", ""},
        {"[optionen]\nplattform\\autoupdate=true\nplattform\\autoumappdate=true\n"
         "plattform\\bundesland=Sachsen\nplattform\\language=en\n",
         false, false, true, true, true, "Sachsen", "en"},
    };
    for (const SavedCase &c : cases) {
        writeSettings(c.file);
        // A new manager for each row keeps values of the previous row from carrying over.
        VLOptionenManager manager;
        manager.setSavedOptions(true);
        EXPECT_EQ(manager.lastScene, c.lastScene) << c.file;
        EXPECT_EQ(manager.lastMap, c.lastMap) << c.file;
        EXPECT_EQ(manager.checkUpdate, c.checkUpdate) << c.file;
        EXPECT_EQ(manager.checkMapUpdate, c.checkMapUpdate) << c.file;
        EXPECT_EQ(manager.showMapBrowser, c.showMapBrowser) << c.file;
        EXPECT_EQ(manager.bundesland, c.bundesland) << c.file;
        EXPECT_EQ(manager.language, c.language) << c.file;
    }
    // The stored language is switched to.
    EXPECT_EQ(Application::language(), "en");
}

TEST_F(OptionsTest, FirstStartTurnsEverythingOn)
{
    VLOptionenManager manager;
    manager.setSavedOptions(false);
    EXPECT_TRUE(manager.lastScene);
    EXPECT_TRUE(manager.lastMap);
    EXPECT_TRUE(manager.checkUpdate);
    EXPECT_TRUE(manager.checkMapUpdate);
    EXPECT_TRUE(manager.showMapBrowser);
    EXPECT_EQ(manager.bundesland, QString());
    EXPECT_EQ(manager.language, Application::language());
    // Loading the defaults must not create the file; writing is left to saveOptionInfo.
    EXPECT_FALSE(QFile::exists(services.settingFile()));
}

TEST_F(OptionsTest, ASettingsFileWithoutOptionsIsAFirstStart)
{
    // Written before the first start by another program: the content server and a proxy.
    writeSettings("[contentserver]\nbaseurl=https://127.0.0.1:4443/vlw/xml/desktop/\n[proxy]\nuse=1\n"
                  "[optionen]\nother\\key=1\n");
    VLOptionenManager manager;
    // The [optionen] group is there but holds a foreign key alone, so the group's presence is not
    // enough to count as saved options; the defaults are those of the test above.
    manager.setSavedOptions(true);
    EXPECT_TRUE(manager.lastScene);
    EXPECT_TRUE(manager.lastMap);
    EXPECT_TRUE(manager.checkUpdate);
    EXPECT_TRUE(manager.checkMapUpdate);
    EXPECT_TRUE(manager.showMapBrowser);
    EXPECT_EQ(manager.bundesland, QString());
    EXPECT_EQ(manager.language, Application::language());
}

TEST_F(OptionsTest, SavesTheRecordWithTheLanguageInUse)
{
    VLOptionenManager manager;
    manager.setSavedOptions(false);
    manager.lastMap = false;
    manager.bundesland = "Bayern";
    // The field says fr while the application runs in en; the saved line must follow the
    // application and not the field.
    manager.language = "fr";
    ASSERT_TRUE(Application::setLanguage("en"));
    manager.saveOptionInfo();

    const QByteArray text = settingsText();
    EXPECT_TRUE(text.contains("[optionen]\n")) << text.constData();
    // The lines are looked up one by one because their order in the file does not matter.
    for (const char *line : {"plattform\\lastmap=false", "plattform\\lastScene=true", "plattform\\autoupdate=true",
                             "plattform\\autoumappdate=true", "plattform\\browserstartup=true",
                             "plattform\\bundesland=Bayern", "plattform\\language=en"})
        EXPECT_TRUE(text.contains(line)) << line;
}

TEST_F(OptionsTest, NothingIsSavedWhenSavingIsOff)
{
    writeSettings("[optionen]\nplattform\\lastScene=true\nplattform\\language=de\n");
    const QByteArray before = settingsText();
    VLOptionenManager manager;
    manager.setSavedOptions(true);
    manager.lastScene = false;
    manager.bundesland = "Hessen";
    manager.saveOnExit = false;
    manager.saveOptionInfo();
    // The comparison covers the whole file, so a rewrite with the same values in another layout
    // would fail too.
    EXPECT_EQ(settingsText(), before);
}

TEST_F(OptionsTest, CrashValuesKeepTheTexts)
{
    VLOptionenManager manager;
    manager.setSavedOptions(false);
    // These two are switched off first so that the reset has something to change back.
    manager.checkUpdate = false;
    manager.showMapBrowser = false;
    manager.bundesland = "Berlin";
    const QString language = manager.language;
    // The reset turns off reopening the last scene and map, which were on, and turns the other
    // three switches on, whatever they were.
    manager.setCrashedOptionen();
    EXPECT_FALSE(manager.lastScene);
    EXPECT_FALSE(manager.lastMap);
    EXPECT_TRUE(manager.checkUpdate);
    EXPECT_TRUE(manager.checkMapUpdate);
    EXPECT_TRUE(manager.showMapBrowser);
    EXPECT_EQ(manager.bundesland, "Berlin");
    EXPECT_EQ(manager.language, language);
}

TEST_F(OptionsTest, BavariaIsAlsoTheStateOfNoChoice)
{
    VLOptionenManager manager;
    // The comparison is exact in case, so "bayern" does not count, while an empty choice does.
    const QList<QPair<QString, bool>> cases = {{"", true}, {"Bayern", true}, {"bayern", false}, {"Sachsen", false}};
    for (const auto &c : cases) {
        manager.bundesland = c.first;
        EXPECT_EQ(manager.isBLBayern(), c.second) << c.first.toStdString();
    }
}

TEST_F(OptionsTest, PaletteVisibilityFollowsItsCheckBox)
{
    VLOptionenManager manager;
    // Without a button group, and below with a group that has no button 5, a palette counts as
    // visible; a check box with that id is needed to hide it.
    EXPECT_TRUE(manager.isVisible(5));

    QButtonGroup group;
    // In an exclusive group the checked button cannot be unchecked by itself, so the boxes would
    // not be independent.
    group.setExclusive(false);
    QCheckBox other;
    group.addButton(&other, 3);
    manager.setWidgetSelection(&group);
    EXPECT_TRUE(manager.isVisible(5));

    QCheckBox five;
    group.addButton(&five, 5);
    five.setChecked(false);
    EXPECT_FALSE(manager.isVisible(5));
    five.setChecked(true);
    EXPECT_TRUE(manager.isVisible(5));
}

TEST_F(OptionsTest, CodeFileReaderIsMadeOnce)
{
    VLOptionenManager manager;
    CodeFile *reader = manager.codeFile();
    ASSERT_NE(reader, nullptr);
    // The second call must hand back the same object, so callers share one reader.
    EXPECT_EQ(manager.codeFile(), reader);
}

} // namespace
