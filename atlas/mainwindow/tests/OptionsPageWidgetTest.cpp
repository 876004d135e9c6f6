/*
 * Drives the options page through its named child widgets and checks what reaches the product, the
 * settings file and the shared options. The fixture builds real material folders in a temporary
 * directory and hands the product to PanelTestServices, which a page relies on, so both are set up
 * before a VLOptionen is made. Clicks and slot calls then run the page's own code, while
 * BoxAnswerer, UrlCatcher and the folder chooser stand in for the user and the browser and record
 * what was asked.
 */
#include "Application.h"
#include "BasisApplication.h"
#include "BoxAnswerer.h"
#include "Button.h"
#include "KartenDLWidget3.h"
#include "LocationSelection.h"
#include "PanelTestServices.h"
#include "UrlCatcher.h"
#include "ProduktFileStructure.h"
#include "VLHomeWidget.h"
#include "VLOptionen.h"
#include "VLSkinManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

const QString kAtlas = QStringLiteral("570310");
const QString kInvalid = QStringLiteral("Bitte geben Sie ein gültiges Materialverzeichnis an.");

// Looks a child up by object name and type. A missing child is reported as a failure, but null is
// still returned: the ASSERT macros of GoogleTest can only be used in functions returning void.
template<typename T = QWidget>
T *optionsChild(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The tests below tie the index to the buttons: 0 for btnUber, 1 for btnStart, 2 for btnLicense
// and 3 for btnProxySetting.
int pageShown(VLOptionen &page)
{
    return optionsChild<QStackedWidget>(&page, "stackedWidget")->currentIndex();
}

// A running product with material folders beside it: "current" (the product's), "other"
// (valid too), "empty" (without the product's content file).
class OptionsPage : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"current", "other"}) {
            const QString resources = folder(name) + QStringLiteral("/Ressourcen");
            ASSERT_TRUE(QDir().mkpath(resources));
            // Opening the file for writing creates it with no content. That is enough, as a folder
            // counts as valid here by the presence of a file named after the atlas id, such as
            // vl1_570310.xml.
            QFile content(resources + QStringLiteral("/vl1_") + kAtlas + QStringLiteral(".xml"));
            ASSERT_TRUE(content.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir().mkpath(folder("empty") + QStringLiteral("/Ressourcen")));
        product.setAtlasId(kAtlas);
        product.setMaterialPath(folder("current"));
        services.product = &product;
        services.atlasId = kAtlas;
    }

    // Paths are compared as strings with the field and the product, so they all go through the
    // same separator conversion.
    QString folder(const char *name) const { return QDir::toNativeSeparators(dir.filePath(QLatin1String(name))); }

    QTemporaryDir dir;
    PanelTestServices services;
    ProduktFileStructure product;
};

TEST_F(OptionsPage, MaterialFolderIsCheckedBeforeTheProductReloads)
{
    // The current folder is accepted silently but causes no reload; only a different and valid
    // folder does. Each rejected text gives the same message and leaves the product's folder as it
    // was.
    const struct
    {
        const char *what;
        QString text;
        bool message;
        QString folderAfter;
    } cases[] = {
        {"empty", QString(), true, folder("current")},
        {"the current folder", folder("current"), false, folder("current")},
        {"missing folder", folder("missing"), true, folder("current")},
        {"no content file", folder("empty"), true, folder("current")},
        {"valid folder", folder("other"), false, folder("other")},
    };
    for (const auto &c : cases) {
        // An earlier case may have moved the product to another folder, so folder and counter
        // start afresh each time.
        product.setMaterialPath(folder("current"));
        services.reinitialized = 0;
        VLOptionen page;
        auto *field = optionsChild<QLineEdit>(&page, "materialPath");
        field->setText(c.text);
        // Has to exist before the slot runs, since the slot may open a message box that needs an
        // answer.
        BoxAnswerer boxes({QMessageBox::Ok});
        page.slotMaterialPathChanged();
        EXPECT_EQ(boxes.texts, c.message ? QStringList({kInvalid}) : QStringList()) << c.what;
        if (c.message)
            EXPECT_EQ(boxes.titles, QStringList({QCoreApplication::applicationName()})) << c.what;
        EXPECT_EQ(product.materialPath(), c.folderAfter) << c.what;
        EXPECT_EQ(services.reinitialized, c.text == folder("other") ? 1 : 0) << c.what;
        // A rejected text stays in the field, where the user can correct it.
        EXPECT_EQ(field->text(), c.text) << c.what;
    }
}

