/*
 * Provides a window header made of a title label and two clickable labels, which report ids 4 and
 * 5 to the target given to connectTo. The constructor scales the form's layouts once and starts
 * with the title and the close label hidden. It does not call initUi or retranslateUi, so the skin
 * colours and the tooltips come only when those are run.
 */
#include "HeaderWidget.h"
#include "ui_HeaderWidget.h"

#include "ApplicationServices.h"
#include "QssSkin.h"

namespace {

// Spacing and margins of a form's layout are given for scale 1.
void scaleLayout(QLayout *layout, double scale)
{
    const QMargins m = layout->contentsMargins();
    // Fractions are cut off, so a margin of 9 at scale 1.5 becomes 13. The result replaces the
    // form's value, and a second call on the same layout would scale it again.
    layout->setContentsMargins(int(m.left() * scale), int(m.top() * scale),
                               int(m.right() * scale), int(m.bottom() * scale));
    layout->setSpacing(int(layout->spacing() * scale));
}

} // namespace

HeaderWidget::HeaderWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HeaderWidget)
{
    ui->setupUi(this);
    const double scale = ApplicationServices::currentScale();
    scaleLayout(ui->verticalLayout, scale);
    scaleLayout(ui->horizontalLayout, scale);
    scaleLayout(ui->horizontalLayout_2, scale);

    ui->lblClose->hide();
    ui->label->hide();
    ui->lblMinimize->setToolTip(QString());
    ui->lblClose->setToolTip(QString());
    ui->lblMinimize->setId(4);
    ui->lblClose->setId(5);
}

HeaderWidget::~HeaderWidget()
{
    delete ui;
}

void HeaderWidget::setTitel(const QString &titel)
{
    ui->label->setText(titel);
}

QString HeaderWidget::titel() const
{
    return ui->label->text();
}

void HeaderWidget::setTitleVisible(bool visible)
{
    ui->label->setVisible(visible);
}

void HeaderWidget::setButtonsVisible(bool visible)
{
    ui->widget->setVisible(visible);
}

void HeaderWidget::initUi()
{
    ui->widget->setStyleSheet(QssSkin::bkg(103));
    ui->label->setStyleSheet(QssSkin::bkg(103) + QStringLiteral("; ") + QssSkin::color(100)
                             + QStringLiteral("; ") + QssSkin::font(false)
                             + QStringLiteral("; border: none;"));
}

void HeaderWidget::retranslateUi()
{
    ui->lblMinimize->setToolTip(tr("Minimieren"));
    ui->lblClose->setToolTip(tr("Beenden"));
}

void HeaderWidget::connectTo(QObject *target)
{
    // These string-based connections are checked only at run time: the target needs a slot named
    // slotClickedItem(int). Connecting the same target twice would deliver each click twice.
    connect(ui->lblMinimize, SIGNAL(signalClicked(int)), target, SLOT(slotClickedItem(int)));
    connect(ui->lblClose, SIGNAL(signalClicked(int)), target, SLOT(slotClickedItem(int)));
}
