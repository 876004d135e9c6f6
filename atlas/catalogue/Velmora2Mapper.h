#pragma once

#include <QString>

// The editions of one series (atlas ids beginning with "57036") share the pages above
// page 30 with the base edition 570359, whose atlas id those pages' ids and file names
// carry. The mapper rewrites ids and file names between the running edition and the base
// edition; for a product outside the series every operation leaves its input unchanged.
// The running atlas id is the installed catalogue's (the running product's).
class Velmora2Mapper
{
public:
    static QString seriesPrefix() { return QStringLiteral("57036"); }
    static QString baseEdition() { return QStringLiteral("570359"); }

    // In the series: every occurrence of the running atlas id in `text` becomes `newId`.
    static void replaceIfVelmora2(QString &text, const QString &newId);
    // In the series: a page id (three parts) of a page above 30 with the base edition's
    // atlas id; any other id unchanged.
    static QString idChangeVelmora2a(const QString &id);
    // In the series: every occurrence of the base edition's atlas id becomes the running one.
    static QString idChangeVelmora2b(const QString &id);

    // Whether an atlas id belongs to the series.
    static bool inSeries(const QString &atlasId);

private:
    static QString runningAtlasId();
};
