#include "VLApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <memory>

// The application's style sheet colours labels for the program's dark panels; the plain box
// of the start checks keeps Qt's light background, so its text must keep the box's own colour.
TEST(StartBox, PlainBoxTextStaysReadableUnderTheApplicationStyle)
{
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; font: bold; }"));
    const std::unique_ptr<QMessageBox> box(VLApplication::plainStartBox(
        nullptr, QStringLiteral("VelmoraAtlas"), QStringLiteral("Die Initialisierung des Themen Design ist fehlgeschlagen."),
        QMessageBox::Ok));
    box->ensurePolished();
    QLabel *text = nullptr;
    for (QLabel *label : box->findChildren<QLabel *>()) {
        label->ensurePolished();
        if (label->text() == box->text())
            text = label;
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("VelmoraAtlas"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_NE(text->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QApplication::palette(box.get()).color(QPalette::WindowText));
    qApp->setStyleSheet(before);
}
