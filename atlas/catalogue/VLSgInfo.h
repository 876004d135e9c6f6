#pragma once

#include "SgInfo.h"

#include <QMap>
#include <QMutex>

// The subject groups of the running product, read from its "sg_titel.txt"
// ("sg_titel_en.txt" in English), keyed by their group numbers and listed in file order.
// The catalogue reader marks the groups its maps use, on its worker thread, while the
// browser's models read the table: every operation below takes the table's own lock.
class VLSgInfo
{
public:
    VLSgInfo() = default;
    ~VLSgInfo();
    VLSgInfo(const VLSgInfo &) = delete;
    VLSgInfo &operator=(const VLSgInfo &) = delete;

    // Empties the table, then reads the file unless the path is empty. In English every
    // ".txt" of the path becomes "_en.txt"; there is no fall-back to the German file.
    void initialize(const QString &path);
    // Clears `loaded` and deletes every group.
    void reset();
    void setSgInfo(int id, const QString &name, const QPixmap &icon);
    // Sets the used mark of the group with that number; false when there is none.
    bool markUsed(int number);

    // The number of rows the group list shows.
    int rowCount() const;
    // A copy of the group shown in a row (0-based); false when the row's number has no
    // group. A row without order entry shows group 0.
    bool recordAtRow(int row, SgInfo *record) const;

    QMap<int, SgInfo *> &sgInfoMap() { return m_infos; }
    QMap<int, int> *sgOrderMap() { return &m_order; }
    // The table holds at least one group.
    bool loaded = false;

private:
    void clear();

    mutable QMutex m_mutex;
    QMap<int, SgInfo *> m_infos;
    QMap<int, int> m_order;
};
