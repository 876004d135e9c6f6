/*
 * Converts ids and file names by plain text replacement, after testing the running atlas id
 * against the series prefix. That id is fetched anew on each call; without a catalogue it is
 * empty, lies outside the series and leaves the input unchanged.
 */
#include "Velmora2Mapper.h"

#include "MapCatalogue.h"

#include <QStringList>

namespace {

constexpr int kSharedFromPage = 30;

} // namespace

QString Velmora2Mapper::runningAtlasId()
{
    const MapCatalogue *catalogue = MapCatalogue::instance();
    return catalogue ? catalogue->runningAtlasId() : QString();
}

bool Velmora2Mapper::inSeries(const QString &atlasId)
{
    return atlasId.startsWith(seriesPrefix());
}

void Velmora2Mapper::replaceIfVelmora2(QString &text, const QString &newId)
{
    const QString running = runningAtlasId();
    if (inSeries(running))
        text.replace(running, newId);
}

QString Velmora2Mapper::idChangeVelmora2a(const QString &id)
{
    QString result = id;
    if (!inSeries(runningAtlasId()))
        return result;
    const QStringList parts = id.split(QLatin1Char('_'));
    // With 570361 running, 570361_031_032 becomes 570359_031_032, while the four-part
    // 570361_031_01_01 stays. A middle part that is no number reads as 0 and stays too.
    if (parts.size() != 3)
        return result;
    if (parts.at(1).toInt() > kSharedFromPage)
        replaceIfVelmora2(result, baseEdition());
    return result;
}

QString Velmora2Mapper::idChangeVelmora2b(const QString &id)
{
    const QString running = runningAtlasId();
    if (!inSeries(running))
        return id;
    QString result = id;
    result.replace(baseEdition(), running);
    return result;
}
