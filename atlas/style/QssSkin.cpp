/*
 * Builds Qt style sheet text from colour ids, fixed lengths and the display scale. Small helpers
 * make single declarations or whole rules; skinString joins many of them into the sheet of the
 * application, while others, such as combobox, searchLine and pushbutton, return a sheet of their
 * own that skinString does not include. No state is kept here: the scale and the colours are read
 * while the text is built, so a change of either shows only in text built afterwards.
 */
#include "QssSkin.h"

#include "ApplicationServices.h"
#include "SCol.h"

#include <QStringList>

#include <initializer_list>

namespace {

// In points, and not multiplied by the scale in pointSize, unlike the pixel lengths from px.
const int standardPointSize = 12;

double scale()
{
    return ApplicationServices::currentScale();
}

// k times the scale in pixels, negative lengths included (the zoom slider's margins).
QString px(double k)
{
    // The product is not rounded: at a scale of 1.25, 3 gives "3.75px" and -23 gives "-28.75px".
    return QStringLiteral("%1px").arg(k * scale());
}

QString pointSize()
{
    return QStringLiteral("%1pt").arg(standardPointSize);
}

// "12pt \"Verdana\"" or, as some fragments have it, without the blank.
QString fontText(bool blank)
{
    return pointSize() + (blank ? QStringLiteral(" \"Verdana\"") : QStringLiteral("\"Verdana\""));
}

QString image(const QString &folder, const QString &name)
{
    // The empty extension makes qssFilepath add ".png", so "sizegrip" becomes
    // ":/icons/sizegrip.png".
    return QssSkin::qssFilepath(folder, name, QString());
}

// A rule of the application sheet: declarations separated by "; ", closed by "; }".
QString rule(const QString &selector, const QStringList &declarations)
{
    // The declarations must come without a closing semicolon, since the join and the end supply
    // it: "a: 1" and "b: 2" under "#x" give "#x { a: 1; b: 2; }".
    return selector + QStringLiteral(" { ") + declarations.join(QStringLiteral("; ")) + QStringLiteral("; }");
}

// The two map lists of the map browser share their rules.
QString mapList(const QString &name)
{
    const QString selector = QLatin1Char('#') + name;
    // QssSkin::color returns a whole "color: ..." declaration, so the prefix "selection-" turns it
    // into the property selection-color. The same trick with "border-" gives border-color in other
    // rules.
    return rule(selector, {QStringLiteral("color: rgb(51, 51, 51)"), QStringLiteral("selection-") + QssSkin::color(100),
                           QStringLiteral("font: ") + pointSize() + QStringLiteral(" \"Verdana\"")})
        + rule(selector + QStringLiteral("::item"),
               {QStringLiteral("border-bottom: ") + px(1) + QStringLiteral(" solid white"),
                QStringLiteral("padding: ") + px(5)})
        + rule(selector + QStringLiteral("::item:selected"), {QssSkin::bkg(141)});
}

QString zoomSlider(const QString &folder)
{
    const QString form = QStringLiteral("#zoomwidget");
    // The handle is 23 units wide on a groove of only 3, and its negative side margins let it
    // reach out beyond the groove. The disabled rules change the groove's colour and the handle's
    // picture.
    return rule(form + QStringLiteral(" QSlider::groove:vertical"),
                {QStringLiteral("width: ") + px(3), QStringLiteral("position: absolute"),
                 QStringLiteral("background-color: black"), QStringLiteral("border: none")})
        + rule(form + QStringLiteral(" QSlider::groove:vertical:disabled"),
               {QStringLiteral("background-color: rgba(0, 0, 0, 84)")})
        + rule(form + QStringLiteral(" QSlider::handle:vertical"),
               {QStringLiteral("height: ") + px(23), QStringLiteral("width: ") + px(23),
                QStringLiteral("margin-left: ") + px(-23), QStringLiteral("margin-right: ") + px(-23),
                QStringLiteral("image: url(") + image(folder, QStringLiteral("sliderhandle")) + QLatin1Char(')')})
        + rule(form + QStringLiteral(" QSlider::handle:vertical:disabled"),
               {QStringLiteral("height: ") + px(23), QStringLiteral("width: ") + px(23),
                QStringLiteral("image: url(") + image(folder, QStringLiteral("sliderhandle_disabled"))
                    + QLatin1Char(')')});
}

QString headerViews()
{
    // The header view has the same background as its sections, so the stretch after the last
    // section does not stand out.
    return rule(QStringLiteral("QHeaderView"), {QssSkin::bkg(270), QStringLiteral("border: none")})
        + rule(QStringLiteral("QHeaderView::section"),
               {QStringLiteral("padding-left: ") + px(3), QStringLiteral("padding-top: ") + px(3),
                QStringLiteral("padding-bottom: ") + px(3), QssSkin::bkg(270), QssSkin::color(120),
                QStringLiteral("border: none"), QStringLiteral("font: bold ") + fontText(true)});
}

QString treeWidgets(const QString &folder)
{
    const QString transparent = QStringLiteral("background: transparent");
    const QString none = QStringLiteral("border: none");
    // The state goes into the selector as it stands and may be a compound one: "checked:disabled"
    // gives "QTreeWidget::indicator::checked:disabled".
    auto indicator = [&](const QString &state, const QString &name) {
        return rule(QStringLiteral("QTreeWidget::indicator::") + state,
                    {QStringLiteral("image: url(") + image(folder, name) + QLatin1Char(')')});
    };
    // An object name outweighs a class name in the cascade, wherever the rules stand. A
    // QTreeWidget named "tree" therefore keeps its item padding of 8 above and below although the
    // general QTreeWidget::item rule with padding 2 comes later; that rule still supplies the 2 at
    // the left and right. The branch pictures swap their sides, 8 by 12 when closed and 12 by 8
    // when open.
    return rule(QStringLiteral("QTreeWidget"), {QStringLiteral("background-color: transparent"),
                                                QStringLiteral("color: black"),
                                                QStringLiteral("font: ") + fontText(true)})
        + rule(QStringLiteral("#treeWidget::item"),
               {transparent, QStringLiteral("border-bottom-width: ") + px(1),
                QStringLiteral("border-bottom-style: solid"), QStringLiteral("border-bottom-color: white"),
                QStringLiteral("padding: ") + px(2)})
        + rule(QStringLiteral("#tree::branch:has-children:!has-siblings:closed, "
                              "#tree::branch:closed:has-children:has-siblings"),
               {QStringLiteral("border-image: none"), QStringLiteral("width: ") + px(8),
                QStringLiteral("height: ") + px(12),
                QStringLiteral("image: url(") + image(folder, QStringLiteral("menu_indicator")) + QLatin1Char(')')})
        + rule(QStringLiteral("#tree::branch:open:has-children:!has-siblings, "
                              "#tree::branch:open:has-children:has-siblings"),
               {QStringLiteral("border-image: none"), QStringLiteral("width: ") + px(12),
                QStringLiteral("height: ") + px(8),
                QStringLiteral("image: url(") + image(folder, QStringLiteral("menu_indicator2")) + QLatin1Char(')')})
        + rule(QStringLiteral("#tree::item"), {transparent, none, QStringLiteral("padding-top: ") + px(8),
                                               QStringLiteral("padding-bottom: ") + px(8)})
        + rule(QStringLiteral("QTreeWidget::item"), {transparent, none, QStringLiteral("padding: ") + px(2)})
        // A colour with alpha is "rgba" in Qt's style sheets; "rgb" with four values is
        // refused with a warning and the colour never applies.
        + rule(QStringLiteral("QTreeWidget::item::disabled"), {QStringLiteral("color: rgba(0, 0, 0, 128)")})
        + rule(QStringLiteral("QTreeWidget::item:hover"), {transparent})
        + rule(QStringLiteral("QTreeWidget::item:selected"), {transparent})
        + rule(QStringLiteral("QTreeView::item:selected:active"), {transparent})
        + rule(QStringLiteral("QTreeView::item:selected:!active"), {transparent})
        + rule(QStringLiteral("QTreeWidget::indicator"),
               {QStringLiteral("width: ") + px(19), QStringLiteral("height: ") + px(19)})
        + indicator(QStringLiteral("unchecked"), QStringLiteral("checkbox_unchecked"))
        + indicator(QStringLiteral("checked"), QStringLiteral("checkbox_checked"))
        + indicator(QStringLiteral("checked:disabled"), QStringLiteral("checkbox_checked_disabled"))
        + indicator(QStringLiteral("unchecked:disabled"), QStringLiteral("checkbox_unchecked_disabled"));
}

// One background declaration for each named area of the panel forms, group by group.
QString panelAreas()
{
    // A pair of object names. The selector made from it, "#form #area", matches the area at any
    // depth inside the form, so the same area name can have different colours in different forms.
    struct Area
    {
        const char *form;
        const char *area;
    };
    QString text;
    // Writes one rule per pair, all with the same declaration. The names must match the object
    // names of the widgets exactly, or the rule simply matches nothing.
    auto add = [&text](const QString &declaration, std::initializer_list<Area> areas) {
        for (const Area &a : areas) {
            text += rule(QStringLiteral("#%1 #%2").arg(QLatin1String(a.form), QLatin1String(a.area)),
                         {declaration});
        }
    };
    // The panel forms with frame and body areas, in the order their rules stand.
    const char *const framedForms[] = {"ebenenwidget", "suchergebniswidget", "legendewidget",
                                       "kartenbrowserwidget2", "homewidget", "palettewidget",
                                       "textwerkzeugwidget", "produktauswahlwidget", "ResultLegende"};
    // Gradient points are fractions of the painted box, not pixels: (0, 0) to (1, 0) runs from the
    // left edge to the right edge at any width.
    const QPoint left(0, 0);
    const QPoint right(1, 0);

    add(QssSkin::bkg(103), {{"centralwidget", "lblLogoBar"},
                            {"centralwidget", "topBar"},
                            {"centralwidget", "topBar2"},
                            {"kartenbrowserwidget2", "widgetA"},
                            {"kartenbrowserwidget2", "widgetB"},
                            {"kartenbrowserwidget2", "widgetC"},
                            {"suchergebniswidget", "wHeader"},
                            {"pageSzenen", "topBar"}});
    add(QssSkin::bkgGradient(290, 291, left, right), {{"centralwidget", "topBarWidget"}});
    add(QssSkin::bkgGradient(140, 141, left, right), {{"kartenbrowserwidget2", "topBarUbersichten"},
                                                      {"homewidget", "widgetE"},
                                                      {"ebenenwidget", "tabwidget"},
                                                      {"suchergebniswidget", "wTopBar"},
                                                      {"legendewidget", "tabwidget"},
                                                      {"pageSzenen", "wTopBar"}});
    add(QssSkin::bkg(170), {{"homewidget", "topBar"}, {"homewidget", "widgetD"}, {"homewidget", "wWelcome"}});
    add(QssSkin::bkg(150), {{"ebenenwidget", "widget_2"},
                            {"suchergebniswidget", "widget_2"},
                            {"legendewidget", "widget_2"},
                            {"palettewidget", "widget_2"},
                            {"textwerkzeugwidget", "widget_2"}});
    // Two separate loops, so the text holds the nine "widget1" rules first and then the nine
    // "widget" rules. A form added to the list gets both.
    for (const char *form : framedForms)
        add(QssSkin::bkg(110), {{form, "widget1"}});
    for (const char *form : framedForms)
        add(QssSkin::bkg(100), {{form, "widget"}});
    return text;
}

// The six rules of a scroll bar. The orientations differ in the selectors, the thickness
// property, the handle's length property and one blank; the step areas keep "height" in both.
QString scrollBar(bool vertical)
{
    const QString o = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    const QString thickness = vertical ? QStringLiteral("width") : QStringLiteral("height");
    // This piece carries the marker %3 and the name of the length property, and it is joined to
    // the rest before arg runs. The number after it must therefore stay %4.
    const QString handle = vertical ? QStringLiteral("  %3; min-height") : QStringLiteral(" %3; min-width");
    const QString zero = QssSkin::sizePx(0);
    const QString border = QssSkin::color(141);
    // Groove, step areas, arrows and page areas share this one colour, so the handle in colour 80
    // is the part that shows.
    const QString groove = QssSkin::bkg(141);
    // The orientation and property names are joined in first and the values filled in afterwards.
    // At scale 1 the vertical bar begins "QScrollBar:vertical { border: 0px solid; border-color: "
    // and ends "width: 10px; margin: 0px; }". In a vertical bar the zero height of add-line and
    // sub-line leaves the step buttons no room.
    return QString(QStringLiteral("QScrollBar:") + o + QStringLiteral(" { border: %1 solid; border-%2; %3; ")
                   + thickness + QStringLiteral(": %4; margin: %5; }"))
               .arg(zero, border, groove, QssSkin::sizePx(10), zero)
        + QString(QStringLiteral("QScrollBar::handle:") + o + QStringLiteral(" { border: %1 solid; border-%2;")
                  + handle + QStringLiteral(": %4; margin: %5; }"))
              .arg(zero, border, QssSkin::bkg(80), QssSkin::sizePx(20), zero)
        + QString(QStringLiteral("QScrollBar::add-line:") + o
                  + QStringLiteral(" { border: %1 solid; border-%2; %3; height: %4; subcontrol-position: bottom; "
                                   "subcontrol-origin: margin; } "))
              .arg(zero, border, groove, zero)
        + QString(QStringLiteral("QScrollBar::sub-line:") + o
                  + QStringLiteral(" { border: %1 solid; border-%2; %3; height: %4; subcontrol-position: top; "
                                   "subcontrol-origin: margin; }"))
              .arg(zero, border, groove, zero)
        + QString(QStringLiteral("QScrollBar::up-arrow:") + o + QStringLiteral(", QScrollBar::down-arrow:") + o
                  + QStringLiteral(" { border: %1 solid; border-%2; width: %3; height: %4; %5; } "))
              .arg(zero, border, QssSkin::sizePx(3), QssSkin::sizePx(3), groove)
        + QString(QStringLiteral("QScrollBar::add-page:") + o + QStringLiteral(", QScrollBar::sub-page:") + o
                  + QStringLiteral(" { %1; }"))
              .arg(groove);
}

// Iconbutton and MenuButton: bold fixed font, no border, paddings, then three states.
QString toolButton(const QString &cls, int right, int left, int checkedBackground, const QString &disabled)
{
    // The caller's `disabled` rule must stay last. It weighs as much as the checked rule, and
    // between equals the later one wins, so a button that is both checked and disabled shows the
    // disabled look. The paddings go in as right before left, in the order of the sheet.
    return QString(cls + QStringLiteral(" { font: bold %1; border: none; padding-top: %2; padding-right: %3; "
                                        "padding-bottom: %4; padding-left: %5; %6; } "))
               .arg(fontText(false), QssSkin::sizePx(2), QssSkin::sizePx(right), QssSkin::sizePx(2),
                    QssSkin::sizePx(left), QssSkin::color(100))
        + QString(cls + QStringLiteral(":unchecked { %1 } ")).arg(QssSkin::bkg(103))
        + QString(cls + QStringLiteral(":checked { %1; %2 } "))
              .arg(QssSkin::bkg(checkedBackground), QssSkin::color(120))
        + disabled;
}

} // namespace

