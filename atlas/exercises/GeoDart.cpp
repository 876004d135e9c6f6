#include "GeoDart.h"

#include <cmath>

namespace {

const char *const kPointsTexts[] = {" 5 Punkte!", " 4 Punkte", " Gute 3 Punkte!", " Nur 2 Punkte!", " 1 Punkt.",
                                    " Keinen Punkt."};

// The row of a grade in the comment table: grades 1 to 5, every other value the last row.
int row(int grade)
{
    return grade >= 1 && grade <= 5 ? grade - 1 : 5;
}

} // namespace

GeoDart::GeoDart()
{
    // Three comments a grade, best grade first; the texts are the game's own and stay German.
    comments = QStringList{
        QStringLiteral("Sehr genau!"),
        QStringLiteral("Exakt getroffen!"),
        QStringLiteral("Volltreffer!"),
        QStringLiteral("Das war gut!"),
        QStringLiteral("Schon dicht dran!"),
        QStringLiteral("Da fehlt nicht mehr viel!"),
        QStringLiteral("Schon ganz okay."),
        QStringLiteral("Ganz ordentlich."),
        QStringLiteral("Das war in Ordnung."),
        QStringLiteral("Passt noch nicht so recht."),
        QStringLiteral("Sollte dichter dran sein."),
        QStringLiteral("Gerade so ausreichend."),
        QStringLiteral("Da fehlt reichlich Training!"),
        QStringLiteral("Noch deutlich zu weit weg."),
        QStringLiteral("Das reicht noch lange nicht."),
        QStringLiteral("Viel zu weit entfernt!"),
        QStringLiteral("Absolut daneben."),
        QStringLiteral("Komplett falsche Richtung."),
    };
}

void GeoDart::readFile(const QString &file, int width, int height)
{
    loaded = false;
    if (file.isEmpty())
        return;
    reader.setMapSize(width, height);
    // A file that cannot be read leaves the places of the last one; the game goes on with them.
    reader.readXmlFile(file, QStringLiteral("geodart"));
    loaded = true;
}

void GeoDart::start()
{
    score = 0;
    lastQuestion = false;
}

void GeoDart::setOnePixelToMeter(float metres, float factor)
{
    metresPerPixel = metres;
    scaleFactor = factor;
}

int GeoDart::compareGeoDartPosition(QPointF user, QPointF solution)
{
    const double dx = user.x() - solution.x();
    const double dy = user.y() - solution.y();
    const double pixels = std::sqrt(dx * dx + dy * dy);
    distance = float(double(metresPerPixel) * pixels / 1000.0);
    const float s = scaleFactor;
    const float km = distance;
    if (km <= 10 * s)
        grade = 1;
    else if (km <= 30 * s)
        grade = 2;
    else if (km <= 80 * s)
        grade = 3;
    else if (km <= 120 * s)
        grade = 4;
    else if (km <= 150 * s)
        grade = 5;
    else
        // Beyond the last bound, and a distance that is no number: no points. Keeping the
        // grade before would award its points to a guess that could not be measured.
        grade = 6;
    return grade;
}

int GeoDart::points(int grade)
{
    return 5 - row(grade);
}

QString GeoDart::comment(int grade, int r) const
{
    return comments.value(3 * row(grade) + r) + QLatin1String(kPointsTexts[row(grade)]);
}

QString GeoDart::requestSolution()
{
    const int r = int(random() % 3);
    score += points(grade);
    return comment(grade, r);
}

int GeoDart::numberOfGeoPoints() const
{
    return reader.getGeoPointsCount();
}

RegisterNodeInfo GeoDart::getGeoPoint(int index) const
{
    return reader.getRegisterNodeInfoAt(index);
}

void GeoDart::removeGeoPointAt(int index)
{
    reader.removeRegisterNodeInfoAt(index);
}

QString GeoDart::version() const
{
    const RegisterInfo *info = reader.getRegisterInfo();
    return info ? info->version : QString();
}

QStringList GeoDart::ebenenListe() const
{
    return reader.layerNames();
}

QPointF GeoDart::getOriginalImageSize() const
{
    const RegisterInfo *info = reader.getRegisterInfo();
    return info ? QPointF(info->imageWidth, info->imageHeight) : QPointF(-1, -1);
}
