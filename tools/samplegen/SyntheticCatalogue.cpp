/*
 * Generates an XML catalogue of any wanted length from a list of places. bytes sorts a copy of the
 * places by population and calls writeEntry once per entry, going round the list again when it
 * runs out. Page, figure, theme and year are all derived from the running number, so the same
 * input gives the same bytes. write adds the check for an empty list and stores the result.
 */
#include "SyntheticCatalogue.h"

#include "SampleAtlas.h"
#include "SamplePages.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

constexpr int kPerDoublePage = 10;
// Half of the ten entries of a double page, so figures run from 1 to 5 on each page.
constexpr int kPerPage = kPerDoublePage / 2;
constexpr int kGroupEvery = 40;
constexpr int kThemes = 5;

// Writes one bild element. The place supplies the texts, while the number i alone decides the id,
// page, figure, themes, year and blend group, so a place that is used twice still gets distinct
// ids.
void writeEntry(QXmlStreamWriter &xml, const GeoPlace &place, int i)
{
    // Entry i lies on the double page i / 10, its first five on the left page. The
    // second entry of each group of 40 is the variant _02 of the first one's figure.
    const bool secondVariant = i % kGroupEvery == 1;
    // The second variant borrows the slot of the entry before it: 41 uses slot 40 and so shares
    // its page and figure. Slot 41 itself stays empty, which leaves a gap at figure 2 of that
    // page.
    const int slot = secondVariant ? i - 1 : i;
    // Pages start at 2, the left one. Entry 7 gives 2 + 0 + 1 = page 3 and figure 3; entry 47
    // gives 2 + 8 + 1 = page 11 and figure 3.
    const int page = 2 + 2 * (slot / kPerDoublePage) + (slot % kPerDoublePage) / kPerPage;
    const int figure = slot % kPerPage + 1;
    const QString id = QStringLiteral("%1_%2_%3_%4")
                           .arg(SampleAtlas::atlasId(), SamplePages::pagePart(page))
                           .arg(figure, 2, 10, QLatin1Char('0'))
                           .arg(secondVariant ? 2 : 1, 2, 10, QLatin1Char('0'));
    // Themes repeat every five entries and subthemes every three: entry 7 gets theme 3 and the
    // subtheme code 3.2.0.
    const int theme = i % kThemes + 1;
    xml.writeStartElement(QStringLiteral("bild"));
    xml.writeTextElement(QStringLiteral("V1DIGI_ID"), id);
    xml.writeTextElement(QStringLiteral("titel"), place.name);
    xml.writeTextElement(QStringLiteral("untertitel"), QStringLiteral("Ortsbild"));
    xml.writeTextElement(QStringLiteral("hauptthema"), place.country);
    xml.writeTextElement(QStringLiteral("unterthema"), QStringLiteral("Orte in %1").arg(place.country));
    xml.writeTextElement(QStringLiteral("seite"), QString::number(page));
    xml.writeTextElement(QStringLiteral("abbildung"), QStringLiteral("%1").arg(figure, 2, 10, QLatin1Char('0')));
    // The years cycle through 2000 to 2024.
    xml.writeTextElement(QStringLiteral("kartenjahr"), QString::number(2000 + i % 25));
    xml.writeTextElement(QStringLiteral("online_gesperrt"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("ist_im_velmora_ravave_online"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("ThemaTKS"));
    xml.writeAttribute(QStringLiteral("code"), QStringLiteral("%1.0.0").arg(theme));
    xml.writeCharacters(QStringLiteral("Thema %1").arg(theme));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("UnterthemaTKS"));
    xml.writeAttribute(QStringLiteral("code"), QStringLiteral("%1.%2.0").arg(theme).arg(i % 3 + 1));
    xml.writeCharacters(QStringLiteral("Unterthema %1.%2").arg(theme).arg(i % 3 + 1));
    xml.writeEndElement();
    // Both variants of a figure, such as entries 40 and 41, carry the group; the test must stay in
    // step with secondVariant, which picks the remainder 1.
    if (i % kGroupEvery < 2) {
        xml.writeStartElement(QStringLiteral("ueberblendgruppe"));
        xml.writeTextElement(QStringLiteral("anzahl"), QStringLiteral("2"));
        xml.writeTextElement(QStringLiteral("typ"), QStringLiteral("ueberblendbar"));
        xml.writeTextElement(QStringLiteral("position"), QStringLiteral("0"));
        xml.writeEndElement();
    }
    xml.writeTextElement(QStringLiteral("stichwort"), place.name);
    xml.writeTextElement(QStringLiteral("stichwort"), place.country);
    xml.writeTextElement(QStringLiteral("stichwort"), QStringLiteral("%1 Einwohner").arg(place.population));
    xml.writeEndElement();
}

} // namespace

namespace SyntheticCatalogue {

QByteArray bytes(const QVector<GeoPlace> &places, int entries)
{
    QVector<GeoPlace> sorted = places;
    // The stable sort keeps places of equal population in their given order, so the output does
    // not depend on the sorting algorithm.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GeoPlace &a, const GeoPlace &b) { return a.population > b.population; });
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("hrz"));
    xml.writeTextElement(QStringLiteral("impressum"), QStringLiteral("Ortsnamen: GeoNames (CC BY 4.0)."));
    xml.writeTextElement(QStringLiteral("basis"), QString());
    // With 3 places and 5 entries the places used are 0, 1, 2, 0, 1. The emptiness test guards the
    // remainder against division by zero; without places the document has only its head.
    for (int i = 0; i < entries && !sorted.isEmpty(); ++i)
        writeEntry(xml, sorted.at(i % sorted.size()), i);
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

bool write(const QVector<GeoPlace> &places, int entries, const QString &path, QString *error)
{
    // bytes would accept an empty list and return a catalogue without entries; here it counts as
    // an error, and an existing file is left alone.
    if (places.isEmpty()) {
        *error = QStringLiteral("no places to make catalogue entries from");
        return false;
    }
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
        || file.write(bytes(places, entries)) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace SyntheticCatalogue
