#pragma once

#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QStringList>

// One row of a legend-like list: a legend entry, elevation band, graphic or measuring
// symbol read from a legend file, a signature or a lesson category. Producers create it
// with new; the list that owns it deletes it.
//
// A row draws its top rule when it is a chapter heading and not the first row, else its
// bottom rule when ruleBelow is set, it is not the first row and the rule is not
// suppressed.
struct PsdLayerInfoQt
{
    QString text;
    bool visible = true;          // shown under the current layer selection
    QPixmap picture;
    QPixmap preparedPicture;      // shown unscaled; a click on such a row also marks it
    bool showPicture = true;
    bool isGraphic = false;       // can be enlarged over the map
    bool pictureMissing = false;
    QString name;                 // the entry's code; its picture is name + ".png"
    QStringList layers;           // chapter titles under which the entry is shown
    bool isChapter = false;
    bool isSubchapter = false;
    bool isEntry = false;
    bool newChapter = false;      // opens a chapter other than the shown entries before it
    bool firstRow = false;        // first shown row of its list, and a heading
    bool ruleBelow = false;       // the next shown entry opens a chapter without a heading
    bool ruleBelowSuppressed = false; // keeps the bottom rule away although ruleBelow is set
    QString chapterCode;          // "c-s-e"
    QPointF anchorPoint;
    int sigcode = -1;
};
