/*
 * Checks the choice of language codes, the compiled-in translation catalogues and the switching of
 * the language at run time. Some tests load a catalogue straight into a QTranslator and look texts
 * up; one has lupdate scan the sources and demands an English text for each string found. The last
 * two go through Application::setLanguage() and read a real button caption to see which Qt texts
 * are in force. The current language is shared by the whole process, so those tests first set the
 * language they start from.
 */
#include "Application.h"
#include "LanguageSupport.h"
#include "TestServices.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDirIterator>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Reads the caption from a real message box, so it shows Qt's own translation as installed in the
// application and not just the content of a catalogue file.
QString yesCaption()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes);
    return box.button(QMessageBox::Yes)->text();
}

class LanguagesTest : public testing::Test
{
protected:
    // The catalogues are read from ":/lang/", so the resources have to be registered before the
    // first test of the suite loads one.
    static void SetUpTestSuite() { initVelmoraResources(); }

    // Gives each test its own settings file in a new temporary folder, so a language stored by one
    // test or by the user cannot influence another.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        services.setSettingFile(dir.filePath("settings.conf"));
    }

    // Declared before services and therefore destroyed after it, so the folder exists for as long
    // as services does.
    QTemporaryDir dir;
    TestServices services;
};

TEST(LanguageSupportTest, DefaultCodeFromTheLocaleName)
{
    // The region is dropped for "de_AT", but Chinese keeps it: "zh_TW" and "zh_CN" are separate
    // languages. Whatever has no match, such as "pt_BR", "zh_HK" or the plain "C" locale, ends at
    // "en".
    const QList<QPair<QString, QString>> cases = {
        {"de_AT", "de"}, {"de_DE", "de"}, {"pt_BR", "en"}, {"zh_TW", "zh_TW"}, {"zh_CN", "zh_CN"},
        {"zh_HK", "en"}, {"C", "en"},     {"fr_CA", "fr"}, {"sv", "sv"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageSupport::defaultLanguageCode(c.first), c.second) << c.first.toStdString();
    // The default argument has to act like passing the name of the system locale.
    EXPECT_EQ(LanguageSupport::defaultLanguageCode(),
              LanguageSupport::defaultLanguageCode(QLocale::system().name()));
}

TEST(LanguageSupportTest, CodesAreExact)
{
    EXPECT_EQ(LanguageSupport::languageCodes().size(), 17);
    EXPECT_TRUE(LanguageSupport::isValidLanguageCode("zh_TW"));
    EXPECT_FALSE(LanguageSupport::isValidLanguageCode("DE"));
    // Chinese is valid only with its region, so the bare language part is refused.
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
    // Qt looks up the captions of its standard buttons in the context "QPlatformTheme"; the
    // ampersand marks the shortcut letter and is part of the key.
    EXPECT_EQ(qt.translate("QPlatformTheme", "&Yes"), "&Ja");
    EXPECT_EQ(qt.translate("QPlatformTheme", "&No"), "&Nein");
    EXPECT_EQ(qt.translate("QPlatformTheme", "Cancel"), "Abbrechen");
}

TEST_F(LanguagesTest, EnglishCatalogueCoversTheWindowsAUserMeetsFirst)
{
    QTranslator en;
    ASSERT_TRUE(en.load(":/lang/vl_en.qm"));
    // Context and source form the lookup key and must match to the character, including the
    // trailing space in "Netzwerkfehler: ". A key that is not found gives an empty text and fails
    // the comparison.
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

// The context is kept with the text because the same source can have different translations in
// different contexts.
struct SourceText
{
    QString context;
    QString source;
};

// Every text the atlas program's code and forms hand to the translation, as lupdate finds
// it in the sources (the test programs left out).
QList<SourceText> translatableTexts(const QTemporaryDir &work)
{
    QStringList files;
    for (const char *folder : {"atlas", "base"}) {
        QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR "/") + folder, {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.contains(QLatin1String("/tests/")))
                files << file;
        }
    }
    // The file names go to lupdate through a list file, which keeps the command line short however
    // many sources there are.
    QFile list(work.filePath("files.lst"));
    if (!list.open(QIODevice::WriteOnly) || list.write(files.join('\n').toUtf8()) < 0)
        return {};
    // Closing flushes the list to disk; lupdate, a separate process, could otherwise read an
    // incomplete one.
    list.close();
    const QString scan = work.filePath("scan.ts");
    QProcess lupdate;
    // lupdate warns about every class that translates without Q_OBJECT; only a failure is told.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(VELMORA_LUPDATE),
                  {"-silent", "-no-obsolete", "-locations", "none", "@" + list.fileName(), "-ts", scan});
    // The limit is two minutes. Running over it and ending with an error code both land here, and
    // the merged output is put into the failure message.
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        ADD_FAILURE() << "lupdate failed: " << lupdate.readAll().toStdString();
        return {};
    }
    QFile file(scan);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<SourceText> texts;
    // In a TS file the name of a context stands before its messages, so the last name read belongs
    // to each source that follows until the next name.
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            texts.append({context, xml.readElementText()});
    }
    return texts;
}

