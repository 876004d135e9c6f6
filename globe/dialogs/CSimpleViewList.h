#pragma once

#include <QModelIndex>
#include <QStringList>
#include <QWidget>

class QListView;
class QStringListModel;

// Drives a dialog's list view through a string list; clicks go to the owner.
class CSimpleViewList : public QWidget
{
    Q_OBJECT

public:
    explicit CSimpleViewList(QWidget *owner) : QWidget(nullptr), mOwner(owner) {}

    void Init(QListView *view);
    // The view shows added strings after Update().
    int AddString(QString &text);
    void Clear() { mList.clear(); }
    void Update();

public slots:
    void SlotClicked(const QModelIndex &index);
    void SlotActivated(const QModelIndex &index);

public:
    QListView *mView = nullptr;
    QStringListModel *mModel = nullptr;
    QStringList mList;
    QWidget *mOwner = nullptr;
};
