#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

// Builds the atlas program's style-sheet text: the application sheet and one fragment per
// kind of control. Colours come from the colour table by id, pixel sizes are multiplied by
// the display scale, point sizes are fixed at 12. The texts are fixed to the character,
// including the odd blank or missing semicolon, because forms and stored sheets are compared
// against them; nothing is cached, each call reads the current table and scale.
//
// Folder arguments are accepted for the callers' sake but never change the text: every
// style image is a built-in resource under ":/icons".
class QssSkin
{
public:
    // The whole application sheet; the same text for every folder, the empty one included.
    static QString skinString(const QString &themePath);
    // The sheet of the platform theme, set when the application starts.
    static QString skinAppString();

    // Colour text: "rgb(r, g, b)" for an opaque colour, else "rgba(r, g, b, a)". An id
    // missing from the table reads as black.
    static QString rgb(const QColor &colour);
    static QString rgb(int id);
    static QString color(int id);
    static QString bkg(int id);
    static QString bkg(const QColor &colour);

    // n times the scale in pixels; "0px" below 0.
    static QString sizePx(int n);
    // "font: [bold ]12pt \"Verdana\"", without a closing semicolon.
    static QString font(bool bold);
    // ":/icons/" + name + extension (".png" when empty), with forward slashes.
    static QString qssFilepath(const QString &folder, const QString &name, const QString &extension);

    // Ready-made rules.
    static QString lineEdit();
    static QString spinbox();
    static QString label(int id);
    static QString labelMsg();
    // Legend titles in Arial, 12 points times the legend's font factor.
    static QString chapter(double factor);
    static QString subchapter(double factor);
    static QString radiobutton(const QString &themePath);

    // Control styles.
    static QString scrollBarVertical();
    static QString scrollBarHorizontal();
    static QString checkbox(const QString &folder);
    static QString button();
    static QString menuButton();
    // A bare "background-color: qlineargradient(...);" declaration from colour id c1 at p1
    // to c2 at p2, in the widget's own box (0 and 1 are its edges; not scaled).
    static QString bkgGradient(int c1, int c2, const QPoint &p1, const QPoint &p2);
    static QString combobox(const QString &folder);
    static QString menu();
    static QString lineEdit(int textId, int backgroundId);
    static QString lineEdit(int textId, int c1, int c2, const QPoint &p1, const QPoint &p2);
    static QString searchLine();
    static QString progressBar();
    static QString pushbutton();
    static QString dialogButtonBox();
};
