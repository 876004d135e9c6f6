#pragma once

#include <QImage>
#include <QString>
#include <QVector>

// The signatures of the sample product: the description "vlicon.xml" and the picture file
// "vlicon.fc" in the product's data folder. Four groups of economic signatures, each
// pictogram drawn on a transparent canvas with margins; round signs sit on the canvas
// centre, pin-like signs (markers, towers, flags) stand with their foot on it, so that
// cropping gives them their anchor at the foot. Last comes the group "Items" with the
// codes of the search window's categories.
class SampleSignatures
{
public:
    struct Signature
    {
        QString titel;
        QString titelEn;
        QImage picture;
        int sigcode = -1;
    };

    struct Group
    {
        QString titel;
        QString titelEn;
        QVector<Signature> signatures;
    };

    // Side of the square canvas of every pictogram.
    static constexpr int CanvasSize = 96;

    static QVector<Group> groups();

    // Writes both files: an 8-byte header, then the PNG pictures back to back, with their
    // byte offsets in the description.
    static bool write(const QString &xmlPath, const QString &dataPath, const QVector<Group> &groups, QString *error);
};
