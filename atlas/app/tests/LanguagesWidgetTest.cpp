#include "Application.h"
#include "LanguageSupport.h"
#include "TestServices.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

QString yesCaption()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes);
    return box.button(QMessageBox::Yes)->text();
}

class LanguagesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        services.setSettingFile(dir.filePath("settings.conf"));
    }

    QTemporaryDir dir;
    TestServices services;
};

TEST(LanguageSupportTest, DefaultCodeFromTheLocaleName)
{
    const QList<QPair<QString, QString>> cases = {
        {"de_AT", "de"}, {"de_DE", "de"}, {"pt_BR", "en"}, {"zh_TW", "zh_TW"}, {"zh_CN", "zh_CN"},
        {"zh_HK", "en"}, {"C", "en"},     {"fr_CA", "fr"}, {"sv", "sv"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageSupport::defaultLanguageCode(c.first), c.second) << c.first.toStdString();
    EXPECT_EQ(LanguageSupport::defaultLanguageCode(),
              LanguageSupport::defaultLanguageCode(QLocale::system().name()));
}

TEST(LanguageSupportTest, CodesAreExact)
{
    EXPECT_EQ(LanguageSupport::languageCodes().size(), 17);
    EXPECT_TRUE(LanguageSupport::isValidLanguageCode("zh_TW"));
    EXPECT_FALSE(LanguageSupport::isValidLanguageCode("DE"));
    EXPECT_FALSE(LanguageSupport::isValidLanguageCode("zh"));
    EXPECT_EQ(LanguageSupport::languageName("fi"), "suomi");
    EXPECT_EQ(LanguageSupport::languageCode("Deutsch"), "de");
    EXPECT_EQ(LanguageSupport::languageCode("deutsch"), QString());
}

TEST_F(LanguagesTest, AllThreeCataloguesAreCompiledIn)
{
    for (const char *name : {":/lang/vl_de.qm", ":/lang/vl_en.qm", ":/lang/qt_de.qm"}) {
        QTranslator translator;
        EXPECT_TRUE(translator.load(name)) << name;
    }
    QTranslator qt;
    ASSERT_TRUE(qt.load(":/lang/qt_de.qm"));
    EXPECT_EQ(qt.translate("QPlatformTheme", "&Yes"), "&Ja");
    EXPECT_EQ(qt.translate("QPlatformTheme", "&No"), "&Nein");
    EXPECT_EQ(qt.translate("QPlatformTheme", "Cancel"), "Abbrechen");
}

TEST_F(LanguagesTest, EnglishCatalogueCoversTheWindowsAUserMeetsFirst)
{
    QTranslator en;
    ASSERT_TRUE(en.load(":/lang/vl_en.qm"));
    const struct
    {
        const char *context;
        const char *source;
        const char *english;
    } cases[] = {
        {"Produktansicht", "Auswählen", "Select"},
        {"Produktansicht", "Inhalte werden geladen..", "Content loading.."},
        {"EbenenPage", "Alle Inhalte", "All content"},
        {"EbenenPage", "Beschriftung", "Labels"},
        {"PaletteWidget", "Zeichenwerkzeug", "Drawing tool"},
        {"SzeneInputWidget2", "Szene speichern:", "Save scene:"},
        {"VLViewControl", "Möchten Sie die aktuelle Szene speichern?", "Would you like to save the current scene?"},
        {"ZoomWidget", "Hineinzoomen", "Zoom in"},
        {"KartenDLWidget3", "Laden..", "Loading.."},
        {"KartenDLWidget3", "Auswahl laden", "Load selection"},
        {"QObject", "Netzwerkfehler: ", "Network error: "},
        {"UpdateManager", "Neueste Programmversion", "Latest version of the application"},
        {"VLRichTextEdit2", "Fett (Strg+B)", "Bold"},
        {"PaintItemBasis", "Kartenausschnitte", "Map excerpts"},
        {"ProxyAuthentication", "Benutzername:", "User name:"},
        {"DragAndDropManager2", "%1 von %2 richtig.", "%1 of %2 correct."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(en.translate(c.context, c.source), QString::fromUtf8(c.english)) << c.context << " " << c.source;
}

TEST_F(LanguagesTest, SwitchingLanguagesSwapsAllTranslations)
{
    ASSERT_TRUE(Application::setLanguage("de"));
    EXPECT_EQ(Application::language(), "de");
    EXPECT_EQ(yesCaption(), "&Ja");

    ASSERT_TRUE(Application::setLanguage("en"));
    EXPECT_EQ(Application::language(), "en");
    EXPECT_EQ(yesCaption(), "&Yes");

    // French is known, but the program has no French texts: nothing changes.
    EXPECT_FALSE(Application::setLanguage("fr"));
    EXPECT_EQ(Application::language(), "en");
    EXPECT_EQ(yesCaption(), "&Yes");

    EXPECT_FALSE(LanguageSupport::translate("xx"));
    EXPECT_FALSE(Application::setLanguage("xx"));
    EXPECT_EQ(Application::language(), "en");
}

TEST_F(LanguagesTest, EmptyCodeTakesTheStoredLanguage)
{
    // The stored code differs from the one the locale gives, so the test tells them apart.
    const QString fromLocale = LanguageSupport::defaultLanguageCode();
    const QString stored = fromLocale == "de" ? "en" : "de";
    ASSERT_TRUE(Application::setLanguage(fromLocale == "en" ? "en" : "de"));
    {
        QSettings file(services.settingFile(), QSettings::IniFormat);
        file.setValue("LanguageCode", stored);
    }
    ASSERT_TRUE(Application::setLanguage(QString()));
    EXPECT_EQ(Application::language(), stored);

    QFile::remove(services.settingFile());
    const bool localeHasTexts = fromLocale == "de" || fromLocale == "en";
    EXPECT_EQ(Application::setLanguage(QString()), localeHasTexts);
    EXPECT_EQ(Application::language(), localeHasTexts ? fromLocale : stored);
}

} // namespace
