/*
 * Draws traffic signs and map icons as PNG sheets and writes the text files that describe them.
 * Signs() is the one ordered list of signs: signSheet() takes the positions from it and
 * signNames() the lines of the names file, so picture and name match by index. The first 117 signs
 * fill a regular grid; the others go into rectangles that CG3D_SymbolTable supplies. The icon sets
 * do not depend on the signs: WriteSet() draws a sheet and composes its description in one loop.
 * write() runs all of this after loading the fonts the drawing needs.
 */
#include "GlobeSymbols.h"

#include "CG3D_SymbolTable.h"
#include "CartoFonts.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>

#include <cmath>
#include <vector>

namespace {
enum class Shape {
    Limit,      // white disc, red ring, black number
    LimitEnd,   // white disc, grey ring, number struck through
    Minimum,    // blue disc, white number
    Warning,    // white triangle with red border, black pictogram
    Prohibit,   // white disc with red ring, black pictogram
    NoEntry,    // red disc with a white bar
    NoStopping, // blue disc, red ring and red cross
    Mandatory,  // blue disc, white pictogram
    Priority,   // yellow diamond in white
    PriorityEnd,
    GiveWay,    // triangle point down
    Stop,       // red octagon
    Info,       // blue square, white pictogram
    Panel,      // white panel with black border and text
    Town,       // yellow panel with black border and text
    Post        // white post with black band
};

// The shape selects the branch in DrawSign, the text is drawn on the sign and may be empty, and
// the name goes to signs.txt.
struct Sign {
    Shape shape;
    QString text;
    QString name;
};

const QColor kRed(200, 16, 46);
const QColor kSymbolBlue(0, 84, 159);
const QColor kYellow(250, 200, 0);

// The order matters, since a sign's index decides both its place on the sheet and its line in
// signs.txt. The groups before the extras must total 117: 14 + 10 + 4 + 35 + 20 + 2 + 12 + 4 + 16.
// One more sign there would push the last of them into the first extra rectangle and shift the
// signs after it.
std::vector<Sign> Signs()
{
    std::vector<Sign> signs;
    for (int v : {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130})
        signs.push_back({Shape::Limit, QString::number(v), QStringLiteral("Zulässige Höchstgeschwindigkeit %1").arg(v)});
    for (int v : {30, 40, 50, 60, 70, 80, 90, 100, 110, 120})
        signs.push_back(
            {Shape::LimitEnd, QString::number(v), QStringLiteral("Ende der zulässigen Höchstgeschwindigkeit %1").arg(v)});
    for (int v : {30, 40, 50, 60})
        signs.push_back({Shape::Minimum, QString::number(v), QStringLiteral("Vorgeschriebene Mindestgeschwindigkeit %1").arg(v)});
    const std::pair<const char *, const char *> warnings[] = {
        {"!", "Gefahrstelle"}, {"↰", "Kurve links"}, {"↱", "Kurve rechts"}, {"S", "Doppelkurve zunächst links"},
        {"Ƨ", "Doppelkurve zunächst rechts"}, {"10%", "Gefälle"}, {"12%", "Steigung"}, {"≈", "Schleudergefahr"},
        {"~", "Unebene Fahrbahn"}, {"∴", "Steinschlag"}, {"≫", "Seitenwind"}, {")(", "Verengte Fahrbahn"},
        {"|)", "Einseitig verengte Fahrbahn rechts"}, {"(|", "Einseitig verengte Fahrbahn links"},
        {"⚒", "Arbeitsstelle"}, {"⇅", "Gegenverkehr"}, {"╪", "Bewegliche Brücke"}, {"⚓", "Ufer"},
        {"#", "Bahnübergang mit Schranken"}, {"♨", "Bahnübergang ohne Schranken"}, {"✱", "Schnee- oder Eisglätte"},
        {"⚑", "Fußgängerüberweg"}, {"☗", "Kinder"}, {"⚲", "Radverkehr"}, {"♞", "Viehtrieb"}, {"♉", "Wildwechsel"},
        {"✈", "Flugbetrieb"}, {"≡", "Stau"}, {"⊕", "Kreisverkehr"}, {"✝", "Kreuzung mit Vorfahrt von rechts"},
        {"⚠", "Splitt, Schotter"}, {"☼", "Blendung"}, {"≋", "Nebel"}, {"▲", "Lawinengefahr"}, {"⚡", "Ampel"}};
    for (const auto &w : warnings)
        signs.push_back({Shape::Warning, QString::fromUtf8(w.first), QString::fromUtf8(w.second)});
    // The first entry has no text, so DrawText returns at once and the sign is the bare red ring.
    const std::pair<const char *, const char *> prohibitions[] = {
        {"", "Verbot für Fahrzeuge aller Art"}, {"Kfz", "Verbot für Kraftwagen"}, {"⚲", "Verbot für Radverkehr"},
        {"☗", "Verbot für Fußgänger"}, {"Lkw", "Verbot für Lastkraftwagen"}, {"♞", "Verbot für Reiter"},
        {"Krad", "Verbot für Krafträder"}, {"Bus", "Verbot für Busse"}, {"3,8m", "Verbot für Fahrzeuge über 3,8 m Höhe"},
        {"2m", "Verbot für Fahrzeuge über 2 m Breite"}, {"7,5t", "Verbot für Fahrzeuge über 7,5 t"},
        {"10m", "Verbot für Fahrzeuge über 10 m Länge"}, {"⇉", "Überholverbot"}, {"Lkw⇉", "Überholverbot für Lastkraftwagen"},
        {"↶", "Wendeverbot"}, {"⊘", "Halteverbot eingeschränkt"}, {"♪", "Hupverbot"}, {"⚠", "Gefahrgutverbot"},
        {"≈", "Verbot für wassergefährdende Ladung"}, {"50m", "Mindestabstand 50 m"}};
    for (const auto &p : prohibitions)
        signs.push_back({Shape::Prohibit, QString::fromUtf8(p.first), QString::fromUtf8(p.second)});
    signs.push_back({Shape::NoEntry, QString(), QStringLiteral("Verbot der Einfahrt")});
    signs.push_back({Shape::NoStopping, QString(), QStringLiteral("Absolutes Halteverbot")});
    const std::pair<const char *, const char *> mandatory[] = {
        {"↑", "Vorgeschriebene Fahrtrichtung geradeaus"}, {"→", "Vorgeschriebene Fahrtrichtung rechts"},
        {"←", "Vorgeschriebene Fahrtrichtung links"}, {"↱", "Vorgeschriebene Fahrtrichtung hier rechts"},
        {"↰", "Vorgeschriebene Fahrtrichtung hier links"}, {"⇈", "Geradeaus oder rechts"},
        {"↘", "Vorgeschriebene Vorbeifahrt rechts"}, {"↙", "Vorgeschriebene Vorbeifahrt links"},
        {"↻", "Kreisverkehr"}, {"⚲", "Radweg"}, {"☗", "Gehweg"}, {"♞", "Reitweg"}};
    for (const auto &m : mandatory)
        signs.push_back({Shape::Mandatory, QString::fromUtf8(m.first), QString::fromUtf8(m.second)});
    signs.push_back({Shape::Priority, QString(), QStringLiteral("Vorfahrtstraße")});
    signs.push_back({Shape::PriorityEnd, QString(), QStringLiteral("Ende der Vorfahrtstraße")});
    signs.push_back({Shape::GiveWay, QString(), QStringLiteral("Vorfahrt gewähren")});
    signs.push_back({Shape::Stop, QStringLiteral("STOP"), QStringLiteral("Halt. Vorfahrt gewähren")});
    const std::pair<const char *, const char *> infos[] = {
        {"P", "Parken"}, {"H", "Haltestelle"}, {"i", "Information"}, {"T", "Tankstelle"}, {"☎", "Notrufsäule"},
        {"✚", "Krankenhaus"}, {"▲", "Zeltplatz"}, {"☕", "Raststätte"}, {"⊤", "Sackgasse"},
        {"⇄", "Einbahnstraße"}, {"☗", "Fußgängerüberweg"}, {"⚒", "Pannenhilfe"}, {"✆", "Fernsprecher"},
        {"⚐", "Vorrang vor dem Gegenverkehr"}, {"✱", "Wintersport"}, {"⚓", "Fährhafen"}};
    for (const auto &i : infos)
        signs.push_back({Shape::Info, QString::fromUtf8(i.first), QString::fromUtf8(i.second)});
    // These 26 signs take the indices 117 to 142 and must follow the order of the rectangles in
    // ExtraSignRects(). That order mixes the shapes, so each row names its own.
    const struct {
        Shape shape;
        const char *text, *name;
    } extras[] = {{Shape::Info, "☗", "Gehweg (blau)"},
                  {Shape::Info, "⚲", "Radweg (blau)"},
                  {Shape::Info, "☗⚲", "Gemeinsamer Geh- und Radweg"},
                  {Shape::Panel, "200 m", "Zusatzzeichen: 200 m"},
                  {Shape::Info, "H", "Bushaltestelle"},
                  {Shape::Info, "TAXI", "Taxenstand"},
                  {Shape::Info, "⌂", "Verkehrsberuhigter Bereich"},
                  {Shape::Panel, "Anlieger frei", "Zusatzzeichen: Anlieger frei"},
                  {Shape::Panel, "bei Nässe", "Zusatzzeichen: bei Nässe"},
                  {Shape::Panel, "7-19 h", "Zusatzzeichen: 7-19 h"},
                  {Shape::Panel, "Schulbus", "Zusatzzeichen: Schulbus"},
                  {Shape::Post, "", "Leitbake links"},
                  {Shape::Post, "", "Leitbake rechts"},
                  {Shape::Post, "", "Pfeilbake"},
                  {Shape::Post, "", "Leitpfosten links"},
                  {Shape::Post, "", "Leitpfosten rechts"},
                  {Shape::Panel, "Ende", "Zusatzzeichen: Ende"},
                  {Shape::Panel, "Splitt", "Zusatzzeichen: Rollsplitt"},
                  {Shape::Info, "A", "Autobahn"},
                  {Shape::Info, "K", "Kraftfahrstraße"},
                  {Shape::Info, "∩", "Tunnel"},
                  {Shape::Info, "SOS", "Notruf"},
                  {Shape::Post, "X", "Andreaskreuz"},
                  {Shape::Town, "Velmora", "Ortstafel"},
                  {Shape::Town, "Ende", "Ortsende"},
                  {Shape::Panel, "→ 12 km", "Wegweiser"}};
    for (const auto &e : extras)
        signs.push_back({e.shape, QString::fromUtf8(e.text), QString::fromUtf8(e.name)});
    return signs;
}

// Draws the text centred in the rectangle. It leaves its font and pen set in the painter, so a
// caller that strokes lines afterwards has to set its own pen again.
void DrawText(QPainter &p, const QRectF &r, const QString &text, const QColor &colour, qreal size)
{
    if (text.isEmpty())
        return;
    // The loop below needs a font sized in pixels: for one sized in points pixelSize() is -1 and
    // the loop would end at once. It goes down one pixel at a time and stops at 6 even if the text
    // is still too wide.
    QFont font = CartoFonts::bold(size);
    // Long texts shrink until they fit.
    while (QFontMetricsF(font).horizontalAdvance(text) > r.width() && font.pixelSize() > 6)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// Paints one sign into its cell by layering filled shapes from the outside in, with the text or a
// stroke on top. Discs, triangles, diamonds, the octagon and info signs use a centred square;
// panels and posts use the cell itself.
void DrawSign(QPainter &p, const QRectF &cell, const Sign &s)
{
    // A grid cell of 75 x 90 gives a side of 69, which leaves a margin of 3 pixels left and right.
    const qreal side = std::min(cell.width(), cell.height()) - 6.0;
    const QPointF c = cell.center();
    const QRectF square(c.x() - side / 2, c.y() - side / 2, side, side);
    const QRectF inner = square.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    // Clears the pen left by the previous sign; without this the plain filled shapes would get a
    // stray outline.
    p.setPen(Qt::NoPen);
    switch (s.shape) {
    case Shape::Limit:
    case Shape::Prohibit:
        // The ring is what stays visible of the red disc around a white one inset by 12 percent,
        // about 8 pixels at a side of 69.
        p.setBrush(kRed);
        p.drawEllipse(square);
        p.setBrush(Qt::white);
        p.drawEllipse(square.adjusted(side * 0.12, side * 0.12, -side * 0.12, -side * 0.12));
        DrawText(p, inner, s.text, Qt::black, side * 0.34);
        break;
    case Shape::LimitEnd:
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::gray, 2));
        p.drawEllipse(square);
        DrawText(p, inner, s.text, Qt::gray, side * 0.34);
        p.setPen(QPen(Qt::black, 3));
        // At 45 degrees a circle lies 0.146 of the side in from the corner of its square, so an
        // inset of 0.15 ends the stroke at the rim. It follows the text so that it crosses the
        // number.
        p.drawLine(square.topRight() + QPointF(-side * 0.15, side * 0.15),
                   square.bottomLeft() + QPointF(side * 0.15, -side * 0.15));
        break;
    case Shape::Minimum:
    case Shape::Mandatory:
        p.setBrush(kSymbolBlue);
        p.drawEllipse(square);
        DrawText(p, inner, s.text, Qt::white, side * 0.4);
        break;
    case Shape::NoEntry:
        p.setBrush(kRed);
        p.drawEllipse(square);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(square.left() + side * 0.18, c.y() - side * 0.09, side * 0.64, side * 0.18));
        break;
    case Shape::NoStopping:
        p.setBrush(kRed);
        p.drawEllipse(square);
        p.setBrush(kSymbolBlue);
        p.drawEllipse(square.adjusted(side * 0.12, side * 0.12, -side * 0.12, -side * 0.12));
        p.setPen(QPen(kRed, side * 0.1));
        // The corners of the inner square lie 0.42 of the side from the centre, beyond the blue
        // disc's radius of 0.38, so the cross runs into the red ring.
        p.drawLine(inner.topLeft(), inner.bottomRight());
        p.drawLine(inner.topRight(), inner.bottomLeft());
        break;
    case Shape::Warning:
    case Shape::GiveWay: {
        const bool down = s.shape == Shape::GiveWay;
        // Here top is the y of the tip, which for GiveWay is the lower edge. Setting the base 13
        // percent in leaves a height of 0.87 of the side, close to that of an equilateral
        // triangle.
        const qreal top = down ? square.bottom() : square.top();
        const qreal base = down ? square.top() + side * 0.13 : square.bottom() - side * 0.13;
        const QPolygonF outer({QPointF(c.x(), top), QPointF(square.right(), base), QPointF(square.left(), base)});
        p.setBrush(kRed);
        p.drawPolygon(outer);
        const qreal k = side * 0.14;
        // A border of even width k in an equilateral triangle moves the tip by 2k, the base by k
        // and the base corners sideways by the square root of 3 times k, about 1.7k. The vertical
        // signs flip when the triangle points down.
        const QPolygonF white({QPointF(c.x(), top + (down ? -2 * k : 2 * k)),
                               QPointF(square.right() - 1.7 * k, base + (down ? k : -k)),
                               QPointF(square.left() + 1.7 * k, base + (down ? k : -k))});
        p.setBrush(Qt::white);
        p.drawPolygon(white);
        // The text box sits mostly below the centre, where the upright triangle is wide enough for
        // a pictogram.
        DrawText(p, QRectF(c.x() - side * 0.2, c.y() - side * 0.05, side * 0.4, side * 0.3), s.text, Qt::black,
                 side * 0.24);
        break;
    }
    case Shape::Priority:
    case Shape::PriorityEnd: {
        const QPolygonF diamond({QPointF(c.x(), square.top()), QPointF(square.right(), c.y()),
                                 QPointF(c.x(), square.bottom()), QPointF(square.left(), c.y())});
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawPolygon(diamond);
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        QTransform shrink;
        // The steps act on the points in reverse order: centre to the origin, scale, and back.
        // Scaling alone would pull the yellow diamond towards the corner of the sheet.
        shrink.translate(c.x(), c.y());
        shrink.scale(0.6, 0.6);
        shrink.translate(-c.x(), -c.y());
        p.drawPolygon(shrink.map(diamond));
        if (s.shape == Shape::PriorityEnd) {
            p.setPen(QPen(Qt::black, 3));
            // The ends of the stroke are the midpoints of two opposite edges of the white diamond.
            p.drawLine(QPointF(square.right() - side * 0.25, square.top() + side * 0.25),
                       QPointF(square.left() + side * 0.25, square.bottom() - side * 0.25));
        }
        break;
    }
    case Shape::Stop: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // The offset of half a step puts corners at 67.5 and 112.5 degrees, which makes the
            // top and bottom edges level; starting at 0 would stand the octagon on a corner.
            const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
            octagon << QPointF(c.x() + side / 2 * std::cos(a), c.y() + side / 2 * std::sin(a));
        }
        p.setBrush(kRed);
        p.drawPolygon(octagon);
        DrawText(p, square.adjusted(4, 0, -4, 0), s.text, Qt::white, side * 0.28);
        break;
    }
    case Shape::Info:
        p.setBrush(kSymbolBlue);
        p.drawRoundedRect(square, 4, 4);
        DrawText(p, square.adjusted(4, 4, -4, -4), s.text, Qt::white, side * 0.5);
        break;
    case Shape::Panel:
    case Shape::Town: {
        // Fills the cell instead of the centred square, so a wide cell gives long texts more room
        // before they shrink.
        const QRectF panel = cell.adjusted(2, 2, -2, -2);
        p.setBrush(s.shape == Shape::Town ? kYellow : Qt::white);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(panel);
        DrawText(p, panel.adjusted(3, 3, -3, -3), s.text, Qt::black, panel.height() * 0.4);
        break;
    }
    case Shape::Post: {
        const QRectF post = cell.adjusted(cell.width() * 0.2, 2, -cell.width() * 0.2, -2);
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(post);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // Red bands 8 high repeat every 20 pixels, and the test keeps the last one inside the
        // post: in a cell 90 high the post is 86 high and the bands start 4, 24, 44 and 64 below
        // its top.
        for (qreal y = post.top() + 4; y + 8 < post.bottom(); y += 20)
            p.drawRect(QRectF(post.left(), y, post.width(), 8));
        DrawText(p, post, s.text, Qt::black, post.width() * 0.6);
        break;
    }
    }
}

