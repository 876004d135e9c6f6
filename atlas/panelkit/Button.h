#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QToolButton>

// The program's own tool button. It paints either a picture (with a second one while it is
// checked or held down) or a text in Verdana on a coloured background, with an optional
// separator line, a left or right arrow picture and a focus frame. Forms and panels set its
// look after construction by writing the public members directly.
class Button : public QToolButton
{
public:
    explicit Button(QWidget *parent = nullptr);

    // The main picture; once set, the button is a picture button and shows no text.
    QPixmap pixmap;
    // Shown instead of `pixmap` while the button is checked or held down.
    QPixmap checkedPixmap;
    // The arrow picture, loaded at the first paint and kept.
    QPixmap arrowPixmap;
    QFont font;
    bool showLine = false;
    // Qt::AlignBottom puts the line along the bottom edge; anything else along the right.
    int lineAlignment = Qt::AlignBottom;
    int textAlignment = Qt::AlignCenter;
    QColor backgroundColor = Qt::transparent;
    QColor textColor = Qt::white;
    QColor lineColor = Qt::white;
    QColor checkedPictureBackground = Qt::transparent;
    // Its alpha is the opacity of a disabled picture button.
    QColor disabledColor = QColor::fromRgbF(0, 0, 0, 0.3);
    // A state colour that is exactly transparent is unset: the normal colour is used.
    QColor pressedBackground = Qt::transparent;
    QColor pressedTextColor = Qt::transparent;
    QColor checkedBackground = Qt::transparent;
    QColor checkedTextColor = Qt::transparent;
    bool focusFrame = false;

    // A picture button is as large as its picture; a text button as wide as its text
    // plus 20 units.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintArrow(QPainter &painter);
};
