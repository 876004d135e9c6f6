#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QVector>

// The small pictures of the globe's Qt menus in "daten/buttons/": one pictogram per row of
// the layer list (39 x 13, drawn like the layer it switches on the globe), the handle of
// the menus' sliders (18 x 10), and the pictures the style sheet puts on the buttons that
// the dialogs' forms leave without a caption: fold, unfold and close in a title strip, and
// the larger, smaller and turning buttons of the material and symbol dialogs (16 x 16).
class GlobeMenuIcons
{
public:
    static constexpr int kLayerWidth = 39;
    static constexpr int kLayerHeight = 13;

    struct SIcon {
        QString file;
        QImage picture;
    };

    // The 23 layer pictograms, in the order of the layer list; needs the map label fonts
    // (CartoFonts::load).
    static QVector<SIcon> layerIcons();
    static QImage sliderHandle();
    // The captionless buttons' pictures, named as the style sheet (GlobeResources) names them.
    static QVector<SIcon> buttonPictures();

    // Writes every picture into "daten/buttons/" of `root`.
    static bool write(const QDir &root, QString *error);
};
