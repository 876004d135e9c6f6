#pragma once

#include "SgInfo.h"

#include <QMap>
#include <QMutex>

// The map-index categories of the running product, read from its "vz_titel.txt" and
// extended by every main theme the catalogue names and the file lacks.
//
// The catalogue reader calls `keyFrom` and `markUsed` on its worker thread while the
// browser's models read the table on the GUI thread, so every operation below takes the
// table's own lock. `vzInfoMap` and `vzOrderMap` hand out the maps themselves: walk them
// only once the catalogue has been read.
class VLVzInfo
{
public:
    VLVzInfo() = default;
    ~VLVzInfo();
    VLVzInfo(const VLVzInfo &) = delete;
    VLVzInfo &operator=(const VLVzInfo &) = delete;

    // Empties the table and prepares the neutral icon of added categories, then reads the
    // file unless the path is empty. Call it on the GUI thread.
    void initialize(const QString &path);
    // Deletes every category and drops the neutral icon.
    void reset();

    VzInfo *setVzInfo(int id, const QString &name, int r, int g, int b, const QPixmap &icon);
    VzInfo *setVzInfo(int id, const QString &name, const QColor &color, const QPixmap &icon);
    // The id of the category of that name ("" counts as "Kein Hauptthema"), marked used;
    // an unknown name becomes a new used category with the next id, cyan and the neutral
    // icon, listed after the others.
    int keyFrom(const QString &name);
    // Sets the used mark of a category; false when there is none of that id.
    bool markUsed(int id);
    // The category's colour; colour-table entry 250 for an id without category.
    QColor color(int id) const;
    // The category's name; empty for an id without category.
    QString name(int id) const;

    // The number of rows the category list shows.
    int rowCount() const;
    // A copy of the category shown in a row (0-based); false when the row's number has no
    // category. A row without order entry shows category 0.
    bool recordAtRow(int row, VzInfo *record) const;

    QMap<int, VzInfo *> &vzInfoMap() { return m_infos; }
    QMap<int, int> *vzOrderMap() { return &m_order; }

private:
    void clear();
    VzInfo *store(int id, const QString &name, const QColor &color, const QPixmap &icon);
    static QPixmap loadNeutralIcon();

    mutable QMutex m_mutex;
    QMap<int, VzInfo *> m_infos;
    QMap<int, int> m_order;
    QPixmap m_neutralIcon;
};
