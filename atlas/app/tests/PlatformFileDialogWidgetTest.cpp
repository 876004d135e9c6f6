#include "PlatformFileDialog.h"
#include "QssSkin.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <memory>

namespace {

// The program's application sheet is set while a test runs; the parent panel may carry a
// sheet of its own, as the scene dialog does (its see-through colour reaches every child).
class PlatformFileDialogTest : public testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        loadKnownColours();
        qApp->setStyleSheet(QssSkin::skinAppString());
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

QColor colour(QWidget *widget, QPalette::ColorRole role)
{
    return widget->palette().color(QPalette::Active, role);
}

TEST_P(PlatformFileDialogTest, ShowsItsTextsInThePlatformColours)
{
    TestServices services;
    QWidget panel;
    panel.setStyleSheet(QString::fromLatin1(GetParam()));
    std::unique_ptr<QFileDialog> dialog(PlatformFileDialog::create(&panel, QStringLiteral("Speichern"),
                                                                   QString(), QStringLiteral("Szene (*.vl)")));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    QApplication::processEvents();

    const QPalette platform = QApplication::palette();
    for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(colour(label, QPalette::WindowText), platform.color(QPalette::Active, QPalette::WindowText))
            << name;
        EXPECT_FALSE(label->font().bold()) << name;
    }
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(colour(edit, QPalette::Text), platform.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(colour(edit, QPalette::Base), platform.color(QPalette::Active, QPalette::Base));

    // A chosen file shows as chosen: the application sheet's tree rows keep no selection colour.
    auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(colour(list->viewport(), QPalette::Base), platform.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(colour(list, QPalette::Highlight), platform.color(QPalette::Active, QPalette::Highlight));
}

INSTANTIATE_TEST_SUITE_P(Parents, PlatformFileDialogTest,
                         testing::Values("", "background-color: rgba(10, 30, 55, 24)"));

} // namespace
