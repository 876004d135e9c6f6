/*
 * Holds the theme as data in code: a list of colours by id and a skin made of four corner marks.
 * ThemeColourTable and SkinFile turn these into text and files, so this code only supplies values,
 * sizes and positions. The colour list feeds both the in-memory table and the written file.
 */
#include "PlatformTheme.h"

namespace {

const QColor kFrame(52, 101, 164);

} // namespace

// The ids are the keys by which the atlas program asks for colours, so an entry can change its
// value but not its number. Text and background colours depend on each other: white text (100) on
// the title bar's gradient start (140) has a contrast of about 5.4 : 1, which leaves little room
// to lighten that blue. Before changing a colour, check it against each partner named in the
// groups below. Entry 103 alone has an alpha value, 24 of 255, or about 9 percent cover.
QVector<PlatformTheme::Colour> PlatformTheme::colours()
{
    // Dark text (110, 120, 180) on the light forms, buttons and headers (60, 101, 102, 150,
    // 151, 270); white text (100) on the dark chrome (70, 80, 90, 140, 141, 250, 290, 291)
    // and on the dark pages of the home panel, the map browser and the scene page (160,
    // 170), on which the see-through header colour 103 lies.
    return {
        {10, QColor(76, 153, 76), "subject theme Natur und Umwelt"},
        {20, QColor(200, 64, 64), "subject theme Politik und Geschichte"},
        {30, QColor(230, 140, 40), "subject theme Wirtschaft und Entwicklung"},
        {40, QColor(150, 110, 70), "subject theme Kartenerschliessung und Topographie"},
        {50, QColor(130, 90, 170), "subject theme Bevoelkerung und Siedlung"},
        {60, QColor(234, 240, 247), "layer rows, navigator, product card"},
        {70, QColor(33, 94, 150), "selected menu items, push buttons, scene fields"},
        {80, QColor(38, 50, 68), "menus, scroll bars, tool panels, dark buttons"},
        {90, QColor(54, 70, 94), "second background of the tool panels"},
        {100, QColor(255, 255, 255), "light text on dark areas, edit backgrounds"},
        {101, QColor(228, 237, 248), "standard buttons, option and panel forms"},
        {102, QColor(190, 214, 238), "checked menu buttons, selected list rows"},
        {103, QColor(10, 30, 55, 24), "see-through header areas and labels"},
        {110, QColor(18, 22, 30), "edit text, legend titles, form labels"},
        {120, QColor(16, 32, 52), "text of buttons, table headers, messages"},
        {130, QColor(160, 174, 194), "disabled menu button text"},
        {140, QColor(44, 110, 168), "gradient start of the title bars"},
        {141, QColor(28, 72, 120), "gradient end of the title bars, selections"},
        {142, QColor(120, 140, 165), "search line border"},
        {150, QColor(216, 222, 231), "dialog and panel areas, search line"},
        {151, QColor(230, 236, 244), "download list"},
        {160, QColor(14, 34, 58), "lower stop of the page gradient"},
        {170, QColor(30, 62, 98), "upper stop of the page gradient, browser lists"},
        {171, QColor(150, 165, 185), "disabled search line text"},
        {180, QColor(30, 44, 62), "layer page text"},
        {190, QColor(90, 130, 180), "menu button fill"},
        {200, QColor(230, 120, 30), "menu button fill, marks, active view"},
        {210, QColor(40, 40, 40), "scale bar"},
        {220, QColor(255, 248, 200), "notes"},
        {230, QColor(30, 104, 84), "exercise panel"},
        {240, QColor(220, 60, 60), "path text markers"},
        {250, QColor(30, 50, 80), "cover-flow and map titles"},
        {260, QColor(64, 94, 130), "separator lines of the map browser pages"},
        {270, QColor(222, 230, 240), "table headers, layer page"},
        {280, QColor(200, 30, 30), "drawn paths and lines"},
        {290, QColor(32, 60, 100), "gradient start of the main top bar"},
        {291, QColor(22, 42, 72), "gradient end of the main top bar"},
    };
}

QByteArray PlatformTheme::colourTable()
{
    // Takes the same colours and line ends as writeColourTable(); change both together, or the
    // text returned here no longer matches the file.
    return ThemeColourTable::text(colours(), ThemeColourTable::LineEnd::Lf);
}

bool PlatformTheme::writeColourTable(const QString &path, QString *error)
{
    return ThemeColourTable::write(path, colours(), ThemeColourTable::LineEnd::Lf, error);
}

QSize PlatformTheme::skinSize()
{
    // Has to stay square, since skinLayers() derives both the right and the bottom position from
    // the width.
    return QSize(160, 160);
}

QVector<PlatformTheme::Layer> PlatformTheme::skinLayers()
{
    const int size = 64;
    // 160 - 64 = 96, so the marks cover pixels 0 to 63 and 96 to 159 in each direction, with 32
    // pixels free between them.
    const int far = skinSize().width() - size;
    // The last argument of cornerMark() rises by 90 from corner to corner, clockwise from the top
    // left: 0, 90, 180 at the bottom right and 270 at the bottom left.
    return {
        {QStringLiteral("CornerTopLeft"), SkinFile::cornerMark(size, kFrame, 0), QPoint(0, 0)},
        {QStringLiteral("CornerTopRight"), SkinFile::cornerMark(size, kFrame, 90), QPoint(far, 0)},
        {QStringLiteral("CornerBottomLeft"), SkinFile::cornerMark(size, kFrame, 270), QPoint(0, far)},
        {QStringLiteral("CornerBottomRight"), SkinFile::cornerMark(size, kFrame, 180), QPoint(far, far)},
    };
}

bool PlatformTheme::writeSkin(const QString &path, QString *error)
{
    return SkinFile::write(path, skinSize(), skinLayers(), error);
}
