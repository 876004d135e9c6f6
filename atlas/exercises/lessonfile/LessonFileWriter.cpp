/*
 * Turns a lesson held in public fields into XML and stores it, and converts between category names
 * and file names. The fields are filled first; write then calls toBytes and puts the bytes on disk
 * in one step. The map size must be above zero, because toBytes divides the anchor places by it.
 */
#include "LessonFileWriter.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// Compared exactly with the category; under another spelling the picture attributes are not
// written.
const QString kPictureCategory = QStringLiteral("Bilder");

} // namespace

QString LessonFileWriter::number(double value)
{
    // QString::asprintf formats independently of the C and Qt locales.
    return QString::asprintf("%g", value);
}

// Prefix "A_", map id "123456" and category "Flüsse" give "A_123456_Fluesse.xml".
QString LessonFileWriter::categoryFileName(const QString &prefix, const QString &mapId, const QString &category)
{
    QString name = category;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    const std::pair<QChar, const char *> umlauts[] = {
        {QChar(0xE4), "ae"}, {QChar(0xC4), "Ae"}, {QChar(0xF6), "oe"},
        {QChar(0xD6), "Oe"}, {QChar(0xFC), "ue"}, {QChar(0xDC), "Ue"},
    };
    for (const auto &umlaut : umlauts)
        name.replace(umlaut.first, QLatin1String(umlaut.second));
    return prefix + mapId + QLatin1Char('_') + name + QStringLiteral(".xml");
}

QString LessonFileWriter::categoryFromBaseName(const QString &baseName, const QString &prefix, const QString &mapId)
{
    QString name = baseName;
    // The prefix may itself hold an underscore, so it is taken off before underscores turn into
    // blanks: "A_123456_Fluesse" becomes "Fluesse", then "Flüsse".
    name.remove(prefix + mapId + QLatin1Char('_'));
    name.remove(QStringLiteral(".xml"));
    const std::pair<const char *, QChar> umlauts[] = {
        {"ae", QChar(0xE4)}, {"Ae", QChar(0xC4)}, {"ue", QChar(0xFC)},
        {"Ue", QChar(0xDC)}, {"oe", QChar(0xF6)}, {"Oe", QChar(0xD6)},
    };
    for (const auto &umlaut : umlauts)
        name.replace(QLatin1String(umlaut.first), QString(umlaut.second));
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return name;
}

QByteArray LessonFileWriter::toBytes() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(root == GeoDart ? QStringLiteral("geodart") : QStringLiteral("lesson"));
    xml.writeAttribute(QStringLiteral("name"), mapId);
    xml.writeAttribute(QStringLiteral("id"), QString());
    xml.writeAttribute(QStringLiteral("width"), QString::number(mapSize.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(mapSize.height()));
    xml.writeAttribute(QStringLiteral("imgwidth"), QString::number(mapSize.width()));
    xml.writeAttribute(QStringLiteral("imgheight"), QString::number(mapSize.height()));
    xml.writeTextElement(QStringLiteral("version"), QStringLiteral("1.1.0.0"));
    // Two underscores part the layer names, as in "Staaten__Flüsse"; with no layers the element is
    // left out.
    if (!layers.isEmpty())
        xml.writeTextElement(QStringLiteral("ebenen"), layers.join(QStringLiteral("__")));
    const double width = mapSize.width();
    const double height = mapSize.height();
    for (int i = 0; i < tasks.size(); ++i) {
        const LessonTask &task = tasks.at(i);
        xml.writeStartElement(QStringLiteral("keyword"));
        // The id is the task's position in the list, starting at 0, so the order of the tasks
        // decides it.
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeAttribute(QStringLiteral("name"), task.name);
        xml.writeAttribute(QStringLiteral("x"), QString());
        xml.writeAttribute(QStringLiteral("y"), QString());
        xml.writeStartElement(QStringLiteral("category"));
        xml.writeAttribute(QStringLiteral("id"), category);
        if (category == kPictureCategory) {
            xml.writeAttribute(QStringLiteral("name"), task.solutionText);
            xml.writeAttribute(QStringLiteral("thumbnail"), task.thumbnail);
            xml.writeAttribute(QStringLiteral("large"), task.large);
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("anchor"));
        // The anchor point goes into x2 and y2, the drop target into x1 and y1. On a map 2048
        // wide, x 512 is written as 0.25.
        xml.writeAttribute(QStringLiteral("x2"), number(task.anchorPoint.x() / width));
        xml.writeAttribute(QStringLiteral("y2"), number(task.anchorPoint.y() / height));
        xml.writeAttribute(QStringLiteral("x1"), number(task.dropTarget.x() / width));
        xml.writeAttribute(QStringLiteral("y1"), number(task.dropTarget.y() / height));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool LessonFileWriter::write(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes();
    // A short write cancels the temporary file, which keeps the earlier file in place.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // The rename happens only here, so its result has to reach the caller.
    return file.commit();
}
