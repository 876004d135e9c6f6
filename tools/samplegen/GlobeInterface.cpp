/*
 * Writes the interface of the globe program as files: scene descriptions in the .r3d form, the
 * pictures they cut their images from, the bitmap fonts and the table of German and English texts.
 * write() loads the fonts and then runs writeScale() for 1x and for 2x; each run stores the five
 * texts from descriptions(), one describe function per file, and the tableaux that go with them.
 * The files are tied together by names: a record refers to a button, image, colour or tableau by
 * its string, which may be defined in another file.
 */
#include "GlobeInterface.h"

#include "CartoFonts.h"
#include "FontTableau.h"
#include "GlobeInterfaceLayout.h"
#include "GlobeMenuIcons.h"
#include "GlobeInterfacePictures.h"
#include "R3dWriter.h"
#include "SampleFiles.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QVector>

#include <QtMath>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

using namespace GlobeInterfaceLayout;

namespace {

using SampleFiles::saveBytes;
// A main-face button: name, symbol, tooltip texts.
struct SPanelButton {
    // Stem of three records: for MenuButton these are the button itself, its image MenuButtonImg
    // and its tooltip MenuButtonTip. The child line that places the button uses the bare name.
    const char *name;
    // Also the column of the symbol in Tab1, counted in faces: the value n starts at x = n *
    // kFace. A new order of the enum moves the cuts, so pictures and descriptions have to be
    // written together.
    Symbol symbol;
    const char *german;
    const char *english;
};

// A whiteboard button: name and label texts (Latin-1, short enough for the round face).
struct SRoundButton {
    // Stem of the button and of its label, for instance SbHandBt and SbHandBtStr. No face is named
    // here, as the round buttons share SbRoundImg.
    const char *name;
    const char *german;
    const char *english;
};

// Used in three places: as the record name in Common.r3d, in that record's Fonts line, and as the
// name under which writeScale() stores the font. The number in the name is only text here; the
// drawn size comes from kFontSize and kLargeFontSize.
const QString kFont = QStringLiteral("verdana12");
const QString kLargeFont = QStringLiteral("verdana13");

// The label literals are UTF-8, so their umlauts and degree signs need this conversion. Record
// names are plain ASCII and go through QLatin1String or QStringLiteral instead.
QString sourceText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A label string in both languages, drawn with the interface font.
void label(R3dWriter &w, const QString &name, const char *german, const char *english)
{
    // name() opens a new record and the calls after it describe that record. A helper such as this
    // one may therefore be called only when the lines of the record before it are complete.
    w.name("STRING", name);
    w.text("DE", sourceText(german));
    w.text("EN", sourceText(english));
    w.ref(kFont);
}

// An image cut from a tableau: rectangles for up to three states.
void image(R3dWriter &w, const QString &name, const QString &tableau, const QVector<QRect> &states)
{
    w.name("IMAGE", name);
    // The index in the list is the state number, so a list with one entry gives a picture with
    // state 0 alone.
    for (int i = 0; i < states.size(); ++i) {
        const QRect &r = states.at(i);
        // Right and bottom are written as one past the last pixel. QRect::right() would give left
        // + width - 1, so the sums are spelled out: a rectangle at 10, 0 of 20 x 20 becomes 10, 0,
        // 30, 20.
        w.irect(i, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    w.ref(tableau);
}

// Three states stacked downwards without a gap, each one height below the last: a face 40 high at
// y = 0 gives cuts at 0, 40 and 80.
QVector<QRect> column(const QRect &first)
{
    return {first, first.translated(0, first.height()), first.translated(0, 2 * first.height())};
}

// The same for states that lie side by side, stepping by the width. The slider knob and the round
// face are cut this way, while symbol faces, stroke buttons and end buttons go through column();
// the choice has to match how the tableau is drawn.
QVector<QRect> row(const QRect &first)
{
    return {first, first.translated(first.width(), 0), first.translated(2 * first.width(), 0)};
}

// A main-face button with its symbol face from "Tab1" and its tooltip.
void panelButton(R3dWriter &w, const SPanelButton &b)
{
    const QString name = QLatin1String(b.name);
    w.name("BUTTON", name);
    // References go by name, so they may point to records that are written further down, as the
    // image and the tooltip are here.
    w.ref(name + QStringLiteral("Img"));
    w.tooltip(name + QStringLiteral("Tip"));
    image(w, name + QStringLiteral("Img"), QStringLiteral("Tab1"), column(QRect(b.symbol * kFace, 0, kFace, kFace)));
    label(w, name + QStringLiteral("Tip"), b.german, b.english);
}

// A whiteboard button: the round face, a circular hit area and a centred label.
void roundButton(R3dWriter &w, const SRoundButton &b)
{
    const QString name = QLatin1String(b.name);
    w.name("BUTTON", name);
    // One face serves the round buttons of the fan, the tools and SmartQuitBt. Its image is
    // defined once, in describeWhiteboard().
    w.ref(QStringLiteral("SbRoundImg"));
    // Half the face makes the hit area the circle inscribed in the square picture, so a click in
    // one of its corners does not count.
    w.buttonRadius(kRoundFace / 2);
    w.content(name + QStringLiteral("Str"), 0, 0, "CENTER_CENTER");
    label(w, name + QStringLiteral("Str"), b.german, b.english);
}

// Writes a slider with its knob and its travel. The knob is the name of an image record and may be
// shared: KnobImg serves ZoomSlider, KippSlider and SuchListeSlider. A groove is not part of the
// slider; where there is one, it is an image of its own, placed before the slider.
void slider(R3dWriter &w, const QString &name, const char *orientation, int length, const QString &knob)
{
    w.name("SLIDER", name);
    w.ref(knob);
    w.sliderLimit(orientation, length);
}

// Builds the entry file: the knots below the root and the includes that bring in the records they
// name. The factor goes to the writer alone; the coordinates in this and the other describe
// functions are the same numbers for both scales.
QByteArray describeRoot(int factor)
{
    R3dWriter w(factor);
    w.comment(QStringLiteral("Velmora Ravave Online 4: the in-view interface"));
    w.name("ROOT", QStringLiteral("Root"));
    w.child(QStringLiteral("MainKnot"), 0, 0);
    // The whiteboard fan stands centred in a window of 1095 x 600; the program centres it anew.
    w.child(QStringLiteral("SmartBoardKnot"), 347, 100);
    // A status line belongs to the child placed just before it, so the pair must stay together
    // when children are added or moved. MainKnot has no such line; the other knots start inactive.
    w.status({QStringLiteral("INACTIVE")});
    w.child(QStringLiteral("SmartQuitKnot"), 0, 0);
    w.status({QStringLiteral("INACTIVE")});
    w.child(QStringLiteral("MinimalFrameKnot"), 0, 0);
    w.status({QStringLiteral("INACTIVE")});
    w.child(QStringLiteral("EndKnot"), 0, 0);
    w.status({QStringLiteral("INACTIVE")});
    w.child(QStringLiteral("EndKnotEng"), 0, 0);
    w.status({QStringLiteral("INACTIVE")});
    // These must be the names that descriptions() gives the files, since writeScale() stores them
    // side by side in one folder under those names.
    for (const char *file : {"Common.r3d", "MainFace.r3d", "Whiteboard.r3d", "EndDialog.r3d"})
        w.include(QLatin1String(file));
    return w.bytes();
}

// Holds the records that the face descriptions share. They use Tab1, PanelBlue, White or the
// interface font by name, so a rename here has to be carried through the other describe functions.
QByteArray describeCommon(int factor)
{
    R3dWriter w(factor);
    w.comment(QStringLiteral("Tableaux, fonts and colours"));
    // The picture's file name is the tableau's name plus .png, the same rule by which writeScale()
    // saves it.
    for (const char *name : {"Tab1", "TabFaecher"}) {
        w.name("TABL", QLatin1String(name));
        w.files({QStringLiteral("LOADLINEAR"), QLatin1String(name) + QStringLiteral(".png")});
    }
    // The start pictures, the cursor cut-outs and the end dialog's pictures are loaded by
    // the program when it needs them: the start does not wait for pictures it does not show.
    for (const char *name : {"TabStart", "TabStartEng", "TabStartGrundschule", "TabEnd", "TabEndEng"}) {
        w.name("TABL", QLatin1String(name));
        w.files({QStringLiteral("NOLOAD"), QLatin1String(name) + QStringLiteral(".png")});
    }
    for (const QString &font : {kFont, kLargeFont}) {
        w.name("FONT", font);
        w.files({QStringLiteral("Fonts"), font});
    }
    // Components run from 0 to 1, in the order red, green, blue and opacity.
    w.color(QStringLiteral("ROLLOVER"), 1, 0.85, 0.3, 1);
    w.color(QStringLiteral("TT_FRAME"), 1, 1, 1, 1);
    w.color(QStringLiteral("TT_BOX"), 0.02, 0.3, 0.5, 0.95);
    w.color(QStringLiteral("TT_FONT"), 1, 1, 1, 1);
    // Opaque: labels drawn before the overlay must not show through the top bar.
    w.color(QStringLiteral("PanelBlue"), 8 / 255.0, 118 / 255.0, 178 / 255.0, 1.0);
    // Dividing by 255.0 keeps the fraction: 90 / 255.0 is about 0.353, while 90 / 255 in whole
    // numbers would be 0. The opacity of 0.9 leaves the boxes in this colour slightly transparent.
    w.color(QStringLiteral("PanelDark"), 4 / 255.0, 90 / 255.0, 140 / 255.0, 0.9);
    w.color(QStringLiteral("White"), 1, 1, 1, 1);
    w.color(QStringLiteral("Highlight"), 1, 0.7, 0.1, 1);
    return w.bytes();
}

// Writes the normal face in two passes: first MainKnot with the places of its children, then the
// records of those children. A button added to kPanel is placed by the loop; one added to kView
// also needs a child line of its own.
QByteArray describeMainFace(int factor)
{
    // The fly-path button last: primary-school mode switches it off, and the row keeps no
    // hole where it was (the row's places are fixed).
    static const SPanelButton kPanel[] = {
        {"MenuButton", SymbolMenu, "Menü", "Menu"},
        {"ToolsButton", SymbolTools, "Werkzeuge", "Tools"},
        {"ProfileButton", SymbolProfile, "Höhenprofil", "Height profile"},
        {"AutoRotateBt", SymbolAutoRotate, "Globus drehen", "Rotate the globe"},
        {"VerkehrsZeichBt", SymbolTraffic, "Verkehrszeichen", "Traffic signs"},
        {"MaterialButton", SymbolMaterial, "Materialien", "Materials"},
        {"SchulsuchButton", SymbolSchool, "Schulsuche", "Find a school"},
        {"HilfeButton", SymbolHelp, "Hilfe", "Help"},
        {"FlypathBt", SymbolFlypath, "Flugroute", "Flight path"},
    };
    // The order in this table has no effect on the layout, because these buttons are placed by
    // name, one child line each.
    static const SPanelButton kView[] = {
        {"SucheOkButton", SymbolSearch, "Suchen", "Search"},
        {"ResetNorthBt", SymbolNorth, "Nach Norden ausrichten", "Face north"},
        {"ResetAngleBt", SymbolLevel, "Senkrecht von oben", "Straight from above"},
        {"PfeilObenBt", SymbolUp, "Nach oben", "Up"},
        {"PfeilLinksBt", SymbolLeft, "Nach links", "Left"},
        {"PfeilRechtsBt", SymbolRight, "Nach rechts", "Right"},
        {"PfeilUntenBt", SymbolDown, "Nach unten", "Down"},
    };

    R3dWriter w(factor);
    w.comment(QStringLiteral("The normal face: a panel strip along the top, the view controls at the right"));
    w.name("KNOT", QStringLiteral("MainKnot"));
    w.group(1);
    w.child(QStringLiteral("PanelBox"), 0, 0);
    // The row starts at 10 and steps by 46, so the nine buttons stand at 10, 56 and so on to 378,
    // and x ends at 424. What follows hangs on that end: the line at 421, the search field at 430,
    // its button at 636 and the readouts at 692. One more entry in kPanel moves them all 46 to the
    // right.
    int x = 10;
    for (const SPanelButton &b : kPanel) {
        w.child(QLatin1String(b.name), x, 11);
        x += 46;
    }
    w.line(QStringLiteral("FFFFFF80"), x - 3, 12, x - 3, 50);
    w.child(QStringLiteral("SuchFeld"), x + 6, 17);
    w.child(QStringLiteral("SucheOkButton"), x + 212, 11);
    // The same x as the search field, so the results open beneath it; the list starts inactive.
    w.child(QStringLiteral("SuchListe"), x + 6, 50);
    w.status({QStringLiteral("INACTIVE")});
    w.line(QStringLiteral("FFFFFF80"), x + 259, 12, x + 259, 50);
    // Three lines of text 16 apart, at 6, 22 and 38, which keeps them within the panel's height of
    // 62.
    w.child(QStringLiteral("LongStr"), x + 268, 6);
    w.child(QStringLiteral("LatiStr"), x + 268, 22);
    w.child(QStringLiteral("HoeheStr"), x + 268, 38);
    // Offsets from RIGHT_TOP are negative to lead inwards, so the distance to the right edge stays
    // the same when the window grows. The three logos share one place and only the first starts
    // active; switching one on goes with switching another off.
    w.child(QStringLiteral("VelmoraImgBt"), -10, 11, "RIGHT_TOP");
    w.child(QStringLiteral("VelmoraImgBtEn"), -10, 11, "RIGHT_TOP");
    w.status({QStringLiteral("INACTIVE")});
    w.child(QStringLiteral("VelmoraImgBtGS"), -10, 11, "RIGHT_TOP");
    w.status({QStringLiteral("INACTIVE")});
    // The turning ring with its invisible grip and the north button in its middle.
    w.child(QStringLiteral("RavaveRing"), -20, 80, "RIGHT_TOP");
    w.child(QStringLiteral("TurnSlider"), -20, 80, "RIGHT_TOP");
    w.child(QStringLiteral("ResetNorthBt"), -50, 110, "RIGHT_TOP");
    // The arrows form a cross around the point 50 in from the right and 230 down, each 40 away
    // from it: up at 190, down at 270, left at -90 and right at -10. The north button shares the
    // column at -50.
    w.child(QStringLiteral("PfeilObenBt"), -50, 190, "RIGHT_TOP");
    w.child(QStringLiteral("PfeilLinksBt"), -90, 230, "RIGHT_TOP");
    w.child(QStringLiteral("PfeilRechtsBt"), -10, 230, "RIGHT_TOP");
    w.child(QStringLiteral("PfeilUntenBt"), -50, 270, "RIGHT_TOP");
    w.child(QStringLiteral("ZoomTrack"), -77, 320, "RIGHT_TOP");
    w.child(QStringLiteral("ZoomSlider"), -70, 320, "RIGHT_TOP");
    w.child(QStringLiteral("KippTrack"), -110, -32, "RIGHT_BOTTOM");
    // The slider stands 100 further left than its track, as much as the length given to KippSlider
    // below. Change the two together.
    w.child(QStringLiteral("KippSlider"), -210, -25, "RIGHT_BOTTOM");
    w.child(QStringLiteral("ResetAngleBt"), -240, -15, "RIGHT_BOTTOM");
    // Above the imagery credit's band (36 px) in the same corner.
    w.child(QStringLiteral("VersionStr"), 10, -42, "LEFT_BOTTOM");

    w.name("BOX", QStringLiteral("PanelBox"));
    // Far wider than the row of buttons, so the strip needs no resizing for windows up to 4000
    // across. The height of 62 takes in the buttons, which start at y = 11.
    w.frect(0, 0, 4000, 62);
    w.colorRef("BOXCOLOR", QStringLiteral("PanelBlue"), 0);

    // The table that placed the row also writes its records, so a panel button cannot have a place
    // without a record.
    for (const SPanelButton &b : kPanel)
        panelButton(w, b);
    for (const SPanelButton &b : kView)
        panelButton(w, b);

    w.name("TEXTFIELD", QStringLiteral("SuchFeld"));
    w.ref(QStringLiteral("SuchFeldImg"));
    w.ref(kFont);
    w.textParams(6, 6, 40, 50);
    image(w, QStringLiteral("SuchFeldImg"), QStringLiteral("Tab1"), {kField, kFieldCursor});

    w.listBox(QStringLiteral("SuchListe"), 4, 2);
    // These numbers depend on each other. A width of 200 less the right border of 16 gives 184,
    // where the list's slider stands. A height of 180 at a line height of 18 gives ten lines, and
    // the row button is cut 180 x 18 to fit one line.
    w.frect(0, 0, 200, 180);
    w.colorRef("BOXCOLOR", QStringLiteral("PanelDark"), 0);
    w.colorRef("LSTCOLOR", QStringLiteral("White"));
    w.colorRef("SELCOLOR", QStringLiteral("Highlight"));
    w.listProperty("LINEHEIGHT", 18);
    w.listProperty("RIGHTBORDER", 16);
    w.ref(kFont);
    w.ref(QStringLiteral("SuchZeileBt"));
    w.child(QStringLiteral("SuchListeSlider"), 184, 0);
    slider(w, QStringLiteral("SuchListeSlider"), "VERTICAL", 160, QStringLiteral("KnobImg"));
    w.name("BUTTON", QStringLiteral("SuchZeileBt"));
    w.ref(QStringLiteral("SuchZeileImg"));
    // The row borrows the upper left 180 x 18 of the search field's picture, so Tab1 needs no
    // separate picture for it. A change to the field's left part shows in the list too.
    image(w, QStringLiteral("SuchZeileImg"), QStringLiteral("Tab1"), {QRect(kField.left(), kField.top(), 180, 18)});

    // Both languages get the same text here. The first pair spells out its type so that the
    // element type of the list can be deduced; the entries after it can then be bare braces.
    for (const auto &[name, second] : {std::pair<const char *, const char *>{"LongStr", "0°00'00\" O"},
                                       {"LatiStr", "0°00'00\" N"},
                                       {"HoeheStr", "12800km"},
                                       {"VersionStr", "Velmora Ravave Online 4.0"}})
        label(w, QLatin1String(name), second, second);

    // The number is the logo's row in Tab1: 1 lies one logo height below kLogo and 2 lies two
    // heights below. Each button gets a single state, so its picture does not change under the
    // pointer.
    const QVector<QPair<QString, int>> logos = {
        {QStringLiteral("VelmoraImgBt"), 0}, {QStringLiteral("VelmoraImgBtEn"), 1}, {QStringLiteral("VelmoraImgBtGS"), 2}};
    for (const auto &logo : logos) {
        w.name("BUTTON", logo.first);
        w.ref(logo.first + QStringLiteral("Img"));
        image(w, logo.first + QStringLiteral("Img"), QStringLiteral("Tab1"),
              {kLogo.translated(0, logo.second * kLogo.height())});
    }

    // An image record can be placed as a child directly, without a button around it. The ring and
    // the two tracks are done this way.
    image(w, QStringLiteral("RavaveRing"), QStringLiteral("Tab1"), {kRing});
    slider(w, QStringLiteral("TurnSlider"), "HORIZONTAL", 0, QStringLiteral("RingGripImg"));
    image(w, QStringLiteral("RingGripImg"), QStringLiteral("Tab1"), {kRingGrip});
    image(w, QStringLiteral("KnobImg"), QStringLiteral("Tab1"), row(kKnob));
    image(w, QStringLiteral("ZoomTrack"), QStringLiteral("Tab1"), {kZoomTrack});
    image(w, QStringLiteral("KippTrack"), QStringLiteral("Tab1"), {kKippTrack});
    slider(w, QStringLiteral("ZoomSlider"), "VERTICAL", 160, QStringLiteral("KnobImg"));
    slider(w, QStringLiteral("KippSlider"), "HORIZONTAL", 100, QStringLiteral("KnobImg"));
    return w.bytes();
}

// Writes the fan face: SmartBoardKnot with its sub-knots, then the records of each sub-knot, and
// last the quit button and the frame. Places in the fan are computed from its middle, while those
// in the tool column are fixed numbers from the same upper left corner. The button tables are
// walked once for the places and once more for the records.
QByteArray describeWhiteboard(int factor)
{
    // The outer ring of the fan, clockwise from the top; the language twins share a place.
    static const SRoundButton kOuter[] = {
        {"SbMenuBt", "Menü", "Menü"},       {"SbSucheBt", "Suche", "Suche"},  {"SbHelpBt", "Hilfe", "Help"},
        {"SbWeltBt", "Welt", "World"},      {"SbNordBt", "Nord", "North"},    {"SbFlightBt", "Flug", "Flight"},
        {"SbMessBt", "Messen", "Ruler"},    {"SbTextBt", "Text", "Text"},     {"SbObjectsBt", "Symbole", "Icons"},
        {"SbUndoBt", "Zurück", "Undo"},     {"SbTrashBt", "Löschen", "Clear"}, {"SbCopyNoteBt", "Notiz", "Note"},
        {"SbStiftBt", "Stift", "Pen"},      {"SbHandBt", "Hand", "Hand"},     {"SbCloseBt", "Zu", "Close"},
        {"SbQuitBt", "Ende", "Quit"},
    };
    // The first two entries of kOuter hold the German word in both columns, because English has
    // these buttons of its own here. The index pairs them: kTwins[0] belongs to kOuter[0] and
    // kTwins[1] to kOuter[1], so the order of both tables has to agree.
    static const SRoundButton kTwins[] = {{"SbMenuEngBt", "Menu", "Menu"}, {"SbSucheEngBt", "Search", "Search"}};
    static const SRoundButton kInner[] = {
        {"SbZoomBt", "Zoom", "Zoom"},     {"SbKippBt", "Kippen", "Tilt"}, {"SbDreh1Bt", "Drehen", "Turn"},
        {"SmMoveBt", "Ring", "Ring"},     {"SbDreh2Bt", "Drehen", "Turn"}, {"SmCloseMenuBt", "Aus", "Off"},
    };
    static const SRoundButton kTools[] = {
        {"SbToolPenBt", "Stift", "Pen"},      {"SbToolLineBt", "Linie", "Line"},   {"SbToolPolyBt", "Poly", "Poly"},
        {"SbToolPenFillBt", "Fläche", "Area"}, {"SbToolLinFillBt", "Füllen", "Fill"},
    };
    // Red, green and blue run from 0 to 1. The order of the entries is the order on the screen,
    // four to a row.
    static const struct {
        const char *name;
        double r, g, b;
    } kColours[] = {
        {"SbCRotBt", 1, 0, 0},        {"SbCOrangeBt", 1, 0.5, 0},   {"SbCGelbBt", 1, 1, 0},       {"SbCGruenBt", 0, 1, 0},
        {"SbCSchwarzBt", 0, 0, 0},    {"SbCGrauBt", 0.5, 0.5, 0.5}, {"SbCMagentaBt", 1, 0, 1},    {"SbCViolettBt", 0.5, 0, 1},
        {"SbCBlauBt", 0, 0, 1},       {"SbCTurkisBt", 0.5, 0.5, 1}, {"SbCCyanBt", 0, 1, 1},       {"SbCWeissBt", 1, 1, 1},
    };
    // Places are measured from the upper left corner of the fan, so half its size is the middle.
    // Buttons are placed by their own upper left corner, which is why half a face is taken off
    // each computed position.
    const int centre = kFan / 2;
    const int half = kRoundFace / 2;

    R3dWriter w(factor);
    w.comment(QStringLiteral("The whiteboard face: a fan of large buttons around the move ring, tools beside it"));
    w.name("KNOT", QStringLiteral("SmartBoardKnot"));
    w.group(1);
    w.child(QStringLiteral("FaecherImg"), 0, 0);
    // The flash lies under the buttons, so it lights the fan without hiding a label.
    w.child(QStringLiteral("HellImg"), centre - 28, 0);
    w.child(QStringLiteral("SbMainKnot"), 0, 0);
    // The three mode knots start inactive while SbMainKnot has no status line, so the face opens
    // with the main buttons.
    for (const char *mode : {"SbZoomKnot", "SbKippKnot", "SbDrehKnot"}) {
        w.child(QLatin1String(mode), 0, 0);
        w.status({QStringLiteral("INACTIVE")});
    }
    w.child(QStringLiteral("SmartMoveKnot"), 0, 0);
    // Stands in for SmartMoveKnot while the ring is folded away, so it starts inactive. The 24 is
    // half of the box's 48 and keeps it on the middle of the fan.
    w.child(QStringLiteral("SmVerschiebeBox"), centre - 24, centre - 24);
    w.status({QStringLiteral("INACTIVE")});
    w.child(QStringLiteral("SbToolKnot"), 0, 0);
    w.child(QStringLiteral("SbStiftImg"), 378, 316);

    w.name("KNOT", QStringLiteral("SbMainKnot"));
    w.group(2);
    // The count is written out: a longer or shorter kOuter needs both the 16 and the step of 22.5
    // degrees changed, as 16 * 22.5 makes the full circle.
    for (int i = 0; i < 16; ++i) {
        const double a = qDegreesToRadians(i * 22.5);
        // The angle runs clockwise from the top, so the sine gives x, and the cosine is subtracted
        // below because y grows downwards: i = 0 lies 165 above the middle and i = 4, at 90
        // degrees, lies 165 to its right. lround() keeps the ring symmetrical: for i = 2 the
        // offset is 116.67, which becomes 117 on both sides, where a plain cast would give 116 to
        // the right and 117 to the left.
        const int x = int(std::lround(centre + 165 * std::sin(a))) - half;
        const int y = int(std::lround(centre - 165 * std::cos(a))) - half;
        w.child(QLatin1String(kOuter[i].name), x, y);
        if (i < 2) {
            w.child(QLatin1String(kTwins[i].name), x, y);
            w.status({QStringLiteral("INACTIVE")});
        }
    }
    for (int i = 0; i < 6; ++i) {
        // The extra 30 degrees put the six buttons at 30, 90 and so on to 330, so that none stands
        // straight above or below the middle. For i = 0 the button's middle lies 50 to the right
        // and 87 above.
        const double a = qDegreesToRadians(i * 60.0 + 30.0);
        w.child(QLatin1String(kInner[i].name), int(std::lround(centre + 100 * std::sin(a))) - half,
                int(std::lround(centre - 100 * std::cos(a))) - half);
    }
    for (const SRoundButton &b : kOuter)
        roundButton(w, b);
    for (const SRoundButton &b : kTwins)
        roundButton(w, b);
    for (const SRoundButton &b : kInner)
        roundButton(w, b);
    image(w, QStringLiteral("SbRoundImg"), QStringLiteral("Tab1"), row(QRect(kRoundFaces.topLeft(), QSize(kRoundFace, kRoundFace))));
    image(w, QStringLiteral("FaecherImg"), QStringLiteral("TabFaecher"), {kFanRect});
    image(w, QStringLiteral("HellImg"), QStringLiteral("Tab1"), {kHell});
    image(w, QStringLiteral("SbStiftImg"), QStringLiteral("Tab1"), {kPen});

    // The three modes cut the same ring from TabFaecher, but each under a name of its own, such as
    // SbZoomKnotRing, so that the records stay distinct.
    for (const char *mode : {"SbZoomKnot", "SbKippKnot", "SbDrehKnot"}) {
        const QString name = QLatin1String(mode);
        w.name("KNOT", name);
        w.group(2);
        w.child(name + QStringLiteral("Ring"), 0, 0);
        image(w, name + QStringLiteral("Ring"), QStringLiteral("TabFaecher"), {kModeRing});
    }

    w.comment(QStringLiteral("The move ring in the middle, and its small handle while it is folded away"));
    w.name("KNOT", QStringLiteral("SmartMoveKnot"));
    // Half of the box's 96 is 48, so it lies around the middle of the fan. The disk, the button
    // and the two marks are its siblings and not its children, so each has its own offset from the
    // centre.
    w.child(QStringLiteral("SmartMoveBox"), centre - 48, centre - 48);
    // A disk hangs one radius below its placement.
    w.child(QStringLiteral("SmDrehDisk"), centre, centre - 24);
    w.child(QStringLiteral("SmDrehBt"), centre - 20, centre - 20);
    w.child(QStringLiteral("SmKippImg"), centre - 12, centre - 46);
    w.child(QStringLiteral("SmZoomImg"), centre - 12, centre + 22);
    w.name("BOX", QStringLiteral("SmartMoveBox"));
    w.frect(0, 0, 96, 96);
    w.colorRef("BOXCOLOR", QStringLiteral("PanelDark"), 0);
    w.colorRef("FRAMECOLOR", QStringLiteral("White"), 0);
    w.name("DISK", QStringLiteral("SmDrehDisk"));
    // This radius is repeated in the disk's placement above: centre - 24 puts its middle on the
    // centre only as long as both numbers agree.
    w.diskRadius(24);
    w.colorRef("DISKCOLOR", QStringLiteral("PanelBlue"), 0);
    w.name("BUTTON", QStringLiteral("SmDrehBt"));
    w.ref(QStringLiteral("SmDrehImg"));
    // Reuses the symbol of AutoRotateBt, just as MoveModusImg below reuses that of PfeilObenBt. A
    // change to either picture in Tab1 shows in the top panel or the view controls as well.
    image(w, QStringLiteral("SmDrehImg"), QStringLiteral("Tab1"), column(QRect(SymbolAutoRotate * kFace, 0, kFace, kFace)));
    image(w, QStringLiteral("SmKippImg"), QStringLiteral("Tab1"), {kKippMark});
    image(w, QStringLiteral("SmZoomImg"), QStringLiteral("Tab1"), {kZoomMark});
    w.name("BOX", QStringLiteral("SmVerschiebeBox"));
    w.frect(0, 0, 48, 48);
    w.colorRef("BOXCOLOR", QStringLiteral("PanelDark"), 0);
    w.child(QStringLiteral("MoveModusBt"), 4, 4);
    w.name("BUTTON", QStringLiteral("MoveModusBt"));
    w.ref(QStringLiteral("MoveModusImg"));
    image(w, QStringLiteral("MoveModusImg"), QStringLiteral("Tab1"), column(QRect(SymbolUp * kFace, 0, kFace, kFace)));

    w.comment(QStringLiteral("Pens, colours, line widths and transparency beside the fan"));
    w.name("KNOT", QStringLiteral("SbToolKnot"));
    // The background comes first, so that the tools lie on it. With its 140 x 366 it reaches from
    // 410, 24 to 550, 390, and the places that follow start inside that area.
    w.child(QStringLiteral("SmartDrawBox"), 410, 24);
    // Two columns and as many rows as needed, 60 apart: i = 3 is column 1, row 1 and lands at 478,
    // 92, while the fifth button stands alone at 418, 152.
    for (int i = 0; i < 5; ++i)
        w.child(QLatin1String(kTools[i].name), 418 + (i % 2) * 60, 32 + (i / 2) * 60);
    w.child(QStringLiteral("SmColorSelImg"), 494, 168);
    w.child(QStringLiteral("SmartColorBox"), 418, 216);
    // Four columns and three rows, 30 apart: i = 7 is column 3, row 1 and lands at 512, 250. The
    // faces are 24 wide, which leaves gaps of 6, and the last one ends at 536, 304, inside
    // SmartColorBox, which ends at 542, 312.
    for (int i = 0; i < 12; ++i)
        w.child(QLatin1String(kColours[i].name), 422 + (i % 4) * 30, 220 + (i / 4) * 30);
    // The names run from SbStrich0Bt to SbStrich3Bt. The loop that writes the records further down
    // builds the same names, so both loops need the same count.
    for (int i = 0; i < 4; ++i)
        w.child(QStringLiteral("SbStrich%1Bt").arg(i), 422 + i * 30, 320);
    w.child(QStringLiteral("SbTranspTrack"), 422, 366);
    w.child(QStringLiteral("SbTranspSlider"), 420, 357);

    w.name("BOX", QStringLiteral("SmartDrawBox"));
    w.frect(0, 0, 140, 366);
    w.colorRef("BOXCOLOR", QStringLiteral("PanelBlue"), 0);
    w.colorRef("FRAMECOLOR", QStringLiteral("White"), 0);
    for (const SRoundButton &b : kTools)
        roundButton(w, b);
    image(w, QStringLiteral("SmColorSelImg"), QStringLiteral("Tab1"), {kColourSwatch});
    w.name("BOX", QStringLiteral("SmartColorBox"));
    w.frect(0, 0, 124, 96);
    w.colorRef("BOXCOLOR", QStringLiteral("PanelDark"), 0);
    // The face is a plain box and not a cut picture, so each entry makes three records: for the
    // first these are SbCRotBtColour, the button SbCRotBt and the box SbCRotBtFace.
    for (const auto &c : kColours) {
        const QString name = QLatin1String(c.name);
        w.color(name + QStringLiteral("Colour"), c.r, c.g, c.b, 1);
        w.name("BUTTON", name);
        w.ref(name + QStringLiteral("Face"));
        w.name("BOX", name + QStringLiteral("Face"));
        w.frect(0, 0, 24, 24);
        // The fill stays the same in all three states, because it shows the colour on offer. Only
        // the frame tells the states apart: none for 0, White for 1 and Highlight for 2.
        for (int state = 0; state < 3; ++state)
            w.colorRef("BOXCOLOR", name + QStringLiteral("Colour"), state);
        w.colorRef("FRAMECOLOR", QStringLiteral("White"), 1);
        w.colorRef("FRAMECOLOR", QStringLiteral("Highlight"), 2);
    }
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("SbStrich%1Bt").arg(i);
        w.name("BUTTON", name);
        // The shared group number and the RADIO property tie the four stroke buttons together as
        // one choice.
        w.group(3);
        w.buttonProperties({QStringLiteral("RADIO")});
        w.ref(name + QStringLiteral("Img"));
        // Each stroke has its own column in Tab1: i moves the cut one kStroke width to the right,
        // and column() takes the three states below it.
        image(w, name + QStringLiteral("Img"), QStringLiteral("Tab1"),
              column(kStroke.translated(i * kStroke.width(), 0)));
    }
    image(w, QStringLiteral("SbTranspTrack"), QStringLiteral("Tab1"), {kTranspTrack});
    slider(w, QStringLiteral("SbTranspSlider"), "HORIZONTAL", 96, QStringLiteral("SbTranspKnob"));
    image(w, QStringLiteral("SbTranspKnob"), QStringLiteral("Tab1"), {kTranspKnob});

    w.comment(QStringLiteral("The quit button of the whiteboard and the night globe's frame"));
    w.name("KNOT", QStringLiteral("SmartQuitKnot"));
    w.child(QStringLiteral("SmartQuitBt"), -10, 10, "RIGHT_TOP");
    roundButton(w, {"SmartQuitBt", "Ende", "Quit"});
    w.name("KNOT", QStringLiteral("MinimalFrameKnot"));
    w.group(1);
    w.frameRef(QStringLiteral("MinimalFrame"), 2, 2, "LEFT_TOP", "STRETCH_XY");
    w.name("BOX", QStringLiteral("MinimalFrame"));
    w.frect(0, 0, 100, 100);
    w.colorRef("FRAMECOLOR", QStringLiteral("PanelBlue"), 0);
    return w.bytes();
}

// Writes a knot, a dialog and its picture for each language. Both dialogs place the same JaButton
// and NeinButton, which are written only once, after the loop; their labels carry both languages
// in one string record.
QByteArray describeEndDialog(int factor)
{
    R3dWriter w(factor);
    w.comment(QStringLiteral("The end dialog in both languages; the two knots share their buttons"));
    for (const auto &[knot, dialog] : {std::pair<const char *, const char *>{"EndKnot", "EndDlg"},
                                       {"EndKnotEng", "EndDlgEng"}}) {
        w.name("KNOT", QLatin1String(knot));
        w.group(1);
        w.child(QLatin1String(dialog), 0, 0, "CENTER_CENTER");
        w.name("DIALOG", QLatin1String(dialog));
        w.ref(QLatin1String(dialog) + QStringLiteral("Img"));
        w.child(QStringLiteral("JaButton"), 60, 124);
        w.child(QStringLiteral("NeinButton"), 240, 124);
        // The comparison goes through std::string because == between two const char pointers would
        // compare addresses and not letters.
        image(w, QLatin1String(dialog) + QStringLiteral("Img"),
              QLatin1String(std::string(knot) == "EndKnot" ? "TabEnd" : "TabEndEng"), {kEndDialog});
    }
    for (const auto &[button, german, english] :
         {std::tuple<const char *, const char *, const char *>{"JaButton", "Ja", "Yes"}, {"NeinButton", "Nein", "No"}}) {
        const QString name = QLatin1String(button);
        w.name("BUTTON", name);
        w.ref(QStringLiteral("EndButtonImg"));
        w.content(name + QStringLiteral("Str"), 0, 0, "CENTER_CENTER");
        label(w, name + QStringLiteral("Str"), german, english);
    }
    // Both languages use the button face from TabEnd, since the word on it is a label and not part
    // of the picture. The English dialog therefore needs TabEnd as well as TabEndEng.
    image(w, QStringLiteral("EndButtonImg"), QStringLiteral("TabEnd"), column(kEndButton));
    return w.bytes();
}

// The format is named outright, so the file is a PNG whatever its ending. On failure the message
// joins the path with Qt's own reason.
bool savePicture(const QString &path, const QImage &picture, QString *error)
{
    QImageWriter writer(path, "png");
    if (!writer.write(picture)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

// The handle the dialogs' sliders draw on their groove: a small rounded bar in the dialogs'
// blue.
QImage sliderHandle()
{
    QImage picture(18, 10, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without the fill the corners outside the rounding
    // would show whatever was in memory.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 69, 139), 1.0));
    painter.setBrush(QColor(8, 118, 178));
    // The half pixel lines the outline up with the pixel grid: a pen 1 wide on 0.5 covers 0 to 1,
    // and on the far side, at 17.5, it covers 17 to 18. The bar thus fills the 18 x 10 picture
    // exactly.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 17.0, 9.0), 3.0, 3.0);
    return picture;
}

} // namespace

// Returns names and contents without touching the disk. The root description stands first and the
// other four are those it includes; the names are relative to the folder of the scale.
QVector<QPair<QString, QByteArray>> GlobeInterface::descriptions(int factor)
{
    return {{QStringLiteral("RavaveResource.r3d"), describeRoot(factor)},
            {QStringLiteral("Common.r3d"), describeCommon(factor)},
            {QStringLiteral("MainFace.r3d"), describeMainFace(factor)},
            {QStringLiteral("Whiteboard.r3d"), describeWhiteboard(factor)},
            {QStringLiteral("EndDialog.r3d"), describeEndDialog(factor)}};
}

// Builds the text table: one line per text with id, German and English, split by tabs and ended by
// a newline, so id 37 gives 37, Grad and Degrees. Nothing is escaped, so a text must not hold a
// tab or a line break. The bytes go out as they stand in the UTF-8 source.
QByteArray GlobeInterface::interfaceTexts()
{
    // Texts drawn with the bitmap fonts (0, 1, 2, 182) stay plain ASCII.
    static const struct {
        // Key of the text, so it has to be unique and keep its meaning. Gaps are allowed, and the
        // ids do not rise throughout: 1600 stands after 1602, and 1500 after 1801.
        int id;
        // Blanks at the ends, as in the text of id 33, are part of the text and reach the file.
        // One word may stand under several ids, as Löschen does under 43, 169 and 2704, so each
        // can be reworded alone.
        const char *german;
        const char *english;
    } kTexts[] = {
        {0, "mi", "mi"},
        {1, "Strecke:", "Distance:"},
        {2, "Grosskreis:", "Great circle:"},
        // The main menu's tabs and controls.
        {3, "Globen", "Globes"},
        {4, "Ebenen", "Layers"},
        {5, "Szenen", "Scenes"},
        {6, "Karten", "Maps"},
        {7, "Suchen", "Search"},
        {8, "Optionen", "Options"},
        {9, "Physische Karte", "Physical map"},
        {10, "Satellitenbild", "Satellite image"},
        {11, "Höhenprofile aktivieren", "Show elevation profiles"},
        {12, "Überhöhung:", "Exaggeration:"},
        {13, "keine", "none"},
        {14, "  Höhenprofile  ", "  Elevation profiles  "},
        {15, "  Interaktionen  ", "  Interactions  "},
        {16, "Interaktionen aktivieren", "Switch on interactions"},
        {17, "Beim Anklicken verbinden mit:", "On a click connect to:"},
        {18, "Suchmaschine", "Search engine"},
        {19, "Online-Lexikon", "Online encyclopedia"},
        {20, "Wetter", "Weather"},
        {21, "Stadtplan", "Town map"},
        {26, "Halo", "Halo"},
        {27, "Kreuz (Mitte)", "Cross (centre)"},
        {28, "Sterne", "Stars"},
        {29, "Bildschirm drucken", "Print screen"},
        {30, "Bildschirm speichern", "Save screen"},
        {31, "Alphabetisch", "Alphabetical"},
        {32, "Seitenzahl", "Page number"},
        {33, "  Suchen  ", "  Search  "},
        {34, "Ort suchen", "Find place"},
        {35, "  Gehe zu Position  ", "  Go to position  "},
        {36, "Dezimal", "Decimal"},
        {37, "Grad", "Degrees"},
        {38, "Gehe zu Position", "Go to position"},
        {39, "Breite, Länge eingeben:", "Enter latitude, longitude:"},
        {40, "Verlagsszenen", "Publisher's scenes"},
        {41, "Eigene Szenen", "Own scenes"},
        {42, "Szene speichern", "Save scene"},
        {43, "Löschen", "Delete"},
        {46, "Thema:", "Theme:"},
        {47, "Kartenname", "Map name"},
        {48, "Szenenname", "Scene name"},
        {49, "Seitenzahl", "Page"},
        // The layer list of the main menu.
        {50, "über 3 Millionen Einwohner", "over 3 million inhabitants"},
        {51, "1 bis 3 Millionen Einwohner", "1 to 3 million inhabitants"},
        {52, "500000 bis 1 Million", "500,000 to 1 million"},
        {53, "100000 bis 500000", "100,000 to 500,000"},
        {54, "20000 bis 100000", "20,000 to 100,000"},
        {55, "unter 20000 Einwohner", "under 20,000 inhabitants"},
        {56, "Staatsgrenzen", "National borders"},
        {57, "Regionsgrenzen", "Regional borders"},
        {58, "nur Hauptstädte", "Capitals only"},
        {59, "nur Regionshauptstädte", "Regional capitals only"},
        {60, "Staatsnamen", "Names of states"},
        {61, "Regionsnamen", "Names of regions"},
        {62, "Gletscher", "Glaciers"},
        {63, "Gradnetz", "Graticule"},
        {64, "Landschaftsnamen", "Names of landscapes"},
        {65, "Berge", "Mountains"},
        {66, "Eisenbahnlinien", "Railways"},
        {67, "Autobahnen", "Motorways"},
        {71, "Meeresboden", "Sea floor"},
        {72, "Meeresnamen", "Names of seas"},
        {73, "Ortsnamen", "Names of places"},
        {74, "Gewässernamen", "Names of waters"},
        {75, "Menü", "Menu"},
        {76, "Zeichnungen", "Drawings"},
        {77, "Texte", "Texts"},
        {78, "Objekte", "Objects"},
        {80, "Farbe:", "Colour:"},
        {81, "Kilometer", "Kilometres"},
        {83, "Messung löschen", "Delete measurement"},
        {84, "Löschen Auswahl:", "Delete:"},
        {85, "Text einsetzen", "Insert text"},
        {86, "  Textgröße  ", "  Text size  "},
        {87, "  Text drehen  ", "  Rotate text  "},
        {88, "Großkreis zeichnen", "Draw great circle"},
        {89, "Letzten Text löschen", "Delete last text"},
        {90, "  Text eingeben:  ", "  Enter text:  "},
        {91, "  Einheiten  ", "  Units  "},
        {92, "Stärke:", "Width:"},
        {93, "Art:", "Kind:"},
        {95, "Transparenz:", "Transparency:"},
        {96, "Letzte Linie löschen", "Delete last line"},
        {97, "Werkzeuge", "Tools"},
        {101, "Die Werkzeug-Einstellungen gelten nicht für", "The tool settings do not apply to"},
        {102, "Smartboard-Stifte", "Smartboard pens"},
        {104, "Name", "Name"},
        {106, "Land", "Country"},
        {107, "Land:", "Country:"},
        {108, "Größe", "Size"},
        {128, "Großstadt über 1 Mio.", "City over 1 million"},
        {129, "Großstadt 500.000 - 1 Mio.", "City 500,000 - 1 million"},
        {130, "Großstadt 250.000 - 500.000", "City 250,000 - 500,000"},
        {131, "Großstadt 100.000 - 250.000", "City 100,000 - 250,000"},
        {132, "Stadt 50.000 - 100.000", "Town 50,000 - 100,000"},
        {133, "Stadt 20.000 - 50.000", "Town 20,000 - 50,000"},
        {134, "Ort bis 20.000", "Place up to 20,000"},
        {135, "Höhe", "Height"},
        // The atlas-map window.
        {137, "Karte aus", "Map off"},
        {138, "Zusatzinfo", "More info"},
        {139, "Legende", "Key"},
        {149, "Benutzername:", "User name:"},
        {150, "Passwort:", "Password:"},
        {161, "Geschwindigkeit:", "Speed:"},
        {162, "Start", "Start"},
        {163, "Stop", "Stop"},
        {164, "Flugliste", "Flight list"},
        {165, "Flug speichern", "Save flight"},
        {166, "Fluglinie löschen", "Delete flight line"},
        {167, "Fluglinie anzeigen", "Show flight line"},
        {168, "Flugname", "Flight name"},
        {169, "Löschen", "Delete"},
        {170, "Flugpfade", "Fly paths"},
        // The day-and-night window; the seasons are those of the northern hemisphere.
        {171, "Winter", "Winter"},
        {172, "Frühling", "Spring"},
        {173, "Sommer", "Summer"},
        {174, "Herbst", "Autumn"},
        {175, "Tag/Nacht", "Day/night"},
        {176, "Ansicht 1", "View 1"},
        {177, "Ansicht 2", "View 2"},
        {178, "Zeitzonen", "Time zones"},
        {179, "Orte anzeigen", "Show places"},
        {180, "Beenden", "End"},
        // One line in the file: the window's label wraps it.
        {181, "Anmerkung: die Angabe der Jahreszeiten bezieht sich auf die Nordhalbkugel der Erde.",
         "Note: the seasons are those of the northern hemisphere of the earth."},
        {182, "Ortszeit", "Local time"},
        {190, "Weiter", "Continue"},
        {200, "Proxy-Einstellungen", "Proxy settings"},
        {201, "Kein Proxy", "No proxy"},
        {202, "Proxy Einstellungen des Systems verwenden", "Use the system's proxy settings"},
        {203, "Manuelle Proxy Einstellungen", "Manual proxy settings"},
        {204, "Testen", "Test"},
        {205, "Adresse des Proxy-Server:", "Proxy server address:"},
        {206, "Port:", "Port:"},
        {220, "Die Verbindung wird geprüft …", "Testing the connection …"},
        {500, "Desktop Oberfläche", "Desktop interface"},
        {501, "Whiteboard Oberfläche", "Whiteboard interface"},
        {502, "  Oberfläche  ", "  Interface  "},
        {503, "  Sprache - Language  ", "  Sprache - Language  "},
        {504, "  Anzeige  ", "  Display  "},
        {1000, "OK", "OK"},
        {1002, "Eine neue Programmversion ist verfügbar. Jetzt herunterladen?",
         "A new program version is available. Download it now?"},
        {1039, "Beispiel: 52.52, 13.40", "Example: 52.52, 13.40"},
        {1040, "Süden und Westen negativ", "South and west negative"},
        {1041, "Beispiel: 52°31'N, 13°24'O", "Example: 52°31'N, 13°24'E"},
        {1042, "S und W für Süden und Westen", "S and W for south and west"},
        // The letter of east longitudes in the position readout.
        {1043, "O", "E"},
        {1100, "Eine Szene dieses Namens gibt es schon. Überschreiben?", "A scene of this name exists. Overwrite it?"},
        {1110, "Ja", "Yes"},
        {1111, "Nein", "No"},
        {1200, "Tag/Nacht", "Day/night"},
        {1601, "Alle Ebenen ausschalten", "Switch off all layers"},
        {1602, "Alle Ebenen einschalten", "Switch on all layers"},
        {1600, "Infolayers", "Information layers"},
        {1800, "Wirtschaftssignaturen", "3D symbols"},
        {1801, "Verkehrszeichen", "Traffic signs"},
        {1500, "Suchergebnis", "Search result"},
        {1501, "  Sortierung  ", "  Order  "},
        {1502, "Nach Ländern", "By country"},
        {1503, "Schliessen", "Close"},
        {1504, "Nach Namen", "By name"},
        {1505, "Nach Größe", "By size"},
        {1550, "Ausgewähltes Objekt", "Selected object"},
        {2401, "Größe:", "Size:"},
        {2500, "Tastatur", "Keyboard"},
        {2501, "Umsch.", "Shift"},
        {2502, "Alles löschen", "Clear all"},
        {2503, "Eingabe", "Enter"},
        {2700, "Symbole", "Symbols"},
        {2701, "  Symbolgröße  ", "  Symbol size  "},
        {2702, "  Symbol drehen  ", "  Rotate symbol  "},
        {2703, "Einsetzen", "Insert"},
        {2600, "Suchen...", "Search..."},
        {2704, "Löschen", "Delete"},
        {2810, "Szene aus", "Scene off"},
        {4501, "Beim Programmstart auf neue Version testen", "Look for a new version at start"},
        {3001, "Die Kartenliste wird geladen …", "Loading the map list …"},
        {5002, "Linie abschließen", "Finish line"},
        {5003, "Objekt verschieben: Maustaste+Shift-Taste", "Move object: mouse button+Shift key"},
    };
    QByteArray bytes;
    // QByteArray::number() has to come first: it makes each + after it join bytes, whereas a char
    // added to a bare const char pointer would only move the pointer.
    for (const auto &t : kTexts)
        bytes += QByteArray::number(t.id) + '\t' + t.german + '\t' + t.english + '\n';
    return bytes;
}

// Fills one resource folder with descriptions, tableaux and fonts. The fonts must be loaded
// before, which write() sees to. The first failure ends the run with false, and files already
// written stay.
bool GlobeInterface::writeScale(const QDir &root, int factor, QString *error) const
{
    // Only 1 and 2 are meant as factors, since whatever is not 1 goes to Resource2x.
    const QString folder = root.filePath(factor == 1 ? QStringLiteral("Resource1x") : QStringLiteral("Resource2x"));
    const QDir dir(folder);
    // mkpath() also makes missing parents, so this one call creates the folder of the scale
    // together with Fonts.
    if (!QDir().mkpath(dir.filePath(QStringLiteral("Fonts")))) {
        *error = QStringLiteral("cannot create %1").arg(dir.filePath(QStringLiteral("Fonts")));
        return false;
    }
    for (const auto &file : descriptions(factor)) {
        if (!saveBytes(dir.filePath(file.first), file.second, error))
            return false;
    }
    const GlobeInterfacePictures pictures(factor);
    const QImage day(mDayTexture);
    // The keys are the names of the TABL records in describeCommon(), so a tableau added there
    // needs its picture here. The whole list is drawn before the first picture is saved.
    const QVector<QPair<QString, QImage>> tableaux = {
        {QStringLiteral("Tab1"), pictures.controls()},
        {QStringLiteral("TabFaecher"), pictures.fan()},
        {QStringLiteral("TabEnd"), pictures.end(QStringLiteral("Velmora Ravave Online beenden?"))},
        {QStringLiteral("TabEndEng"), pictures.end(QStringLiteral("Quit Velmora Ravave Online?"))},
        {QStringLiteral("TabStart"), pictures.start(day, QStringLiteral("Der digitale Globus für die Schule"))},
        {QStringLiteral("TabStartEng"), pictures.start(day, QStringLiteral("The digital globe for schools"))},
        {QStringLiteral("TabStartGrundschule"), pictures.start(day, QStringLiteral("Grundschule"))},
    };
    for (const auto &tableau : tableaux) {
        if (!savePicture(dir.filePath(tableau.first + QStringLiteral(".png")), tableau.second, error))
            return false;
    }
    // The fonts: the 2x twins are exactly twice the size of the 1x pictures.
    for (const auto &[name, size] :
         {std::pair<QString, int>{kFont, kFontSize}, std::pair<QString, int>{kLargeFont, kLargeFontSize}}) {
        // Made for both scales, because at 2x its picture size is the measure for the larger one.
        // Letters drawn at twice the size need not come out exactly twice as wide, so the doubled
        // width and height are passed in.
        const FontTableau single(CartoFonts::regular(size));
        const FontTableau font = factor == 1 ? single
                                             : FontTableau(CartoFonts::regular(size * factor),
                                                           single.picture().width() * factor,
                                                           single.picture().height() * factor);
        if (!font.writeOldForm(dir.filePath(QStringLiteral("Fonts")), name, error))
            return false;
    }
    return true;
}

// The fonts are loaded first, because writeScale() builds the font tableaux from them. Both
// resource folders come next, then the files below daten.
bool GlobeInterface::write(const QDir &root, QString *error) const
{
    if (!CartoFonts::load(CartoFonts::defaultFolder(), error))
        return false;
    if (!writeScale(root, 1, error) || !writeScale(root, 2, error))
        return false;
    // writeScale() makes only its own folders, so this one has to exist before slider75.png is
    // saved. The call also creates daten, where the text table goes.
    if (!root.mkpath(QStringLiteral("daten/buttons"))) {
        *error = QStringLiteral("cannot create %1").arg(root.filePath(QStringLiteral("daten/buttons")));
        return false;
    }
    // The chain stops at the first step that fails, so *error keeps that step's message and the
    // later ones are not tried.
    return savePicture(root.filePath(QStringLiteral("daten/buttons/slider75.png")), sliderHandle(), error)
        && saveBytes(root.filePath(QStringLiteral("daten/strings.tabsv")), interfaceTexts(), error)
        && GlobeMenuIcons::write(root, error);
}
