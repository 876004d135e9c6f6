#pragma once

#include <QString>

#include <QMap>

class QTextStream;
class VLMapManager;
class VLSgInfo;
struct MapRect;

// Prints a loaded catalogue in a stable text form, one item per line, fields separated by
// TAB, every table in key order, so that two loads can be compared byte for byte. Paths
// are printed relative to the data folder, line breaks inside texts as "\n".
class CatalogueDump
{
public:
    CatalogueDump(const VLMapManager &manager, const QString &dataFolder);

    // The subject groups with their used marks, printed after the theme tables.
    void setSubjectGroups(VLSgInfo *groups) { m_groups = groups; }
    void write(QTextStream &out) const;
    // The frame table of one page, one line per field of each frame.
    void writeFrames(QTextStream &out, const QString &pageId, const QMap<QString, MapRect> &frames) const;

private:
    QString text(const QString &value) const;
    QString path(const QString &value) const;
    void writeThemes(QTextStream &out) const;
    void writeEntries(QTextStream &out) const;
    void writeGroups(QTextStream &out) const;

    const VLMapManager &m_manager;
    QString m_dataFolder;
    VLSgInfo *m_groups = nullptr;
};
