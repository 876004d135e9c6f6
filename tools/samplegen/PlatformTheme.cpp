#include "PlatformTheme.h"

namespace {

const QColor kFrame(52, 101, 164);

} // namespace

QVector<PlatformTheme::Colour> PlatformTheme::colours()
{
    return {
        {10, QColor(76, 153, 76), "subject theme Natur und Umwelt"},
        {20, QColor(200, 64, 64), "subject theme Politik und Geschichte"},
        {30, QColor(230, 140, 40), "subject theme Wirtschaft und Entwicklung"},
        {40, QColor(150, 110, 70), "subject theme Kartenerschliessung und Topographie"},
        {50, QColor(130, 90, 170), "subject theme Bevoelkerung und Siedlung"},
        {60, QColor(236, 240, 245), "layer rows, 3D panel, product card"},
        {70, QColor(52, 101, 164), "selected menu items, buttons"},
        {80, QColor(46, 58, 76), "menus, scroll bars, tool panels"},
        {90, QColor(60, 74, 96), "second background of the tool panels"},
        {100, QColor(255, 255, 255), "label text on headers, edit backgrounds"},
        {101, QColor(250, 250, 250), "option and panel forms"},
        {102, QColor(70, 96, 130), "menu buttons, list rows"},
        {103, QColor(38, 70, 112, 48), "header areas"},
        {110, QColor(60, 66, 76), "edit text, legend titles"},
        {120, QColor(238, 242, 247), "table headers, buttons, message text"},
        {130, QColor(150, 165, 185), "disabled menu button text"},
        {140, QColor(70, 110, 160), "gradient start of the top bars"},
        {141, QColor(40, 75, 120), "gradient end of the top bars, selections"},
        {142, QColor(120, 140, 165), "search line"},
        {150, QColor(52, 66, 88), "dialog and panel areas"},
        {151, QColor(60, 74, 96), "download list"},
        {160, QColor(250, 251, 253), "first stop of the page gradient"},
        {170, QColor(226, 232, 240), "second stop of the page gradient, browser lists"},
        {171, QColor(150, 165, 185), "search line"},
        {180, QColor(230, 235, 242), "layer page text"},
        {190, QColor(90, 130, 180), "menu button fill"},
        {200, QColor(230, 120, 30), "menu button fill, marks, active view"},
        {210, QColor(40, 40, 40), "scale bar"},
        {220, QColor(255, 248, 200), "notes"},
        {230, QColor(232, 240, 250), "exercise panel"},
        {240, QColor(220, 60, 60), "path text markers"},
        {250, QColor(30, 50, 80), "cover-flow and map titles"},
        {260, QColor(240, 243, 247), "map browser pages"},
        {270, QColor(58, 72, 94), "table headers, layer page"},
        {280, QColor(200, 30, 30), "drawn paths and lines"},
        {290, QColor(32, 60, 100), "gradient start of the main top bar"},
        {291, QColor(22, 42, 72), "gradient end of the main top bar"},
    };
}

QByteArray PlatformTheme::colourTable()
{
    return ThemeColourTable::text(colours(), ThemeColourTable::LineEnd::Lf);
}

bool PlatformTheme::writeColourTable(const QString &path, QString *error)
{
    return ThemeColourTable::write(path, colours(), ThemeColourTable::LineEnd::Lf, error);
}

QSize PlatformTheme::skinSize()
{
    return QSize(160, 160);
}

QVector<PlatformTheme::Layer> PlatformTheme::skinLayers()
{
    const int size = 64;
    const int far = skinSize().width() - size;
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
