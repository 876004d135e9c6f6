/*
 * Checks that a widget test gets a QApplication and that simulated key presses reach a line edit.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

TEST(WidgetMain, TypingReachesAWidget)
{
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
    QLineEdit edit;
    edit.show();
    QTest::keyClicks(&edit, "Koeln");
    EXPECT_EQ(edit.text(), QStringLiteral("Koeln"));
}
