/*
 * Builds and styles the frame shared by the small dialogs. `setupFrame` has to come first, because
 * `finishFrame` puts the body into `mainwidget`, which exists only from then on. Styling and tool
 * tips skip parts that are null, such as a missing title bar.
 */
#include "VLStandardUI.h"

#include "QssSkin.h"
#include "StyleServices.h"
#include "TitleBar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

void VLStandardUI::initUi()
{
    if (header)
        header->initUi();
    if (widget1)
        widget1->setStyleSheet(QssSkin::bkg(110));
    if (widget)
        widget->setStyleSheet(QssSkin::bkg(100));
}

void VLStandardUI::retranslateUi(QWidget *)
{
    if (header)
        header->retranslateUi();
}

void VLStandardUI::setupFrame(QDialog *dialog)
{
    setupMyUi(dialog);
    if (header)
        header->setTitleVisible(true);
    dragMoveCharm.activateOn(dialog);
}

QHBoxLayout *VLStandardUI::buttonRow(QDialog *dialog, QPushButton *ok, QPushButton *cancel)
{
    // Whole steps only: a scale of 1.5 counts as 1 and gives margins of 5 and a spacing of 15,
    // while 2 gives 10 and 30.
    const int scale = int(StyleServices::currentScale());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(5 * scale, 5 * scale, 5 * scale, 5 * scale);
    row->setSpacing(15 * scale);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

void VLStandardUI::finishFrame(QDialog *dialog, QLayout *body)
{
    mainwidget->setLayout(body);
    dialog->setModal(true);
    // The layout's minimum size stops the shrinking.
    dialog->resize(0, 0);
    // Changing the flags hides a visible window, so this belongs before the dialog is shown.
    dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::FramelessWindowHint);
}
