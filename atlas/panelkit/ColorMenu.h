#pragma once

#include <QColor>
#include <QIcon>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class Button;
class QAction;
class QMenu;

// A drop-down menu of colour swatches on one of the program's tool buttons. The button
// shows the current colour with a small arrow; clicking it applies that colour again,
// and its menu offers every colour of `colors`.
class ColorMenu : public QObject
{
    Q_OBJECT

public:
    explicit ColorMenu(QObject *parent = nullptr);
    ~ColorMenu() override;

    // Attaches the menu to the button; `color` picks the menu's default entry. The swatch
    // on the button starts black until a colour is chosen or set.
    void createColorMenu(Button *button, QColor color);
    // A menu of one entry per colour, each entry's triggered() connected to `slot` of
    // this object; the entry of `color` is the default one. The caller owns the menu.
    QMenu *createColorMenu_(const char *slot, QColor color);

    // The button's swatch with its arrow, on the highlight colour when `highlight`.
    static QPixmap createColorPixmap(QColor color, bool highlight);
    // A menu entry's icon: a square of the colour.
    static QIcon createColorIcon(QColor color);

    // Shows a colour of the table on the button and applies it, as if the user had
    // chosen it; a colour the table does not hold changes nothing.
    void setColor(QColor color);
    // The colour of the current entry; invalid while there is none.
    QColor color() const;

    void initUi();
    void retranslateUi();

    // The colours offered, by name; the owner fills it before createColorMenu.
    QMap<QString, QColor> colors;

public slots:
    void slotTextColorChanged();
    void slotTextButtonTriggered();

signals:
    void signalChangePaintColor(QColor color);

private:
    void showOnButton(QColor color);

    Button *button = nullptr;
    QAction *currentAction = nullptr;
    // The button does not own its menu; this object does.
    QPointer<QMenu> m_menu;
};
