/*
 * Checks small interface widgets one at a time, mostly through sizes, signals and displayed texts.
 * Where a size depends on the display scale, the services are created anew for each scale before
 * the widget, because the widget takes its measures from the installed services. The language test
 * also changes application-wide state and sets it explicitly at both ends.
 */
#include "Application.h"
#include "Button.h"
#include "Iconbutton.h"
#include "Label.h"
#include "LanguageSelection.h"
#include "ListView.h"
#include "PanelTestServices.h"
#include "ScrollArea.h"
#include "UtilsItem.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

TEST(SmallWidgets, ToolCellIsFixedSquareAtEveryScale)
{
    // The side is 35 times the scale with the fraction dropped: 35 * 1.5 = 52.5 gives 52.
    for (const auto &c : {std::make_pair(1.0, 35), std::make_pair(1.5, 52), std::make_pair(2.0, 70)}) {
        PanelTestServices services(c.first);
        QWidget holder;
        auto *layout = new QHBoxLayout(&holder);
        auto *item = new UtilsItem(&holder);
        layout->addWidget(item);
        // Far larger than the cell, so a button that was not fixed in size could be stretched by
        // the layout.
        holder.resize(300, 300);
        holder.show();
        ASSERT_NE(item->btn(), nullptr);
        EXPECT_EQ(item->btn()->size(), QSize(c.second, c.second)) << c.first;
        EXPECT_EQ(item->btn()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_TRUE(item->btn()->isCheckable());
        // QColor stores alpha as an integer, so reading it back does not give exactly 0.3.
        // Comparing with a colour built the same way avoids that difference.
        EXPECT_DOUBLE_EQ(item->btn()->disabledColor.alphaF(), QColor::fromRgbF(0, 0, 0, 0.3).alphaF());
        EXPECT_EQ(item->objectName(), "UtilsItem");
    }
}

TEST(SmallWidgets, ScrollAreaKeepsRoomOnlyWhileThereIsSomethingToScroll)
{
    // The reserved strip is 10 times the scale, for example 15 pixels at 1.5.
    for (const auto &c : {std::make_pair(1.0, 10), std::make_pair(1.5, 15), std::make_pair(2.0, 20)}) {
        PanelTestServices services(c.first);
        ScrollArea area;
        area.resize(200, 200);
        area.slotRangeChanged(0, 50);
        EXPECT_EQ(area.viewport()->geometry().width(), area.contentsRect().width() - c.second) << c.first;
        // An empty range means nothing to scroll, so the viewport gets the strip back.
        area.slotRangeChanged(0, 0);
        EXPECT_EQ(area.viewport()->geometry().width(), area.contentsRect().width()) << c.first;
    }
}

TEST(SmallWidgets, IconButtonShowsThePictureAtItsOwnSize)
{
    Iconbutton button;
    QPixmap picture(23, 17);
    picture.fill(Qt::red);
    button.setPixmap(picture);
    EXPECT_EQ(button.iconSize(), QSize(23, 17));
    EXPECT_FALSE(button.icon().isNull());
}

TEST(SmallWidgets, LabelReportsItsIdOnPress)
{
    Label label;
    QSignalSpy spy(&label, &Label::signalClicked);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &press);
    label.setId(42);
    QCoreApplication::sendEvent(&label, &press);
    ASSERT_EQ(spy.count(), 2);
    // The first press came before setId(), so it reports the default id.
    EXPECT_EQ(spy.at(0).at(0).toInt(), -1);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 42);
}

TEST(SmallWidgets, ListViewAsksForAtMostTwoRows)
{
    PanelTestServices services(1.0);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion")); // not owned by the view
    ListView view;
    view.setStyle(fusion.get());
    view.resize(120, 300);
    // The qualified call bypasses the override: without a model the view must answer with the
    // plain scroll area's hint.
    EXPECT_EQ(view.sizeHint(), static_cast<QAbstractScrollArea &>(view).QAbstractScrollArea::sizeHint());
    QStandardItemModel model;
    view.setModel(&model);
    EXPECT_EQ(view.sizeHint(), QSize(120, 0));
    // Rows are 20 high and at most two count, plus 10: one row gives 20 + 10 = 30, five give 2 *
    // 20 + 10 = 50. An empty model gives 0, without the extra 10.
    for (const auto &c : {std::make_pair(1, 30), std::make_pair(5, 50)}) {
        model.clear();
        for (int i = 0; i < c.first; ++i) {
            auto *item = new QStandardItem(QStringLiteral("row"));
            item->setSizeHint(QSize(100, 20));
            model.appendRow(item);
        }
        EXPECT_EQ(view.sizeHint(), QSize(120, c.second)) << c.first;
    }
}

TEST(SmallWidgets, LanguageChooserSwitchesOnlyOnAChoice)
{
    PanelTestServices services;
    // Set before the chooser is built, since the chooser takes its initial entry from the current
    // language.
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("en")));
    LanguageSelection chooser;
    auto *box = chooser.findChild<QComboBox *>("comboBox");
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "Deutsch");
    EXPECT_EQ(box->itemData(0).toString(), "de");
    EXPECT_EQ(box->itemData(1).toString(), "en");
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(Application::language(), "en");
    EXPECT_EQ(chooser.findChild<QLabel *>("label")->text(), "Language:");

    // Neither an empty code nor one missing from the list may move the selection.
    chooser.setSelection(QString());
    chooser.setSelection(QStringLiteral("fr"));
    EXPECT_EQ(box->currentIndex(), 1);

    box->setCurrentIndex(0);
    EXPECT_EQ(Application::language(), "de");
    chooser.retranslateUi();
    EXPECT_EQ(chooser.findChild<QLabel *>("label")->text(), "Sprachauswahl:");
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
}

} // namespace