QString QssSkin::skinString(const QString &themePath)
{
    // The parts can be joined without separators because each one ends with a closing brace. Their
    // order matters wherever two rules of equal weight match the same widget, since Qt then takes
    // the later one.
    return rule(QStringLiteral("QLabel"), {color(100), font(true)})
        + rule(QStringLiteral("QSplitter::handle:horizontal"),
               {bkg(141), QStringLiteral("border: ") + px(1) + QStringLiteral(" solid"),
                QStringLiteral("border-") + color(141), QStringLiteral("width: ") + px(13)})
        + rule(QStringLiteral("QSplitter::handle:vertical"),
               {bkg(141), QStringLiteral("border: ") + px(1) + QStringLiteral(" solid"),
                QStringLiteral("border-") + color(141), QStringLiteral("height: ") + px(4)})
        + rule(QStringLiteral("QToolTip"), {QStringLiteral("background-image: url(:/tt_pixel.png)"), color(100),
                                            QStringLiteral("border: none"), QStringLiteral("text-align: center")})
        + lineEdit()
        + radiobutton(themePath)
        + rule(QStringLiteral("QSizeGrip"),
               {QStringLiteral("width: ") + px(14), QStringLiteral("height: ") + px(14),
                QStringLiteral("image: url(") + image(themePath, QStringLiteral("sizegrip")) + QLatin1Char(')')})
        + scrollBarVertical()
        + scrollBarHorizontal()
        + mapList(QStringLiteral("tvAllMaps"))
        + mapList(QStringLiteral("tvCurrentMap"))
        + rule(QStringLiteral("QMenu"), {QStringLiteral("border: none"), QStringLiteral("padding: ") + px(4), bkg(141)})
        + rule(QStringLiteral("QMenu::item:selected"), {color(100), bkg(70)})
        + rule(QStringLiteral("QMenu::indicator:non-exclusive:checked"), {color(100), bkg(70)})
        + zoomSlider(themePath)
        + headerViews()
        + treeWidgets(themePath)
        + checkbox(themePath)
        + button()
        + menuButton()
        + panelAreas();
}

