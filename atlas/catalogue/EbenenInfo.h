#pragma once

#include <QString>

// One row of the layer panel: a layer of the map's layer description with a check box for
// its map part ("K") and, where it has labels, one for its labelling part ("T").
class EbenenInfo
{
public:
    EbenenInfo() = default;

    // The row has a labelling check box.
    bool isText() const { return hasText || textOnly; }
    // "K" switches the map part (not of a label-only row), "T" the labelling part (only of
    // a row that has one); other kinds do nothing.
    void setChecked(const QString &kind, bool on);
    bool isChecked(const QString &kind) const;

    QString name;                  // the layer's name without " Beschriftung"
    bool hasText = false;          // a separate labelling entry belongs to the layer
    bool textOnly = false;         // a labelling entry whose map entry does not exist
    bool exclusive = false;        // one of the mutually exclusive (radio) layers
    bool exclusiveDefault = false; // the radio row chosen by default
    bool mapChecked = false;
    bool textChecked = false;
    bool starterMap = false;       // the map part is in the starter layer list
    bool starterText = false;      // the labelling part is in the starter layer list
};