// A text missing from the English catalogue reaches an English user in German; so does one
// the catalogue "translates" into itself, unless both languages write it alike.
TEST_F(LanguagesTest, EveryTranslatableTextHasAnEnglishText)
{
    // Only texts that are right in both languages belong here. An entry silences the check for
    // that text in every context.
    static const QSet<QString> alike = {
        "\n\nPID: %1\n", "%1 B", "%1 GB", "%1 KB", "%1 MB", "%1[*] - %2", "...", "1:1", "Atlas:", "Coverflow",
        "Ctrl+Y", "Ctrl+Z", "Download", "Downloads", "Host:", "Hostname: %1\n", "ID", "Information", "Monospace",
        "Name", "Name:", "Navigator", "Normal", "OK", "Orange", "Path", "Pink", "Polygon", "Port:", "Register",
        "Screenshot", "Shift+Ctrl+Z", "Simple Text", "Standard", "Start", "Status", "Text", "URL:",
        "Unable to write on file %2 from remote url %1", "Velmora Coach", "VelmoraAtlas", "Version ", "X", "XPos",
        "YPos", "Zoom"};
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QList<SourceText> texts = translatableTexts(work);
    // An empty list would let the loop below pass without checking anything, and
    // translatableTexts() returns one when it fails.
    ASSERT_GT(texts.size(), 500) << "lupdate found too few texts";
    QTranslator en;
    ASSERT_TRUE(en.load(":/lang/vl_en.qm"));
    for (const SourceText &t : texts) {
        const QString english = en.translate(t.context.toUtf8().constData(), t.source.toUtf8().constData());
        const std::string where = t.context.toStdString() + " \"" + t.source.toStdString() + "\"";
        EXPECT_FALSE(english.isEmpty()) << "no English text: " << where;
        // A missing text comes back empty and so differs from its source; it is reported once, by
        // the check above.
        if (english == t.source) {
            EXPECT_TRUE(alike.contains(t.source)) << "German as English: " << where;
        }
    }
}

// The drawing items' names are English in the code; the German catalogue gives the German.
TEST_F(LanguagesTest, GermanCatalogueNamesTheSimpleText)
{
    QTranslator de;
    ASSERT_TRUE(de.load(":/lang/vl_de.qm"));
    EXPECT_EQ(de.translate("GraphicsSimpleTextItem", "Simple Text"), "Einfacher Text");
}

TEST_F(LanguagesTest, SwitchingLanguagesSwapsAllTranslations)
{
    ASSERT_TRUE(Application::setLanguage("de"));
    EXPECT_EQ(Application::language(), "de");
    EXPECT_EQ(yesCaption(), "&Ja");

    ASSERT_TRUE(Application::setLanguage("en"));
    EXPECT_EQ(Application::language(), "en");
    // "&Yes" is the text built into Qt, so it returns only when the German Qt catalogue from the
    // previous step is no longer installed.
    EXPECT_EQ(yesCaption(), "&Yes");

    // French is known, but the program has no French texts: nothing changes.
    EXPECT_FALSE(Application::setLanguage("fr"));
    EXPECT_EQ(Application::language(), "en");
    EXPECT_EQ(yesCaption(), "&Yes");

    // An unknown code is refused at both levels, and the refusal must leave the current language
    // alone.
    EXPECT_FALSE(LanguageSupport::translate("xx"));
    EXPECT_FALSE(Application::setLanguage("xx"));
    EXPECT_EQ(Application::language(), "en");
}

TEST_F(LanguagesTest, EmptyCodeTakesTheStoredLanguage)
{
    // The stored code differs from the one the locale gives, so the test tells them apart.
    const QString fromLocale = LanguageSupport::defaultLanguageCode();
    // With a German locale "en" is stored, with any other "de". A German locale thus starts in
    // "de" and has to move to "en"; an English one goes the other way.
    const QString stored = fromLocale == "de" ? "en" : "de";
    ASSERT_TRUE(Application::setLanguage(fromLocale == "en" ? "en" : "de"));
    {
        // The block ends before the language is set because the QSettings destructor writes the
        // value to the file.
        QSettings file(services.settingFile(), QSettings::IniFormat);
        file.setValue("LanguageCode", stored);
    }
    ASSERT_TRUE(Application::setLanguage(QString()));
    EXPECT_EQ(Application::language(), stored);

    // With no stored code left, the locale decides.
    QFile::remove(services.settingFile());
    // With a Swedish locale the default code is "sv", for which there are no program texts: the
    // call returns false and the language stays at the stored "de". With a German or English
    // locale it succeeds and switches back to that language.
    const bool localeHasTexts = fromLocale == "de" || fromLocale == "en";
    EXPECT_EQ(Application::setLanguage(QString()), localeHasTexts);
    EXPECT_EQ(Application::language(), localeHasTexts ? fromLocale : stored);
}

} // namespace
