#pragma once

#include <QString>

class QTextStream;
class VLMapManager;

// Prints a loaded catalogue in a stable text form, one item per line, fields separated by
// TAB, every table in key order, so that two loads can be compared byte for byte. Paths
// are printed relative to the data folder, line breaks inside texts as "\n".
class CatalogueDump
{
public:
    CatalogueDump(const VLMapManager &manager, const QString &dataFolder);

    void write(QTextStream &out) const;

private:
    QString text(const QString &value) const;
    QString path(const QString &value) const;
    void writeThemes(QTextStream &out) const;
    void writeEntries(QTextStream &out) const;
    void writeGroups(QTextStream &out) const;

    const VLMapManager &m_manager;
    QString m_dataFolder;
};
