#pragma once

#include "SgInfo.h"

#include <QMap>
#include <QMutex>

// The map-index categories of the running product, read from its "vz_titel.txt" and
// extended by every main theme the catalogue names and the file lacks. The catalogue
// reader calls `keyFrom` on its worker thread, so the table guards itself.
class VLVzInfo
{
public:
    VLVzInfo() = default;
    ~VLVzInfo();
    VLVzInfo(const VLVzInfo &) = delete;
    VLVzInfo &operator=(const VLVzInfo &) = delete;

    // Empties the table, then reads the file unless the path is empty.
    void initialize(const QString &path);
    void reset();

    VzInfo *setVzInfo(int id, const QString &name, int r, int g, int b, const QPixmap &icon);
    VzInfo *setVzInfo(int id, const QString &name, const QColor &color, const QPixmap &icon);
    // The id of the category of that name ("" counts as "Kein Hauptthema"); an unknown
    // name becomes a new category with the next free id, cyan and the neutral icon.
    int keyFrom(const QString &name);
    // The category's colour; colour-table entry 250 for an id without category.
    QColor color(int id) const;
    QString name(int id) const;

    QMap<int, VzInfo *> &vzInfoMap() { return m_infos; }
    QMap<int, int> *vzOrderMap() { return &m_order; }

private:
    void clear();

    mutable QMutex m_mutex;
    QMap<int, VzInfo *> m_infos;
    QMap<int, int> m_order;
    QPixmap m_neutralIcon;
};