TEST_F(OptionsPage, ReturnAndApplyTakeTheFolderApplyUnderTheWaitCursor)
{
    VLOptionen page;
    auto *field = optionsChild<QLineEdit>(&page, "materialPath");
    Qt::CursorShape during = Qt::ArrowCursor;
    // Runs inside the reload, the only moment at which a wait cursor set around it can be seen.
    services.onReinitialize = [&during] {
        during = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    field->setText(folder("other"));
    optionsChild<Button>(&page, "btnApply")->click();
    EXPECT_EQ(services.reinitialized, 1);
    EXPECT_EQ(during, Qt::WaitCursor);
    // The override cursor must be taken back after the reload, or the whole application would keep
    // showing it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    field->setText(folder("current"));
    during = Qt::ArrowCursor;
    // Return takes the folder over just as the button does, but without the wait cursor.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(services.reinitialized, 2);
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(product.materialPath(), folder("current"));
}

TEST_F(OptionsPage, ChoosingAFolderReloadsAndResetsTheDownloadsPage)
{
    // The page and the downloads page come from the same window, so that the choice made on one
    // can reach the other.
    VLSkinManager window(nullptr, nullptr);
    VLOptionen *page = window.optionenWidget();
    KartenDLWidget3 *downloads = window.homeWidget()->dlwidget();

    const struct
    {
        const char *what;
        QString chosen;
    } cases[] = {{"cancelled", QString()}, {"chosen", folder("other")}};
    for (const auto &c : cases) {
        // A row in the tree and the disabled state serve as marks: they survive a cancelled choice
        // and are gone after a reset. The tree owns the row.
        new QTreeWidgetItem(downloads->treeWidget(), QStringList(QStringLiteral("Karte")));
        downloads->setEnabled(false);
        const QString chosen = c.chosen;
        // The chooser stays with the product after this round, so it holds its own copy of the
        // path rather than a reference to the case.
        product.setFolderChooser([chosen](QWidget *, const QString &) { return chosen; });
        optionsChild<Button>(page, "btnMaterialPath")->click();
        const bool changed = !c.chosen.isEmpty();
        // The counter is not reset between the cases, so the cancelled one has to come first: it
        // expects 0, the chosen one 1.
        EXPECT_EQ(services.reinitialized, changed ? 1 : 0) << c.what;
        EXPECT_EQ(product.materialPath(), changed ? c.chosen : folder("current")) << c.what;
        EXPECT_EQ(optionsChild<QLineEdit>(page, "materialPath")->text(), product.materialPath()) << c.what;
        // With the cursor at 0 a long path shows its beginning instead of its end.
        EXPECT_EQ(optionsChild<QLineEdit>(page, "materialPath")->cursorPosition(), 0) << c.what;
        EXPECT_EQ(downloads->treeWidget()->topLevelItemCount() == 0, changed) << c.what;
        EXPECT_EQ(downloads->isEnabled(), changed) << c.what;
    }
}

TEST_F(OptionsPage, ClientModeLocksTheMaterialFolder)
{
    for (const bool client : {false, true}) {
        // Set before the page is made, so that the new page finds the mode in place.
        services.clientMode = client;
        VLOptionen page;
        EXPECT_EQ(optionsChild(&page, "materialPath")->isEnabled(), !client);
        EXPECT_EQ(optionsChild(&page, "btnMaterialPath")->isEnabled(), !client);
    }
}

TEST_F(OptionsPage, DisplayResetRemovesTheTwentyWindowGroupsOnly)
{
    const QStringList windows = {"homewidget",      "produktauswahlwidget", "suchergebniswidget", "szeneneingabewidget",
                                 "kartenbrowserwidget", "kartenbrowserwidget2", "hauptwidget", "legendewidget",
                                 "ebenenwidget",    "toolbar",              "werkzeugewidget",   "fensterauswahlwidget",
                                 "stempelwidget",   "zoomwidget",           "navigatorwidget",   "netzwerkwidget",
                                 "lektionwidget",   "lektionenwidget",      "zeitleistewidget",  "palettewidget"};
    const QStringList kept = {"optionen", "texteditorwidget"};
    for (const bool reset : {false, true}) {
        {
            // The block ends the QSettings object, which writes its values to the file before the
            // page opens.
            QSettings file(services.settingFile(), QSettings::IniFormat);
            file.clear();
            for (const QString &group : windows + kept)
                file.setValue(group + QStringLiteral("/pos"), QPoint(10, 20));
        }
        {
            // The page is gone before the file is read again, so the check covers both what
            // ticking the box does and what destroying the page does.
            VLOptionen page;
            optionsChild<QCheckBox>(&page, "cbDeleteConf")->setChecked(reset);
        }
        QSettings file(services.settingFile(), QSettings::IniFormat);
        QStringList groups = file.childGroups();
        // Both lists are sorted because childGroups() does not keep the order in which the groups
        // were written.
        groups.sort();
        QStringList expected = reset ? kept : windows + kept;
        expected.sort();
        EXPECT_EQ(groups, expected) << reset;
    }
}

TEST_F(OptionsPage, LicenceTermsFollowTheLanguageExactly)
{
    const struct
    {
        const char *language;
        const char *file;
    } cases[] = {{"de", ":/lizenz_utf8.txt"}, {"en", ":/lizenz-en.txt"}, {"DE", ":/lizenz-en.txt"},
                 {"", ":/lizenz-en.txt"}};
    // The comparison is case-sensitive: "de" gets the German terms, while "DE" and an empty
    // language fall to the English ones.
    for (const auto &c : cases)
        EXPECT_EQ(VLOptionen::licenceFile(QLatin1String(c.language)), QLatin1String(c.file)) << c.language;

    // The umlaut comes out right only if the file is decoded as UTF-8. A file that does not exist
    // gives an empty text.
    EXPECT_TRUE(VLOptionen::readLicence(QStringLiteral(":/lizenz_utf8.txt")).contains(QStringLiteral("für")));
    EXPECT_TRUE(VLOptionen::readLicence(QStringLiteral(":/lizenz-en.txt")).startsWith(QStringLiteral("Licence")));
    EXPECT_TRUE(VLOptionen::readLicence(QStringLiteral(":/no-such-terms.txt")).isEmpty());

    for (const char *language : {"en", "de"}) {
        // The language has to be set before the page is made, which then loads the terms that go
        // with it.
        Application::setLanguage(QLatin1String(language));
        VLOptionen page;
        EXPECT_EQ(optionsChild<QTextEdit>(&page, "lizenzText")->toPlainText().trimmed(),
                  VLOptionen::readLicence(VLOptionen::licenceFile(QLatin1String(language))).trimmed())
            << language;
    }
}

TEST_F(OptionsPage, SettingsPageShowsTheStoredStateAndFolder)
{
    VLOptionen page;
    EXPECT_EQ(pageShown(page), 1);
    EXPECT_TRUE(optionsChild<Button>(&page, "btnStart")->isChecked());
    optionsChild<Button>(&page, "btnUber")->click();
    EXPECT_EQ(pageShown(page), 0);

    // Both values change while another page is shown, so the click on btnStart must read them anew
    // instead of showing what was loaded at construction.
    services.options.bundesland = QStringLiteral("Bremen");
    product.setMaterialPath(folder("other"));
    optionsChild<Button>(&page, "btnStart")->click();
    EXPECT_EQ(pageShown(page), 1);
    auto *selection = page.findChild<LocationSelection *>();
    EXPECT_EQ(optionsChild<QComboBox>(selection, "comboBox")->currentText(), QStringLiteral("Bremen"));
    EXPECT_EQ(optionsChild<QLineEdit>(&page, "materialPath")->text(), folder("other"));

    optionsChild<Button>(&page, "btnLicense")->click();
    EXPECT_EQ(pageShown(page), 2);
}

TEST_F(OptionsPage, NetworkPageLoadsTheStoredProxy)
{
    VLOptionen page;
    {
        // Written after the page was made: the values can only appear if the click on
        // btnProxySetting reads the file. The block makes sure they are stored by then.
        QSettings file(services.settingFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("proxy/use"), 2);
        file.setValue(QStringLiteral("proxy/hostName"), QStringLiteral("proxy.schule.local"));
        file.setValue(QStringLiteral("proxy/port"), 3128);
    }
    optionsChild<Button>(&page, "btnProxySetting")->click();
    EXPECT_EQ(pageShown(page), 3);
    EXPECT_EQ(optionsChild<QLineEdit>(&page, "leProxyHostName")->text(), QStringLiteral("proxy.schule.local"));
    // The stored value 2 selects the manual proxy, which in turn enables its input fields.
    EXPECT_TRUE(optionsChild<QRadioButton>(&page, "rbManualProxy")->isChecked());
    EXPECT_TRUE(optionsChild(&page, "proxySupport")->isEnabled());
    // Loading the values must not count as a change by the user, so btnOkay stays disabled.
    EXPECT_FALSE(optionsChild(&page, "btnOkay")->isEnabled());
}

TEST_F(OptionsPage, PrivacyOpensTheWebPageAndKeepsThePage)
{
    VLOptionen page;
    {
        UrlCatcher catcher({QStringLiteral("https"), QStringLiteral("http")});
        // Moves away from the start page first, so that index 2 afterwards proves that the privacy
        // button left the page alone.
        optionsChild<Button>(&page, "btnLicense")->click();
        optionsChild<Button>(&page, "btnDSGVO")->click();
        ASSERT_EQ(catcher.opened.size(), 1);
        EXPECT_EQ(catcher.opened.first(), VLOptionen::privacyUrl());
        EXPECT_EQ(catcher.opened.first().scheme(), QStringLiteral("https"));
        EXPECT_EQ(pageShown(page), 2);
        EXPECT_TRUE(optionsChild<Button>(&page, "btnDSGVO")->isChecked());
    }

    // No browser takes the address here: the user is told so and gets the address.
    BoxAnswerer answers({QMessageBox::Ok});
    // The catcher ended with its block, so this click takes the failure path and must raise
    // exactly one box.
    optionsChild<Button>(&page, "btnDSGVO")->click();
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts.first().contains(VLOptionen::privacyUrl().toString())) << answers.texts.first().toStdString();
    EXPECT_EQ(answers.unexpected, 0);
    EXPECT_EQ(pageShown(page), 2);
}

