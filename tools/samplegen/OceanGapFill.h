#pragma once

#include <QImage>

// The day picture of the earth has a strip of the Southern Ocean without data, drawn almost
// black, which shows on a map as a dark band along Antarctica. The strip is filled row by row
// with the ocean of the same latitude.
class OceanGapFill
{
public:
    // The latitude north of which nothing is filled: the gap lies south of it, and the deep
    // ocean further north is dark by nature.
    static constexpr double kNorthernmostLatitude = -55.0;

    // A pixel without data: nearly black with a trace of blue.
    static bool isGap(QRgb pixel);
    // Ocean with data: blue, clearly bluer than red (not ice, not land).
    static bool isOcean(QRgb pixel);
    // Fills, in an equirectangular picture of the whole earth, every gap pixel of a row south
    // of kNorthernmostLatitude with the mean colour of the row's ocean with data, or of the
    // nearest row above with any.
    static void fill(QImage *earth);
};
