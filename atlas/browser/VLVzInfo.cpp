/*
 * Keeps the map categories by id, with name, icon and colour, and finds or adds the id for a
 * category name. initialize() fills the table from a file, numbering its lines from 0, and
 * keyFrom() appends names the file does not have. The table owns its entries, and a mutex guards
 * them because the catalogue reader works on another thread.
 */
#include "VLVzInfo.h"

#include "CategoryTableFile.h"
#include "PlattformFileStructure.h"
#include "SCol.h"


VzInfo::VzInfo()
    : color(SCol::c(250))
{
}

VLVzInfo::~VLVzInfo()
{
    clear();
}

void VLVzInfo::initialize(const QString &path)
{
    reset();
    if (path.isEmpty())
        return;
    // Pictures can only be made on the GUI thread, and keyFrom runs on the catalogue
    // reader's: the neutral icon of added categories is loaded here.
    PlattformFileStructure platform;
    platform.init();
    m_neutralIcon = QPixmap(platform.filePath(20));
    int n = 0;
    for (const CategoryTableLine &line : CategoryTableFile::read(path)) {
        // The file's colours are dimmed to four fifths.
        setVzInfo(n, line.text, int(line.red * 0.8f), int(line.green * 0.8f), int(line.blue * 0.8f), line.icon);
        // The lock is taken only after setVzInfo() has returned, since that call locks the same
        // mutex itself.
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
    // Takes no lock of its own: reset() calls it with the mutex already held.
    qDeleteAll(m_infos);
    m_infos.clear();
    m_order.clear();
}

VzInfo *VLVzInfo::setVzInfo(int id, const QString &name, int r, int g, int b, const QPixmap &icon)
{
    return setVzInfo(id, name, QColor(r, g, b, 255), icon);
}

VzInfo *VLVzInfo::setVzInfo(int id, const QString &name, const QColor &color, const QPixmap &icon)
{
    auto *info = new VzInfo;
    info->set(id, name, name, icon, color);
    QMutexLocker lock(&m_mutex);
    // A replaced entry is deleted here, so pointers returned earlier for this id are no longer
    // valid.
    delete m_infos.take(id);
    m_infos.insert(id, info);
    return info;
}

int VLVzInfo::keyFrom(const QString &name)
{
    const QString key = name.isEmpty() ? QStringLiteral("Kein Hauptthema") : name;
    QMutexLocker lock(&m_mutex);
    for (auto it = m_infos.cbegin(); it != m_infos.cend(); ++it) {
        if (it.value()->name == key)
            return it.key();
    }
    // With ids 0 to 11 in use the new one is 12. Search and insertion share one lock, so two
    // threads asking for the same new name get the same id.
    const int id = m_infos.size();
    auto *info = new VzInfo;
    info->set(id, key, key, m_neutralIcon, QColor(Qt::cyan));
    delete m_infos.take(id);
    m_infos.insert(id, info);
    return id;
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