TEST_F(OptionsPage, StartOptionsGoStraightIntoTheOptions)
{
    services.options.lastScene = true;
    services.options.checkUpdate = false;
    VLOptionen page;
    auto *lastScene = optionsChild<QCheckBox>(&page, "cbLastSzene");
    auto *update = optionsChild<QCheckBox>(&page, "cbCheckUpdateAtStart");
    EXPECT_TRUE(lastScene->isChecked());
    EXPECT_FALSE(update->isChecked());
    // Each click has to reach the shared options at once; no apply button is pressed in between.
    lastScene->click();
    update->click();
    EXPECT_FALSE(services.options.lastScene);
    EXPECT_TRUE(services.options.checkUpdate);
    // The reset box always starts unticked, as it stands for a single action and not for a stored
    // choice.
    EXPECT_FALSE(optionsChild<QCheckBox>(&page, "cbDeleteConf")->isChecked());
    EXPECT_TRUE(optionsChild(&page, "label_10")->isHidden());
}

TEST_F(OptionsPage, AboutPageShowsVersionAndScaledIcon)
{
    for (const double scale : {1.0, 1.5}) {
        // Made after the fixture's services and before the page, so that the page is built at this
        // scale. The icon is then 32 pixels wide at 1.0 and 48 at 1.5.
        PanelTestServices scaled(scale);
        VLOptionen page;
        EXPECT_EQ(optionsChild<QLabel>(&page, "lblAppShortDescription")->text(),
                  QStringLiteral("<p>Version: ") + BasisApplication::version());
        EXPECT_EQ(optionsChild<QLabel>(&page, "lblAppIcon")->pixmap()->width(), int(32 * scale)) << scale;
        page.setMaterialPathText(QStringLiteral("/some/where/long"));
        EXPECT_EQ(optionsChild<QLineEdit>(&page, "materialPath")->cursorPosition(), 0);
    }
}

} // namespace

