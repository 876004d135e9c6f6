/*
 * Binds the four view buttons into one exclusive group whose ids are the view numbers, so a user's
 * click, a click by number and the query for the checked view share one state. The two preview
 * buttons belong to the group from the start, though hidden.
 */
#include "ViewSelection.h"

#include "MyUI.h"
#include "ui_ViewSelection.h"

#include <QButtonGroup>

ViewSelection::ViewSelection(QWidget *parent)
    : QWidget(parent)
    , mUi(new Ui::ViewSelection)
    , mButtonGroup(new QButtonGroup)
{
    mUi->setupUi(this);
    MyUI::adaptLayout({mUi->horizontalLayout});
    mUi->btnShowPreview->hide();
    mUi->btnShowPreviewLarge->hide();
    mButtonGroup->setExclusive(true);
    mButtonGroup->addButton(mUi->btnShowList, 0);
    mButtonGroup->addButton(mUi->btnShowCoverflow, 1);
    mButtonGroup->addButton(mUi->btnShowPreviewLarge, 2);
    mButtonGroup->addButton(mUi->btnShowPreview, 3);
    initUi();
}

ViewSelection::~ViewSelection()
{
    // The group has no parent, so it is deleted by hand.
    delete mButtonGroup;
    delete mUi;
}

void ViewSelection::button(int id)
{
    // Unlike setChecked, a click makes the group emit idClicked, so listeners react as they do to
    // the user.
    if (QAbstractButton *found = mButtonGroup->button(id))
        found->click();
}

int ViewSelection::currentSelection() const
{
    return mButtonGroup->checkedId();
}

void ViewSelection::initUi()
{
    MyUI::instance()->initUi(mUi);
}

void ViewSelection::retranslateUi()
{
    mUi->btnShowList->setToolTip(tr("Liste"));
    mUi->btnShowCoverflow->setToolTip(tr("Coverflow"));
    mUi->btnShowPreviewLarge->setToolTip(tr("Doppelseitenvorschau"));
    mUi->btnShowPreview->setToolTip(tr("Detaillierte Doppelseitenvorschau"));
}