// The strings are UTF-8. The glyph is drawn in white on the colour, and linkType is written
// unchanged after the sheet number in the SYMBOL line.
struct Icon {
    const char *german, *english, *glyph;
    int linkType;
    QColor colour;
};

// A sheet of 64 x 64 icons in one row and the set file that cuts them out. The catalogue
// knows its sheets by number across all sets, so each set's sheet needs a number of its own.
bool WriteSet(const QDir &dir, const QString &setName, const QString &sheetName, int sheetNumber,
              const QString &head, const std::vector<Icon> &icons, QString *error)
{
    QImage sheet(64 * int(icons.size()), 64, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QString text = head + QStringLiteral("TEXTURE\t%1\t%2\n").arg(sheetNumber).arg(sheetName);
    {
        // The painter is confined to this block so that it has finished with the sheet before the
        // sheet is saved.
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < icons.size(); ++i) {
            const QRectF cell(64.0 * qreal(i), 0, 64, 64);
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(icons[i].colour);
            p.drawRoundedRect(cell.adjusted(3, 3, -3, -3), 10, 10);
            DrawText(p, cell.adjusted(6, 6, -6, -6), QString::fromUtf8(icons[i].glyph), Qt::white, 34);
            // The rectangle is left, top, right, bottom, with right being the next icon's left:
            // the third icon gets "128,0,192,64". Both names go in through one arg() call, so a
            // percent sign in the first could not be taken for a place marker.
            text += QStringLiteral("SYMBOL\t%1\t%2\t%3,0,%4,64\t%5\t%6\n")
                        .arg(sheetNumber)
                        .arg(icons[i].linkType)
                        .arg(64 * int(i))
                        .arg(64 * int(i) + 64)
                        .arg(QString::fromUtf8(icons[i].german), QString::fromUtf8(icons[i].english));
        }
    }
    // The sheet is saved first, so a failure here leaves the set file from an earlier run
    // untouched.
    if (!sheet.save(dir.filePath(sheetName))) {
        *error = QStringLiteral("cannot write %1").arg(dir.filePath(sheetName));
        return false;
    }
    QSaveFile file(dir.filePath(setName));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    return true;
}
} // namespace

