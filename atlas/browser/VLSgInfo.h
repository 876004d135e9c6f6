#pragma once

#include "SgInfo.h"

#include <QMap>
#include <QMutex>

// The subject groups of the running product, read from its "sg_titel.txt"
// ("sg_titel_en.txt" in English). The catalogue reader marks the groups its maps use.
class VLSgInfo
{
public:
    VLSgInfo() = default;
    ~VLSgInfo();
    VLSgInfo(const VLSgInfo &) = delete;
    VLSgInfo &operator=(const VLSgInfo &) = delete;

    void initialize(const QString &path);
    void reset();
    void setSgInfo(int id, const QString &name, const QPixmap &icon);
    // Sets the used mark of the group with that number; false when there is none.
    bool markUsed(int number);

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
