// The network-settings dialog around the proxy form, as the network hub makes it.
#include "BoxAnswerer.h"
#include "HeaderWidget.h"
#include "ProxySettingWidget.h"
#include "SCol.h"
#include "TestServices.h"
#include "VLNetworkManager.h"
#include "VLNetworkWidget.h"

#include "Button.h"

#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Looks the button up by its object name. The result is null if no child Button carries that name,
// and the callers use it unchecked, so the names passed must match those in the form.
Button *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<Button *>(QLatin1String(name));
}

// Chooses the manual proxy with the host name given.
void manualProxy(QWidget *dialog, const QString &host)
{
    dialog->findChild<QRadioButton *>(QStringLiteral("rbManualProxy"))->setChecked(true);
    dialog->findChild<QLineEdit *>(QStringLiteral("leProxyHostName"))->setText(host);
}

// Each test gets its own settings file in a fresh temporary folder, so nothing one test stores
// reaches the next. The folder is declared before the services and is therefore removed only after
// they have been destroyed.
class NetworkDialog : public testing::Test
{
protected:
    void SetUp() override { services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini"))); }
    QTemporaryDir dir;
    TestServices services;
};

TEST_F(NetworkDialog, HubMakesItFramelessOnTopWithTheFormsButtons)
{
    // The factory is static and would outlive this hub, so it is set back to null right after the
    // dialog has been made and before the first assertion that can leave the test.
    VLNetworkManager::setNetworkWidgetFactory([] { return new VLNetworkWidget(nullptr); });
    VLNetworkManager hub;
    auto *dialog = qobject_cast<VLNetworkWidget *>(hub.networkWidget());
    VLNetworkManager::setNetworkWidgetFactory(nullptr);
    ASSERT_NE(dialog, nullptr);
    // The window type is compared as a whole under the mask, because types share bits: Qt::Drawer
    // contains those of Qt::Sheet, so testing the flag alone would accept it too.
    EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Sheet);
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->basis()->objectName(), "proxysetting");
    EXPECT_EQ(dialog->windowTitle(), "Netzwerkeinstellungen");

    // A child counts as visible only once its window is shown, so this has to come before the
    // visibility checks on the header and the buttons.
    dialog->show();
    auto *header = dialog->findChild<HeaderWidget *>(QStringLiteral("header"));
    ASSERT_NE(header, nullptr);
    const auto label = [header](const char *name) { return header->findChild<QWidget *>(QLatin1String(name)); };
    EXPECT_TRUE(label("label")->isVisible());
    EXPECT_EQ(header->titel(), "Netzwerkeinstellungen");
    EXPECT_FALSE(label("lblMinimize")->isVisible());
    EXPECT_FALSE(label("lblClose")->isVisible());
    for (const char *name : {"btnTestProxy", "btnOkay", "btnCancel"})
        EXPECT_TRUE(button(dialog, name)->isVisible()) << name;
    EXPECT_EQ(button(dialog, "btnOkay")->text(), "Ok");
    EXPECT_EQ(button(dialog, "btnTestProxy")->text(), QString::fromUtf8("Übernehmen"));
    EXPECT_EQ(button(dialog, "btnCancel")->text(), "Abbrechen");

    button(dialog, "btnCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(NetworkDialog, TakesTheSmallestSizeItsLayoutAllows)
{
    for (const double scale : {1.0, 1.5}) {
        // The scale is set before the dialog is built. The expected margin is cut to a whole
        // number, so it is 1 pixel at both scales: int(1 * 1.5) is 1.
        services.setScale(scale);
        VLNetworkWidget dialog;
        EXPECT_EQ(dialog.size(), dialog.layout()->minimumSize()) << scale;
        EXPECT_LT(dialog.width(), 470) << scale;
        EXPECT_EQ(dialog.findChild<QWidget *>(QStringLiteral("widget1"))->layout()->contentsMargins().left(),
                  int(1 * scale))
            << scale;
    }
}

TEST_F(NetworkDialog, OnlyIdFiveClosesIt)
{
    // The second value says whether the dialog stays open. The rows include both neighbours of 5
    // and a negative id; each gets a new dialog, since one already closed would stay hidden for
    // the rows after it.
    const std::pair<int, bool> rows[] = {{0, true}, {1, true}, {4, true}, {6, true}, {-1, true}, {5, false}};
    for (const auto &[id, staysOpen] : rows) {
        VLNetworkWidget dialog;
        dialog.show();
        dialog.slotClickedItem(id);
        EXPECT_EQ(dialog.isVisible(), staysOpen) << id;
    }
}

TEST_F(NetworkDialog, TestingKeepsItOpenAndTestsAgain)
{
    VLNetworkWidget dialog;
    dialog.show();
    QSignalSpy reports(dialog.basis(), &ProxySettingWidget::signalClickedItem);
    manualProxy(&dialog, QStringLiteral("127.0.0.1"));
    button(&dialog, "btnTestProxy")->click();
    button(&dialog, "btnTestProxy")->click();
    // Two clicks must give two reports, so the first test leaves the button usable. The count is
    // asserted before the entries are read, and both carry id 0, one of the ids that leave the
    // dialog open.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 0);
    EXPECT_EQ(reports.at(1).at(0).toInt(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(NetworkDialog, ManualProxyWithoutHostIsRefusedAndItStaysOpen)
{
    for (const char *name : {"btnTestProxy", "btnOkay"}) {
        VLNetworkWidget dialog;
        dialog.show();
        manualProxy(&dialog, QString());
        QSignalSpy reports(dialog.basis(), &ProxySettingWidget::signalClickedItem);
        // The answerer must exist before the click, because the message comes up while the click
        // is still being handled. It confirms the message and keeps its text, and with no report
        // sent the dialog receives no id to act on.
        BoxAnswerer answerer({QMessageBox::Ok});
        button(&dialog, name)->click();
        EXPECT_TRUE(reports.isEmpty()) << name;
        EXPECT_TRUE(dialog.isVisible()) << name;
        EXPECT_EQ(answerer.texts, QStringList{QString::fromUtf8("Bitte geben Sie einen gültigen Hostnamen ein.")})
            << name;
    }
}

} // namespace
