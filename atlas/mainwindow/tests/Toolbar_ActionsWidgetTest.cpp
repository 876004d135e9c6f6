// The main window's own buttons reach the actions: the map button of the top bar, the
// help button and the search line's return key.
#include "BoxAnswerer.h"
#include "PanelTestServices.h"
#include "ProduktFileStructure.h"
#include "Toolbar.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "ui_VLMainWidget.h"
#include "SearchLineEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// QDesktopServices hands each file URL to the registered object's slot by name, so open has to
// stay a slot and the class needs its moc include at the end. While an instance lives, opening a
// local file only adds to urls and starts no viewer.
class FileCatcher : public QObject
{
    Q_OBJECT
public:
    FileCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST(TopBarButtons, MapButtonBringsThePanelsBackOnlyForARealMap)
{
    PanelTestServices services;
    VLSkinManager window(nullptr, nullptr);
    window.show();
    VLViewControl control;
    window.setViewControl(&control);
    control.setMapId(QStringLiteral("default"));
    // The panels are hidden first, so a visible toolbar later can only come from the click.
    window.showKartenWidgets(false);
    QAbstractButton *map = window.topBarButtonGroup()->button(2);
    ASSERT_NE(map, nullptr);
    map->click();
    EXPECT_FALSE(window.toolbarWidget()->isVisible());
    // Only the map id differs between the two clicks: with "default" the toolbar stayed hidden.
    control.setMapId(QStringLiteral("570310_105_02_00"));
    map->click();
    EXPECT_TRUE(window.toolbarWidget()->isVisible());
}

TEST(TopBarButtons, HelpButtonAndSearchLineAreWired)
{
    PanelTestServices services;
    VLSkinManager window(nullptr, nullptr);
    QTemporaryDir material;
    ASSERT_TRUE(material.isValid());
    ProduktFileStructure files;
    files.setMaterialPath(material.path());
    services.product = &files;
    ASSERT_TRUE(QDir().mkpath(files.path(QStringLiteral("Ressourcen"))));
    const QString help = files.path(QStringLiteral("Ressourcen")) + QStringLiteral("/vl_Hilfe.pdf");
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough, since the test compares the URL and nothing here reads the content.
    file.close();
    {
        FileCatcher catcher;
        window.helpButtonGroup()->button(3)->click();
        ASSERT_EQ(catcher.urls.size(), 1);
        EXPECT_EQ(catcher.urls.first(), QUrl::fromLocalFile(help));
    }
    // This has to exist before the signal is emitted, because the box opens during the emit.
    BoxAnswerer answers({ QMessageBox::Ok });
    QLineEdit *line = window.form()->searchLine->lineEdit();
    line->clear();
    emit line->returnPressed();
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(answers.texts.first(), QStringLiteral("Bitte geben Sie einen Suchbegriff oder eine Seitenzahl ein."));
    // files is destroyed before window and services, so the pointer is cleared while it is still
    // valid.
    services.product = nullptr;
}

} // namespace

#include "Toolbar_ActionsWidgetTest.moc"
