#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QList>
#include <QString>

// One title row: a map title (or a category, subtopic or page text) with its tag.
struct TitelItem
{
    QString text;   // role 259
    QIcon icon;     // role 260
    QString id;     // role 257: for map rows the map id
    QString fullId; // role 258: the map id with "#", main and sub-theme number; may be empty
};

// The title rows of the browser's title lists. The filling code appends rows and then
// emits `layoutChanged`; `clear` tells no view either.
class MyListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, FullIdRole, TextRole, IconRole };

    explicit MyListModel(QObject *parent = nullptr);
    ~MyListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Takes ownership of the row.
    void append(TitelItem *item) { m_items.append(item); }
    const QList<TitelItem *> &items() const { return m_items; }
    void clear();

private:
    QList<TitelItem *> m_items;
};