QString QssSkin::skinAppString()
{
    // The platform theme's folder would only be handed on to the image paths, which never
    // use it; the text is that of any folder.
    return skinString(QString());
}

QString QssSkin::rgb(const QColor &colour)
{
    // An opaque colour gives the three-value form, such as "rgb(255, 0, 0)". With any other alpha
    // the fourth value is added on the scale of 0 to 255: half transparent black gives "rgba(0, 0,
    // 0, 128)".
    if (colour.alpha() == 255)
        return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

// An int argument selects this overload, so the number is a colour id for SCol and not a packed
// RGB value.
QString QssSkin::rgb(int id)
{
    return rgb(SCol::c(unsigned(id)));
}

// Returns a full declaration without a semicolon. Callers depend on both: they add the separator,
// and some put a prefix in front to name another colour property.
QString QssSkin::color(int id)
{
    return QStringLiteral("color: ") + rgb(id);
}

QString QssSkin::bkg(int id)
{
    return bkg(SCol::c(unsigned(id)));
}

QString QssSkin::bkg(const QColor &colour)
{
    return QStringLiteral("background-color: ") + rgb(colour);
}

QString QssSkin::sizePx(int n)
{
    // Negative lengths become zero here, while px keeps them. At a scale of 1.5, 3 gives "4.5px"
    // and -3 gives "0px"; the zoom slider's negative margins must therefore go through px.
    if (n < 0)
        return QStringLiteral("0px");
    return px(n);
}

QString QssSkin::font(bool bold)
{
    // The bold form reads "font: bold 12pt "Verdana"", with the weight before the size as the font
    // shorthand requires.
    return QStringLiteral("font: ") + (bold ? QStringLiteral("bold ") : QString()) + fontText(true);
}

QString QssSkin::qssFilepath(const QString &, const QString &name, const QString &extension)
{
    // The path points into the Qt resources, and the folder argument plays no part in it. An
    // extension has to bring its own dot, since it is appended as given.
    QString path = QStringLiteral(":/icons") + QLatin1Char('/') + name
        + (extension.isEmpty() ? QStringLiteral(".png") : extension);
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString QssSkin::lineEdit()
{
    return QStringLiteral("QLineEdit { border: none; padding: ") + px(3) + QStringLiteral("; ") + bkg(100)
        + QStringLiteral("; ") + color(110) + QStringLiteral("; font: ") + fontText(true) + QStringLiteral("; }");
}

QString QssSkin::spinbox()
{
    return QStringLiteral("QSpinBox { ") + bkg(100) + QStringLiteral("; border: none; ") + font(false)
        + QStringLiteral("; }");
}

QString QssSkin::label(int id)
{
    // Only the text colour follows the id; the background stays colour 103.
    return QStringLiteral("QLabel { ") + bkg(103) + QStringLiteral("; ") + color(id) + QStringLiteral("; ")
        + font(false) + QStringLiteral("; border: none; }");
}

QString QssSkin::labelMsg()
{
    return label(120);
}

QString QssSkin::chapter(double factor)
{
    // The factor applies to the 12 points and the display scale does not: 1.5 gives "18pt". Unlike
    // the other texts built here, chapter and subchapter use Arial, and they differ from each
    // other only in the bold weight.
    return QStringLiteral("QLabel { ") + color(110) + QStringLiteral("; font: bold ")
        + QStringLiteral("%1pt").arg(standardPointSize * factor) + QStringLiteral(" \"Arial\"; } ");
}

QString QssSkin::subchapter(double factor)
{
    return QStringLiteral("QLabel { ") + color(110) + QStringLiteral("; font: ")
        + QStringLiteral("%1pt").arg(standardPointSize * factor) + QStringLiteral(" \"Arial\"; } ");
}

QString QssSkin::radiobutton(const QString &themePath)
{
    // Uses px because sizePx takes an int and would cut the height of 17.5 to 17.
    return QStringLiteral("QRadioButton::indicator::unchecked { width: %1; height: %2; image: url(%3); } ")
               .arg(px(19), px(17.5), image(themePath, QStringLiteral("radiobutton_unchecked")))
        + QStringLiteral("QRadioButton::indicator::checked   { width: %1; height: %2; image: url(%3); } ")
              .arg(px(19), px(17.5), image(themePath, QStringLiteral("radiobutton_checked")));
}

QString QssSkin::scrollBarVertical()
{
    return scrollBar(true);
}

QString QssSkin::scrollBarHorizontal()
{
    return scrollBar(false);
}

QString QssSkin::checkbox(const QString &folder)
{
    const QString size = sizePx(19);
    // Fills one rule per state; the same size serves as width and height, which keeps the box
    // square.
    auto indicator = [&](const QString &state, const QString &name) {
        return QString(QStringLiteral("QCheckBox::indicator::") + state
                       + QStringLiteral(" { width: %1; height: %2; image: url(%3); } "))
            .arg(size, size, image(folder, name));
    };
    return QStringLiteral("QCheckBox { background-color: transparent; color: black; %1; } ").arg(font(false))
        + QStringLiteral("QCheckBox:disabled{ color: rgb(151, 151, 151); } ")
        + indicator(QStringLiteral("unchecked"), QStringLiteral("checkbox_unchecked"))
        + indicator(QStringLiteral("checked"), QStringLiteral("checkbox_checked"))
        + indicator(QStringLiteral("checked:disabled"), QStringLiteral("checkbox_checked_disabled"))
        + indicator(QStringLiteral("unchecked:disabled"), QStringLiteral("checkbox_unchecked_disabled"));
}

QString QssSkin::button()
{
    // A disabled Iconbutton keeps the unchecked background.
    return toolButton(QStringLiteral("Iconbutton"), 2, 2, 70,
                      QStringLiteral("Iconbutton:disabled { %1 } ").arg(bkg(103)));
}

// Differs from the Iconbutton in its wider paddings, 15 at the right and 23 at the left, and in
// colour 102 as the checked background.
QString QssSkin::menuButton()
{
    // A disabled MenuButton changes its text colour instead.
    return toolButton(QStringLiteral("MenuButton"), 15, 23, 102,
                      QStringLiteral("MenuButton:disabled { %1} ").arg(color(130)));
}

QString QssSkin::bkgGradient(int c1, int c2, const QPoint &p1, const QPoint &p2)
{
    // The text ends with its own semicolon, unlike color, bkg and font. A caller that adds another
    // one gets an empty declaration after it, so code that joins this text must not count on a
    // bare declaration.
    return QStringLiteral("background-color: qlineargradient(spread:pad, ")
        + QStringLiteral("x1:%1, y1:%2, ").arg(p1.x()).arg(p1.y())
        + QStringLiteral("x2:%1, y2:%2, ").arg(p2.x()).arg(p2.y())
        + QStringLiteral("stop:0 ") + rgb(c1) + QStringLiteral(", stop:1 ") + rgb(c2) + QStringLiteral(");");
}

QString QssSkin::combobox(const QString &folder)
{
    // The state "on" means that the list is open; its paddings of 3 and 4 shift the text a little
    // while it is. The popup list is a view of its own inside the combo box, so it needs its own
    // background, font and selection rules.
    return QStringLiteral("QComboBox { border: %1 solid white; background: white; selection-background-color: %2;  "
                          "height: %3; min-width: %4;%5 }")
               .arg(sizePx(1), rgb(150), sizePx(20), sizePx(120), font(false))
        + QStringLiteral("QComboBox:on { padding-top: %1; padding-left: %2; }").arg(sizePx(3), sizePx(4))
        + QStringLiteral("QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; "
                         "width: %1; border-left-width: %2; border-left-color: white; border-left-style: solid; }")
              .arg(sizePx(15), sizePx(1))
        + QStringLiteral("QComboBox::down-arrow { width: %1; height: %2; image: url(%3); }")
              .arg(sizePx(6), sizePx(4), image(folder, QStringLiteral("arrow_down")))
        + QStringLiteral("QComboBox QAbstractItemView { background: white; selection-color: black; %1 }")
              .arg(font(false))
        + QStringLiteral("QComboBox:!editable:on, QComboBox::drop-down:editable:on { background: white; }")
        + QStringLiteral("QComboBox QAbstractItemView::item { background: white; }")
        + QStringLiteral("QComboBox QAbstractItemView::item:selected { background: %1; color: white; }").arg(rgb(90));
}

QString QssSkin::menu()
{
    // The transparent border has the same width in the normal, selected and pressed rules, so an
    // entry does not move when its state changes. Selection shows in the bold font alone, as the
    // selected rule sets no colour.
    return QStringLiteral("QMenu { border: %1 solid transparent; %2; }").arg(sizePx(1), bkg(80))
        + QStringLiteral("QMenu::item { width: %1; height: %2; text-align: left; %3; %4; font: %5; "
                         "padding-left: %6; border: %7 solid transparent; } ")
              .arg(sizePx(18), sizePx(22), bkg(80), color(100), fontText(true), sizePx(2), sizePx(1))
        + QStringLiteral("QMenu::item:selected { font: bold %1; border: %2 solid transparent; } ")
              .arg(fontText(true), sizePx(1))
        + QStringLiteral("QMenu::item:pressed { border: %1 solid transparent; } ").arg(sizePx(1));
}

// The general form of lineEdit(): text 110 on background 100 gives exactly the same text as the
// version without arguments.
QString QssSkin::lineEdit(int textId, int backgroundId)
{
    return QStringLiteral("QLineEdit { border: none; padding: %1; %2; %3; font: %4; }")
        .arg(sizePx(3), bkg(backgroundId), color(textId), fontText(true));
}

// The text colour comes first, then the two ends of the gradient, which fills the place of the
// plain background.
QString QssSkin::lineEdit(int textId, int c1, int c2, const QPoint &p1, const QPoint &p2)
{
    return QStringLiteral("QLineEdit { border: none; padding: %1; %2; %3; font: %4; }")
        .arg(sizePx(3), bkgGradient(c1, c2, p1, p2), color(textId), fontText(true));
}

QString QssSkin::searchLine()
{
    // The radius is in points but does follow the scale, cut to a whole number: at 1.3 the 10.4
    // becomes "10pt".
    const QString radius = QStringLiteral("%1pt").arg(int(8 * scale()));
    // Starts at the brace so that it can follow either of the two focus selectors below. It sets
    // no background, so a focused field keeps colour 150 from the plain QLineEdit rule. The border
    // stays 2 wide in all states, while the padding changes from 3 all round to 2 above and below
    // and 4 at the sides.
    const QString focused = QStringLiteral(" { %1; selection-color: white; border: %2 %3; border-radius: %4; "
                                           "padding: %5 %6; }")
                                .arg(color(120), sizePx(2), rgb(140), radius, sizePx(2), sizePx(4));
    return QStringLiteral("QLineEdit { %1; %2; selection-color: white; border: %3 %4; border-radius: %5; "
                          "padding: %6; font: bold %7; }")
               .arg(bkg(150), color(120), sizePx(2), rgb(140), radius, sizePx(3), fontText(false))
        + QStringLiteral("QLineEdit:disabled { background-color: transparent; color: %1; selection-color: white; "
                         "border: %2 %3; border-radius: %4; padding: %5 %6; font: bold %7; }")
              .arg(rgb(171), sizePx(2), rgb(142), radius, sizePx(2), sizePx(4), fontText(true))
        + QStringLiteral("QLineEdit:focus") + focused
        + QStringLiteral("QLineEdit:edit-focus") + focused;
}

QString QssSkin::progressBar()
{
    // The plain background is the empty track; the chunk is the filled part, shaded from colour
    // 140 at its left to 141 at its right.
    return QStringLiteral("QProgressBar { %1; border: none; }").arg(bkg(100))
        + QStringLiteral("QProgressBar::chunk { %1; }").arg(bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0)));
}

QString QssSkin::pushbutton()
{
    // The border has the colour of the background, 70, so it adds to the size of the button
    // without showing as a line. The disabled rule changes only the text colour, and the other
    // values carry over from the first rule.
    return QStringLiteral("QPushButton { %1; %2;%3; border: %4 solid %5; padding-top: %6; "
                          "padding-right: %7; padding-bottom: %8; padding-left: %9}")
               .arg(bkg(70), color(100), font(false), sizePx(1), rgb(70), sizePx(2), sizePx(25),
                    sizePx(2), sizePx(25))
        + QStringLiteral("QPushButton:disabled { %1; }").arg(color(102));
}

QString QssSkin::dialogButtonBox()
{
    // Qt reads button-layout as a QDialogButtonBox::ButtonLayout value, where 1 is MacLayout; this
    // fixes the order of the buttons whatever the platform. The border of 5 in the background
    // colour works as a margin round them.
    return QStringLiteral("QDialogButtonBox { button-layout: 1; %1; %2; %3; border: %4 solid %5;}")
        .arg(bkg(80), color(100), font(false), sizePx(5), rgb(80));
}
