/*
 * Checks Settings against the INI file it leaves on disk. The fixture directs TestServices to a
 * path in a fresh temporary folder. The tests store values through Settings objects, let these go
 * out of scope or call sync(), and then look at the raw bytes, mode or timestamp of the file.
 * Values are also read back through Settings, and some checks use a second file given by an
 * explicit path.
 */
#include "Settings.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class SettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // filePath() only builds the name; the fixture itself does not create the data folder.
        path = dir.filePath("data/VelmoraAtlas.conf");
        services.setSettingFile(path);
    }

    // A missing file and an empty one both give an empty array, so a check that some text is
    // absent also passes without a file.
    QByteArray fileText() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so services goes before the folder that holds its
    // setting file.
    QTemporaryDir dir;
    QString path;
    TestServices services;
};

TEST_F(SettingsTest, IniFormatWithSubgroupsAndUtf8)
{
    {
        Settings optionen("optionen");
        optionen.beginGroup("plattform");
        optionen.setValue("lastmap", true);
        optionen.endGroup();
        Settings general;
        general.setValue("LanguageCode", "en");
        Settings produkt("produkt");
        produkt.setValue("materialpath", QString("/Karten/Grün"));
    }
    const QByteArray text = fileText();
    // The constructor's group becomes the section and the subgroup a key prefix joined by one
    // backslash: optionen, plattform and lastmap give plattform\lastmap under [optionen].
    EXPECT_TRUE(text.contains("[optionen]\nplattform\\lastmap=true\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[General]\nLanguageCode=en\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("materialpath=/Karten/Gr\xc3\xbcn\n")) << "stored as UTF-8 bytes";

    Settings produkt("produkt");
    EXPECT_EQ(produkt.value("materialpath").toString(), QString("/Karten/Grün"));
}

TEST_F(SettingsTest, FileIsPrivateToItsOwner)
{
    {
        Settings proxy("proxy");
        proxy.setValue("password", "geheim");
    }
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits; 0600 leaves read and write to the owner and nothing to
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Rewriting keeps the mode.
    {
        Settings proxy("proxy");
        proxy.setValue("password", "anders");
    }
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The second INI file of the platform, on an explicit path, is private as well.
    const QString uninstall = dir.filePath("public/uninstall.conf");
    {
        Settings userpath(uninstall, false, "userpath");
        userpath.setValue("path", "/home/schule");
    }
    ASSERT_EQ(stat(QFile::encodeName(uninstall).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, DefaultsAreNeverStored)
{
    Settings general;
    general.setDefault("InterfaceStyle", "cleanlooks");
    general.setValue("InterfaceStyle", "fusion");
    general.sync();
    EXPECT_TRUE(fileText().contains("InterfaceStyle=fusion"));

    general.setValue("InterfaceStyle", "cleanlooks");
    general.sync();
    EXPECT_FALSE(fileText().contains("InterfaceStyle")) << "back to the default removes the key";
    EXPECT_EQ(general.value("InterfaceStyle").toString(), "cleanlooks");
    // A fallback passed to value() wins over the registered default.
    EXPECT_EQ(general.value("InterfaceStyle", "given").toString(), "given");

    EXPECT_FALSE(general.value("nothing").isValid());
    EXPECT_FALSE(general.value("nothing", QVariant(QByteArray())).isValid());
    // Qt counts a QVariant holding a null QString as valid, so Settings has to turn such a
    // fallback into an invalid value.
    EXPECT_FALSE(general.value("nothing", QVariant(QString())).isValid());
}

TEST_F(SettingsTest, NoDefaultsNoFileForNothing)
{
    Settings general;
    general.setDefault("InterfaceStyle", "cleanlooks");
    general.setValue("InterfaceStyle", "cleanlooks");
    general.setValue("unset", QVariant());
    general.sync();
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing to store creates no file";
}

TEST_F(SettingsTest, SameValueWritesNothing)
{
    {
        Settings optionen("optionen");
        optionen.setValue("standalone", "1");
    }
    const QByteArray before = fileText();
    const QDateTime modified = QFileInfo(path).lastModified();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Moving the time back 100 seconds makes a rewrite visible even where file times are
        // coarse.
        ASSERT_TRUE(file.setFileTime(modified.addSecs(-100), QFileDevice::FileModificationTime));
    }
    // Read back instead of computed, since the file system may round the time it was given.
    const QDateTime pinned = QFileInfo(path).lastModified();
    {
        Settings optionen("optionen");
        optionen.setValue("standalone", "1");
        optionen.sync();
    }
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), pinned);
}

TEST_F(SettingsTest, AllSettingsAndReset)
{
    Settings maps("maps");
    maps.setDefault("unstored", 5);
    maps.setValue("570310/favoriten", QStringList{"k1", "k2"});
    maps.setValue("570310/verlauf", QStringList{"k3"});
    const QMap<QString, QVariant> all = maps.allSettings();
    // QMap keeps its keys sorted, so the order is fixed; the registered default "unstored" must
    // not be listed.
    EXPECT_EQ(all.keys(), QStringList({"570310/favoriten", "570310/verlauf"}));
    EXPECT_EQ(all.value("570310/favoriten").toStringList(), QStringList({"k1", "k2"}));

    Settings optionen("optionen");
    optionen.setValue("standalone", "1");
    // Both groups must be on disk before reset(), or the empty results below would prove nothing
    // about the file.
    maps.sync();
    optionen.sync();

    Settings::reset();
    Settings check("optionen");
    EXPECT_TRUE(check.allKeys().isEmpty());
    Settings checkMaps("maps");
    EXPECT_TRUE(checkMaps.allKeys().isEmpty());

    const QString other = dir.filePath("other.conf");
    {
        Settings userpath(other, false, "userpath");
        userpath.setValue("appdata", "x");
    }
    Settings::reset(other);
    EXPECT_TRUE(Settings(other, false, "userpath").allKeys().isEmpty());
    Settings::reset(dir.filePath("missing.conf"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.conf"))) << "nothing to empty, nothing made";
}

} // namespace
