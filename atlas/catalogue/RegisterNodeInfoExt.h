#pragma once

#include "RegisterNodeInfo.h"

#include <QMetaType>
#include <QPolygonF>
#include <QString>
#include <QStringList>

// A register entry on its way from the search to the map view, with the hit's signature
// code and outline text. The other extension fields are carried and compared along with
// the entry; extText2 is carried only.
class RegisterNodeInfoExt : public RegisterNodeInfo
{
public:
    RegisterNodeInfoExt() = default;

    bool operator==(const RegisterNodeInfoExt &other) const;
    bool operator!=(const RegisterNodeInfoExt &other) const { return !(*this == other); }

    QStringList extTexts1;
    int signatureCode = 0;
    QString extText1;
    QStringList extTexts2;
    QString extText2;
    int extNumber = 0;
    QString extText3;
    QString extText4;
    QString extText5;
    QString polygonText;    // "x,y x,y ..." in decimal
    QPolygonF extPolygon;
};

// Carried by the search window's signal that asks a view to outline a place.
Q_DECLARE_METATYPE(RegisterNodeInfoExt)
