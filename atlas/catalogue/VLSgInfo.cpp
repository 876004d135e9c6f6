/*
 * Loads the subject groups from a category file and serves them under one mutex. One map owns the
 * group records by number, a second turns 1-based rows into group numbers, and readers receive
 * copies of the records. The mutex is not recursive, so clear() takes no lock: reset() calls it
 * with the lock held, the destructor without.
 */
#include "VLSgInfo.h"

#include "Application.h"
#include "ApplicationServices.h"
#include "CategoryTableFile.h"

VLSgInfo::~VLSgInfo()
{
    clear();
}

void VLSgInfo::initialize(const QString &path)
{
    reset();
    if (path.isEmpty())
        return;
    QString file = path;
    if (Application::language() == QLatin1String("en"))
        file.replace(QStringLiteral(".txt"), QStringLiteral("_en.txt"));
    int n = 0;
    for (const CategoryTableLine &line : CategoryTableFile::read(file, ApplicationServices::currentScale())) {
        // setSgInfo() locks for itself, so the lock for the row entry may be taken only after it
        // has returned; holding it across the call would deadlock.
        setSgInfo(line.number, line.text, line.icon);
        QMutexLocker lock(&m_mutex);
        m_order.insert(n + 1, line.number);
        ++n;
    }
    QMutexLocker lock(&m_mutex);
    loaded = !m_infos.isEmpty();
}

void VLSgInfo::reset()
{
    QMutexLocker lock(&m_mutex);
    loaded = false;
    clear();
}

void VLSgInfo::clear()
{
    qDeleteAll(m_infos);
    m_infos.clear();
    m_order.clear();
}

void VLSgInfo::setSgInfo(int id, const QString &name, const QPixmap &icon)
{
    auto *info = new SgInfo;
    info->set(id, name, name, icon);
    QMutexLocker lock(&m_mutex);
    // For a new id take() gives null and the delete does nothing; for a repeated id the earlier
    // group is freed and the later line wins.
    delete m_infos.take(id);
    m_infos.insert(id, info);
}

bool VLSgInfo::markUsed(int number)
{
    QMutexLocker lock(&m_mutex);
    SgInfo *info = m_infos.value(number);
    if (!info)
        return false;
    info->used = true;
    return true;
}

int VLSgInfo::rowCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_order.size();
}

bool VLSgInfo::recordAtRow(int row, SgInfo *record) const
{
    QMutexLocker lock(&m_mutex);
    const SgInfo *info = m_infos.value(m_order.value(row + 1, 0));
    if (!info)
        return false;
    *record = *info;
    return true;
}
