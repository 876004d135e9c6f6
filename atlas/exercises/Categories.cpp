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

// Names the icon lookup compares in this order: translated table names and the three
// older names that files may still carry untranslated.
struct Match
{
    const char *name;
    bool translate;
    const char *icon;
};

constexpr Match kMatches[] = {
    {"Landschaften", true, "landschaft"},
    {"Gebirge und Berge", true, "gebirge"},
    {"Orte", true, "ort"},
    {"Flüsse", true, "fluesse"},
    {"Seen", true, "see"},
    {"Meere", true, "meer"},
    {"Inseln und Halbinseln", true, "insel"},
    {"Bilder", true, "bilder"},
    {"Kreisfreie Städte", false, "ort"},
    {"Berge", false, "gebirge"},
    {"Gewässer", false, "fluesse"},
    {"Hauptstädte", true, "hauptstadt"},
    {"Staaten", true, "staaten"},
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
        names.append(translated(category.name));
}

void Categories::restoreCategories()
{
    initializeCategoryStringMap();
}

QString Categories::getCategoryLayername(const QString &name)
{
    for (const Match &match : kMatches) {
        const QString text = match.translate ? translated(match.name) : QString::fromUtf8(match.name);
        if (text == name)
            return QString::fromLatin1(match.icon);
    }
    return QStringLiteral("neutral");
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
