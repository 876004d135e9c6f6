/*
 * Keeps the categories as owned records in one map and the display order, 1-based row to category
 * number, in another. initialize() fills both from the file, and keyFrom() appends categories
 * while the catalogue is being read. The mutex is not recursive, so clear() and store() leave
 * locking to their callers, and initialize() takes the lock in short steps between calls that lock
 * for themselves.
 */
#include "VLVzInfo.h"

#include "ApplicationServices.h"
#include "CategoryTableFile.h"
#include "SCol.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

// The starting colour is the same table entry that color() returns for an id without category.
VzInfo::VzInfo()
    : color(SCol::c(250))
{
}

VLVzInfo::~VLVzInfo()
{
    clear();
}

QPixmap VLVzInfo::loadNeutralIcon()
{
    // Pictures need the GUI application; tools that read the tables without one get none.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QPixmap();
    QPixmap icon;
    if (!icon.load(QStringLiteral(":/icons/%1.png").arg(QStringLiteral("vz_neutral"))))
        return QPixmap();
    const double half = ApplicationServices::currentHalfScale();
    // The scaled sizes are cut to whole pixels: a 25 pixel side at half scale 0.5 becomes 12.
    return icon.scaled(int(icon.width() * half), int(icon.height() * half), Qt::KeepAspectRatio,
                       Qt::SmoothTransformation);
}

void VLVzInfo::initialize(const QString &path)
{
    reset();
    // The catalogue reader adds categories on its worker thread: their icon is made here,
    // so that no picture is decoded off the GUI thread.
    const QPixmap neutral = loadNeutralIcon();
    {
        // The inner block releases the lock before the loop below, where setVzInfo() takes it
        // again.
        QMutexLocker lock(&m_mutex);
        m_neutralIcon = neutral;
    }
    if (path.isEmpty())
        return;
    int n = 0;
    // The dimmed colour parts are cut, not rounded: 255 becomes 204 and 101 becomes 80.
    for (const CategoryTableLine &line : CategoryTableFile::read(path, ApplicationServices::currentScale())) {
        // The file's colours are dimmed to four fifths.
        setVzInfo(n, line.text, int(line.red * 0.8f), int(line.green * 0.8f), int(line.blue * 0.8f), line.icon);
        QMutexLocker lock(&m_mutex);
        m_order.insert(n + 1, line.number);
        ++n;
    }
}

void VLVzInfo::reset()
{
    QMutexLocker lock(&m_mutex);
    clear();
    m_neutralIcon = QPixmap();
}

void VLVzInfo::clear()
{
    qDeleteAll(m_infos);
    m_infos.clear();
    m_order.clear();
}

VzInfo *VLVzInfo::setVzInfo(int id, const QString &name, int r, int g, int b, const QPixmap &icon)
{
    return setVzInfo(id, name, QColor(r, g, b, 255), icon);
}

// The table keeps ownership of the returned record. Storing the same id again or resetting the
// table deletes it, so the pointer must not be kept beyond that.
VzInfo *VLVzInfo::setVzInfo(int id, const QString &name, const QColor &color, const QPixmap &icon)
{
    QMutexLocker lock(&m_mutex);
    return store(id, name, color, icon);
}

// The caller must hold the lock. This lets keyFrom() search and add within one locked stretch.
VzInfo *VLVzInfo::store(int id, const QString &name, const QColor &color, const QPixmap &icon)
{
    auto *info = new VzInfo;
    info->set(id, name, name, icon, color);
    delete m_infos.take(id);
    m_infos.insert(id, info);
    return info;
}

int VLVzInfo::keyFrom(const QString &name)
{
    const QString key = name.isEmpty() ? QStringLiteral("Kein Hauptthema") : name;
    // The lock covers both search and insertion, so two threads asking for the same new name
    // cannot both add it.
    QMutexLocker lock(&m_mutex);
    for (VzInfo *info : qAsConst(m_infos)) {
        if (!info->name.isEmpty() && info->name == key) {
            info->used = true;
            return info->id;
        }
    }
    // A missing icon is loaded late only on the application's own thread. On a worker thread the
    // new category gets the null pixmap instead.
    if (m_neutralIcon.isNull() && QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread())
        m_neutralIcon = loadNeutralIcon();
    // initialize() numbers the categories from 0 without gaps, so the size is the next free id:
    // after 12 lines the new category gets id 12 and row key 13, which recordAtRow() reads as row
    // 12.
    const int id = m_infos.size();
    VzInfo *info = store(id, key, QColor(Qt::cyan), m_neutralIcon);
    info->used = true;
    m_order.insert(id + 1, id);
    return id;
}

bool VLVzInfo::markUsed(int id)
{
    QMutexLocker lock(&m_mutex);
    VzInfo *info = m_infos.value(id);
    if (!info)
        return false;
    info->used = true;
    return true;
}

QColor VLVzInfo::color(int id) const
{
    QMutexLocker lock(&m_mutex);
    const VzInfo *info = id >= 0 ? m_infos.value(id) : nullptr;
    return info ? info->color : SCol::c(250);
}

QString VLVzInfo::name(int id) const
{
    QMutexLocker lock(&m_mutex);
    const VzInfo *info = id >= 0 ? m_infos.value(id) : nullptr;
    return info ? info->name : QString();
}

int VLVzInfo::rowCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_order.size();
}

bool VLVzInfo::recordAtRow(int row, VzInfo *record) const
{
    QMutexLocker lock(&m_mutex);
    const VzInfo *info = m_infos.value(m_order.value(row + 1, 0));
    if (!info)
        return false;
    *record = *info;
    return true;
}
