/*
 * Builds map entries for tests: add() fills in the paths and creates the folders, writeText() puts
 * files there, and mapInfoExt() hands the entries out by id. The object owns its entries. add()
 * makes folders but no files, so a test has to write those it needs.
 */
#include "TestCatalogue.h"

#include "MapInfoExt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestCatalogue::TestCatalogue()
{
    MapCatalogue::install(this);
}

TestCatalogue::~TestCatalogue()
{
    // Uninstalled before the entries are freed, so that no lookup through it can reach a deleted
    // one.
    MapCatalogue::install(nullptr);
    qDeleteAll(m_entries);
}

MapInfoExt *TestCatalogue::mapInfoExt(const QString &id)
{
    if (id.isEmpty())
        return nullptr;
    // Cuts the id at the first '#': "a#2" finds the entry added as "a". An unknown id gives null.
    return m_entries.value(id.section(QLatin1Char('#'), 0, 0));
}

QString TestCatalogue::thumbnailFolder() const
{
    return m_dir.filePath(QStringLiteral("Thumbnails"));
}

MapInfoExt *TestCatalogue::add(const QString &id)
{
    auto *entry = new MapInfoExt;
    entry->digiId = id;
    entry->id = id;
    entry->path = id + QLatin1Char('/');
    const QString folder = m_dir.filePath(id);
    QDir().mkpath(folder + QStringLiteral("/Ebenen"));
    entry->idxFile = folder + QStringLiteral("/K_") + id + QStringLiteral(".idx");
    entry->iniFile = folder + QStringLiteral("/K_") + id + QStringLiteral(".ini");
    entry->layerPath = folder + QStringLiteral("/Ebenen/E_") + id + QStringLiteral(".xml");
    entry->legendePath = folder + QStringLiteral("/L_") + id + QStringLiteral(".kxmaps");
    entry->lessonPath = folder + QStringLiteral("/Aufgaben");
    entry->starterKarte = folder + QStringLiteral("/Ebenen/S_") + id + QStringLiteral(".vl");
    // Adding an id again frees its earlier entry, so pointers from the first call dangle.
    delete m_entries.value(id);
    m_entries.insert(id, entry);
    return entry;
}

bool TestCatalogue::writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0;
}
