// The network-settings dialog around the proxy form, as the network hub makes it.
#include "TestServices.h"
#include "VLNetworkManager.h"
#include "VLNetworkWidget.h"

#include "Button.h"
#include "ProxySettingWidget.h"
#include "TitleBar.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(VLNetworkWidget, ShowsTheFormsButtonsAndClosesWhenTheFormAsks)
{
    QTemporaryDir dir;
    TestServices services;
    services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
    VLNetworkManager::setNetworkWidgetFactory([] { return new VLNetworkWidget(nullptr); });
    VLNetworkManager hub;
    auto *dialog = qobject_cast<VLNetworkWidget *>(hub.networkWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Sheet);
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->form()->objectName(), "proxysetting");
    EXPECT_EQ(dialog->windowTitle(), "Netzwerkeinstellungen");

    dialog->show();
    const auto button = [dialog](const char *name) { return dialog->findChild<Button *>(QLatin1String(name)); };
    for (const char *name : { "btnTestProxy", "btnOkay", "btnCancel" })
        EXPECT_TRUE(button(name)->isVisible()) << name;
    EXPECT_EQ(button("btnOkay")->text(), "Ok");
    EXPECT_EQ(button("btnTestProxy")->text(), QString::fromUtf8("Übernehmen"));
    EXPECT_EQ(button("btnCancel")->text(), "Abbrechen");

    button("btnCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    VLNetworkManager::setNetworkWidgetFactory(nullptr);
}

} // namespace
