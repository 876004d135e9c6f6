#pragma once

#include <QAbstractListModel>

class VzInfo;

// What the two category list models share: one row per entry of a table's order map, the
// roles of the category tiles, and items that can be chosen only when a map uses their
// category. The models store nothing; every call reads the running product's table, which
// guards itself against the catalogue reader's thread.
//
// Roles: 257 number, 258 text, 259 icon, 260 used, 261 colour (index categories only),
// 262 the icon's inset; no other role, Qt::DisplayRole included.
class CategoryListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TextRole,
        IconRole,
        UsedRole,
        ColorRole,
        InsetRole,
    };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Nothing to drop: the content lives in the table.
    void clear() {}

protected:
    CategoryListModel(double insetAtScaleOne, bool hasColour, QObject *parent);

    virtual int tableRowCount() const = 0;
    // A copy of the category of a row (the colour stays default for subject groups);
    // false when there is no table or the row's number has no category.
    virtual bool categoryAt(int row, VzInfo *record) const = 0;

private:
    bool isValidIndex(const QModelIndex &index) const;

    const double m_inset;
    const bool m_hasColour;
};
