/*
 * Keeps the strings in mList and copies them into a QStringListModel that the view displays.
 * Strings added before Init appear as soon as it runs; later changes, including Clear, need
 * Update.
 */
#include "CSimpleViewList.h"

#include "GlobalBoxes.h"

#include <QListView>
#include <QStringListModel>

void CSimpleViewList::Init(QListView *view)
{
    // Without a view mModel stays null, and Update then does nothing.
    if (!view)
        return;
    mView = view;
    mModel = new QStringListModel(this);
    view->setModel(mModel);
    mModel->setStringList(mList);
    connect(view, SIGNAL(clicked(const QModelIndex &)), mOwner, SLOT(SlotListItemClicked(const QModelIndex &)));
}

int CSimpleViewList::AddString(QString &text)
{
    mList.append(text);
    return 0;
}

// Replaces the model's whole list, which resets the view and drops its selection.
void CSimpleViewList::Update()
{
    if (mModel)
        mModel->setStringList(mList);
}

void CSimpleViewList::SlotClicked(const QModelIndex &index)
{
    GlobalShowError(QStringLiteral("Index clicked:%1").arg(index.row()));
}

void CSimpleViewList::SlotActivated(const QModelIndex &)
{
    GlobalShowError(QStringLiteral("SlotActivated"));
}