QStringList GlobeSymbols::signNames()
{
    QStringList names;
    for (const Sign &s : Signs())
        names << s.name;
    return names;
}

QImage GlobeSymbols::signSheet(int sheet)
{
    // The grid takes 13 * 75 = 975 by 9 * 90 = 810 pixels of the first sheet, so the area from 810
    // down to 990 stays free of it.
    QImage picture = sheet == 0 ? QImage(980, 990, QImage::Format_ARGB32) : QImage(707, 92, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const std::vector<Sign> signs = Signs();
    if (sheet == 0) {
        // The grid is filled row by row: sign 30 is in column 30 % 13 = 4 and row 30 / 13 = 2, so
        // its cell starts at 300, 180.
        for (int n = 0; n < 117; ++n)
            DrawSign(p, QRectF(75 * (n % 13), 90 * (n / 13), 75, 90), signs[size_t(n)]);
    }
    // The further signs lie where the program cuts them out.
    size_t n = 117;
    // A negative left edge ends the list. The index n also advances past rectangles of the other
    // sheet, so an extra sign keeps its index whichever sheet is drawn. There must be no more than
    // 26 rectangles before the end mark, or signs[n] would read past the list.
    for (const CRectIndex *e = CG3D_SymbolTable::ExtraSignRects(); e->left >= 0; ++e, ++n) {
        if ((e->index == 0 ? 0 : 1) == sheet)
            DrawSign(p, QRectF(e->left, e->top, e->right - e->left, e->bottom - e->top), signs[n]);
    }
    return picture;
}

bool GlobeSymbols::write(const QDir &root, QString *error)
{
    // The fonts come first because signSheet() and WriteSet() draw with CartoFonts::bold() and do
    // not load them themselves.
    if (!CartoFonts::load(CartoFonts::defaultFolder(), error))
        return false;
    if (!root.mkpath(folder())) {
        *error = QStringLiteral("cannot create %1").arg(root.filePath(folder()));
        return false;
    }
    const QDir dir(root.filePath(folder()));
    for (int sheet = 0; sheet < 2; ++sheet) {
        // File names count from 1, so sheet 0 becomes signs1.png and sheet 1 becomes signs2.png.
        const QString path = dir.filePath(QStringLiteral("signs%1.png").arg(sheet + 1));
        if (!signSheet(sheet).save(path)) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    // One name a line, LF only: the program takes every CR for a line end too.
    QSaveFile names(dir.filePath(QStringLiteral("signs.txt")));
    if (!names.open(QIODevice::WriteOnly) || names.write((signNames().join('\n') + '\n').toUtf8()) < 0
        || !names.commit()) {
        *error = QStringLiteral("cannot write %1").arg(names.fileName());
        return false;
    }
    const std::vector<Icon> material = {
        {"Arbeitsblatt", "Worksheet", "✎", 2, QColor(0, 120, 60)},   {"Bild", "Picture", "▣", 2, QColor(170, 90, 0)},
        {"Film", "Film", "▶", 2, QColor(150, 20, 40)},              {"Ton", "Sound", "♪", 2, QColor(90, 40, 150)},
        {"Webseite", "Web page", "@", 1, QColor(0, 90, 170)},       {"Karte", "Map", "⌖", 2, QColor(20, 110, 120)}};
    const std::vector<Icon> pictograms = {
        {"Burg", "Castle", "♜", 0, QColor(110, 80, 50)},         {"Kirche", "Church", "✝", 0, QColor(120, 30, 40)},
        {"Hafen", "Harbour", "⚓", 0, QColor(0, 70, 140)},        {"Flughafen", "Airport", "✈", 0, QColor(60, 60, 70)},
        {"Berg", "Mountain", "▲", 0, QColor(90, 70, 40)},        {"Leuchtturm", "Lighthouse", "☀", 0, QColor(200, 40, 30)},
        {"Museum", "Museum", "⌂", 0, QColor(130, 100, 20)},      {"Aussichtspunkt", "Viewpoint", "◉", 0, QColor(30, 120, 50)}};
    // The second set is tried once the first has succeeded, so the error text is that of the first
    // failure.
    return WriteSet(dir, QStringLiteral("iconlist.tabsv"), QStringLiteral("iconlist.png"), 1,
                    QStringLiteral("SYMBOLTYPE\t1\n"), material, error)
        && WriteSet(dir, QStringLiteral("wneu.tabsv"), QStringLiteral("wneu.png"), 2,
                    QStringLiteral("STARTID\t3000\nSYMBOLTYPE\t2\n"), pictograms, error);
}
