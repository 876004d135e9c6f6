#include "Categories.h"

#include <QDomDocument>
#include <QFile>

namespace {

struct Category
{
    const char *name;
    const char *icon;
};

// The table order is the order of the names; the icons of the same entries.
constexpr Category kTable[] = {
    {QT_TRANSLATE_NOOP("QObject", "Keine Kategorie"), "neutral"},
    {QT_TRANSLATE_NOOP("QObject", "Landschaften"), "landschaft"},
    {QT_TRANSLATE_NOOP("QObject", "Gebirge und Berge"), "gebirge"},
    {QT_TRANSLATE_NOOP("QObject", "Orte"), "ort"},
    {QT_TRANSLATE_NOOP("QObject", "Flüsse"), "fluesse"},
    {QT_TRANSLATE_NOOP("QObject", "Seen"), "see"},
    {QT_TRANSLATE_NOOP("QObject", "Meere"), "meer"},
    {QT_TRANSLATE_NOOP("QObject", "Inseln und Halbinseln"), "insel"},
    {QT_TRANSLATE_NOOP("QObject", "Bilder"), "bilder"},
    {QT_TRANSLATE_NOOP("QObject", "Staaten"), "staaten"},
    {QT_TRANSLATE_NOOP("QObject", "Bundesländer"), "neutral"},
    {QT_TRANSLATE_NOOP("QObject", "Hauptstädte"), "hauptstadt"},
};

QString translated(const char *name)
{
    return QCoreApplication::translate("QObject", name);
}

// Names the icon lookup compares in this order: the table's names and the three older
// names that lesson files may still carry. Lesson files name their category in German
// whatever the interface language, so the lookup is by that key, never by its translation.
struct Match
{
    const char *name;
    const char *icon;
};

constexpr Match kMatches[] = {
    {"Landschaften", "landschaft"},
    {"Gebirge und Berge", "gebirge"},
    {"Orte", "ort"},
    {"Flüsse", "fluesse"},
    {"Seen", "see"},
    {"Meere", "meer"},
    {"Inseln und Halbinseln", "insel"},
    {"Bilder", "bilder"},
    {"Kreisfreie Städte", "ort"},
    {"Berge", "gebirge"},
    {"Gewässer", "fluesse"},
    {"Hauptstädte", "hauptstadt"},
    {"Staaten", "staaten"},
};

} // namespace

Categories::Categories()
{
    initializeCategoryStringMap();
}

void Categories::initializeCategoryStringMap()
{
    if (!names.isEmpty())
        return;
    for (const Category &category : kTable)
        names.append(QString::fromUtf8(category.name));
}

void Categories::restoreCategories()
{
    initializeCategoryStringMap();
}

QString Categories::getCategoryLayername(const QString &name)
{
    for (const Match &match : kMatches) {
        if (QString::fromUtf8(match.name) == name)
            return QString::fromLatin1(match.icon);
    }
    return QStringLiteral("neutral");
}

QString Categories::displayName(const QString &key)
{
    return translated(key.toUtf8().constData());
}

QString Categories::noCategory()
{
    return QString::fromUtf8(kTable[0].name);
}

QPixmap Categories::getCategoryPixmap(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QDomDocument document;
    if (!document.setContent(&file))
        return QPixmap();
    const QDomElement icon = document.documentElement().firstChildElement(QStringLiteral("icon"));
    if (icon.isNull())
        return QPixmap();
    QPixmap pixmap;
    pixmap.loadFromData(QByteArray::fromBase64(icon.text().toLatin1()), "PNG");
    return pixmap;
}
