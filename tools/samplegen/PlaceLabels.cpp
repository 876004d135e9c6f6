/*
 * Decides which places get a label and offers them to the labeller in order of importance.
 * labelWorld() and labelGermany() each filter the places into candidates with a weight, a symbol
 * and a font; placeAll() then sorts these, projects them and passes on those inside the picture.
 * Candidates point into the caller's list of places, which must stay unchanged until placeAll()
 * returns. Weights are compared only within one call, so the two methods can use different scales.
 */
#include "PlaceLabels.h"

#include "CartoFonts.h"
#include "GermanNames.h"
#include "MapLabeller.h"
#include "MapProjection.h"

#include <QRectF>

#include <algorithm>

namespace {

struct Candidate
{
    const GeoPlace *place;
    double weight;     // larger goes first
    qreal radius;
    MapLabeller::Symbol symbol;
    QFont font;
};

void placeAll(MapLabeller *labeller, QVector<Candidate> candidates, const MapProjection &projection)
{
    // Equal weights fall back to the place id, so the order of labels does not depend on the order
    // of the input.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.place->id < b.place->id;
    });
    const QRectF picture(QPointF(0, 0), QSizeF(projection.size()));
    for (const Candidate &candidate : candidates) {
        const GeoPlace &place = *candidate.place;
        const QPointF anchor = projection.toPixel(place.lon, place.lat);
        if (!picture.contains(anchor))
            continue;
        labeller->placePoint(anchor, candidate.radius, candidate.symbol,
                             GermanNames::place(place.name, place.country), candidate.font);
    }
}

qreal atLeast(qreal minimum, qreal value)
{
    return std::max(minimum, value);
}

// The minimums apply after scaling: at scale 0.25 a font of 16 would come to 4 and is raised to 8,
// and a radius of 6.5 would come to 1.625 and is raised to 2.5.
constexpr qreal kMinimumFont = 8;
constexpr qint64 kSmallestCapital = 3000;
constexpr qreal kMinimumRadius = 2.5;

} // namespace

void PlaceLabels::labelWorld(MapLabeller *labeller, const QVector<GeoPlace> &places,
                             const MapProjection &projection, qreal scale)
{
    QVector<Candidate> candidates;
    for (const GeoPlace &place : places) {
        if (place.isSection())
            continue;
        if (place.isCapital()) {
            // Capitals of the tiniest territories (research stations, islands of a few
            // hundred people) would crowd the oceans with names.
            if (place.population < kSmallestCapital)
                continue;
            const bool large = place.population >= 1000000;
            // The added 1e12 lifts every capital above any other city: a capital of 5,000 people
            // weighs 1,000,000,005,000, a city of 20 million just 20,000,000. Among themselves
            // capitals still sort by population.
            candidates.append({&place, 1e12 + double(place.population), atLeast(kMinimumRadius, 6.5 * scale),
                               MapLabeller::Capital,
                               large ? CartoFonts::bold(atLeast(kMinimumFont, 19 * scale))
                                     : CartoFonts::regular(atLeast(kMinimumFont, 16 * scale))});
        } else if (place.population >= 3000000) {
            candidates.append({&place, double(place.population), atLeast(kMinimumRadius, 4.5 * scale),
                               MapLabeller::Dot, CartoFonts::regular(atLeast(kMinimumFont, 16 * scale))});
        }
    }
    placeAll(labeller, candidates, projection);
}

void PlaceLabels::labelGermany(MapLabeller *labeller, const QVector<GeoPlace> &places,
                               const MapProjection &projection, qreal scale)
{
    struct PopulationClass
    {
        qint64 minimum;
        qreal radius;
        qreal fontSize;
        bool bold;
    };
    // Must stay sorted from the largest minimum down, because the loop below takes the first class
    // that fits.
    static const PopulationClass kGerman[] = {
        {1000000, 9, 34, true}, {500000, 7, 28, true}, {100000, 5.5, 24, false},
        {50000, 4.5, 20, false}, {20000, 3.5, 17, false},
    };
    const QRectF picture(QPointF(0, 0), QSizeF(projection.size()));
    QVector<Candidate> candidates;
    for (const GeoPlace &place : places) {
        if (place.isSection())
            continue;
        const bool german = place.country == QLatin1String("DE");
        if (german) {
            for (const PopulationClass &populationClass : kGerman) {
                // A city of 250,000 fails the first two classes and takes the third, with radius
                // 5.5 and font size 24 before scaling. A place below 20,000 matches no class and
                // gets no label, whether or not it is a capital.
                if (place.population < populationClass.minimum)
                    continue;
                const QFont font = populationClass.bold
                    ? CartoFonts::bold(atLeast(kMinimumFont, populationClass.fontSize * scale))
                    : CartoFonts::regular(atLeast(kMinimumFont, populationClass.fontSize * scale));
                candidates.append({&place, double(place.population),
                                   atLeast(kMinimumRadius, populationClass.radius * scale),
                                   place.isCapital() ? MapLabeller::Capital : MapLabeller::Dot, font});
                break;
            }
        } else if (place.isCapital() || place.population >= 500000) {
            // placeAll() makes the same test; doing it here keeps the rest of the world's large
            // cities out of the list and the sort.
            if (!picture.contains(projection.toPixel(place.lon, place.lat)))
                continue;
            // Neighbours' places come after the German cities of similar rank.
            const double weight = place.isCapital() ? 400000.0 + place.population / 100.0
                                                    : place.population / 4.0;
            // A foreign capital of 2 million weighs 400,000 + 20,000 = 420,000 and so ranks below
            // a German city of 500,000; another foreign city of 1.6 million weighs 400,000.
            candidates.append({&place, weight, atLeast(kMinimumRadius, (place.isCapital() ? 7 : 5) * scale),
                               place.isCapital() ? MapLabeller::Capital : MapLabeller::Dot,
                               place.isCapital() ? CartoFonts::bold(atLeast(kMinimumFont, 25 * scale))
                                                 : CartoFonts::regular(atLeast(kMinimumFont, 21 * scale))});
        }
    }
    placeAll(labeller, candidates, projection);
}
