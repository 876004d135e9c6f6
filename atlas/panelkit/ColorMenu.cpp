/*
 * Builds a menu from the colour table, attaches it to a button and reports choices through
 * signalChangePaintColor. The owner fills `colors` first, then calls createColorMenu; until then
 * setColor does nothing. A picked entry arrives in slotTextColorChanged and a colour set by code
 * in setColor; both update the current entry, the menu's default entry and the button's swatch
 * before the signal goes out.
 */
#include "ColorMenu.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "QssSkin.h"
#include "SCol.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>

ColorMenu::ColorMenu(QObject *parent)
    : QObject(parent)
{
}

ColorMenu::~ColorMenu()
{
    // The menu is created without a parent, so it has to be deleted here; the QPointer makes this
    // harmless if it is already gone.
    delete m_menu;
}

void ColorMenu::createColorMenu(Button *button, QColor color)
{
    if (!button)
        return;
    this->button = button;
    // The button shows only its swatch, with no arrow part to aim at: a click anywhere
    // opens the menu (a split button would open it only on a held press).
    button->setPopupMode(QToolButton::InstantPopup);
    delete m_menu;
    m_menu = createColorMenu_(SLOT(slotTextColorChanged()), color);
    button->setMenu(m_menu);
    button->setFocusPolicy(Qt::NoFocus);
    // Null when the table does not hold `color`; color() then returns an invalid colour until an
    // entry is chosen.
    currentAction = m_menu->defaultAction();
    showOnButton(Qt::black);
    connect(button, &QAbstractButton::clicked, this, &ColorMenu::slotTextButtonTriggered);
    initUi();
}

QMenu *ColorMenu::createColorMenu_(const char *slot, QColor color)
{
    auto *menu = new QMenu;
    menu->setFocusPolicy(Qt::NoFocus);
    // QMap iterates in key order, so the entry at position i belongs to colors.values().at(i).
    // setColor relies on this.
    for (auto it = colors.cbegin(); it != colors.cend(); ++it) {
        auto *action = new QAction(it.key(), this);
        action->setData(it.value());
        action->setIcon(createColorIcon(it.value()));
        // The string-based connect is needed because the slot arrives as a SLOT() string.
        connect(action, SIGNAL(triggered()), this, slot);
        menu->addAction(action);
        if (it.value() == color)
            menu->setDefaultAction(action);
    }
    return menu;
}

QPixmap ColorMenu::createColorPixmap(QColor color, bool highlight)
{
    const double s = ApplicationServices::currentScale();
    QPixmap pixmap(int(45 * s), int(24 * s));
    // A new QPixmap has undefined content, so it is filled even when no highlight is wanted.
    pixmap.fill(highlight ? SCol::c(70) : QColor(Qt::transparent));

    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, s));
    painter.setBrush(QBrush(color, Qt::SolidPattern));
    painter.drawRect(int(2 * s), int(4 * s), int(15 * s), int(15 * s));

    // The arrow keeps the place it got at the first call; only its x base ever scaled.
    static const QPolygonF arrow({QPointF(27 * s, 10), QPointF(27 * s + 10, 10), QPointF(27 * s + 5, 15)});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    return pixmap;
}

QIcon ColorMenu::createColorIcon(QColor color)
{
    const int side = int(50 * ApplicationServices::currentScale());
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return QIcon(pixmap);
}

void ColorMenu::setColor(QColor color)
{
    if (!button || !m_menu)
        return;
    const QList<QColor> values = colors.values();
    // Finds the entry by position: with the names Blue, Green and Red, the colour of Green gives 1
    // and so the second menu entry. The table must therefore stay unchanged once the menu is
    // built.
    const int position = values.indexOf(color);
    const QList<QAction *> entries = m_menu->actions();
    if (position < 0 || position >= entries.size())
        return;
    QAction *entry = entries.at(position);
    showOnButton(entry->data().value<QColor>());
    m_menu->setDefaultAction(entry);
    // The entry on show is the one a click on the button applies.
    currentAction = entry;
    // Making an entry the default does not trigger it, so the signal is emitted here.
    emit signalChangePaintColor(color);
}

QColor ColorMenu::color() const
{
    return currentAction ? currentAction->data().value<QColor>() : QColor();
}

void ColorMenu::initUi()
{
    if (m_menu)
        m_menu->setStyleSheet(QssSkin::bkg(150));
}

void ColorMenu::retranslateUi()
{
}

void ColorMenu::slotTextColorChanged()
{
    // sender() is null when this is called directly rather than by a signal; nothing changes then.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    currentAction = action;
    showOnButton(action->data().value<QColor>());
    if (m_menu)
        m_menu->setDefaultAction(action);
    slotTextButtonTriggered();
}

void ColorMenu::slotTextButtonTriggered()
{
    // Without a current entry an invalid colour is sent, which receivers must be ready for.
    emit signalChangePaintColor(currentAction ? currentAction->data().value<QColor>() : QColor());
}

void ColorMenu::showOnButton(QColor color)
{
    if (!button)
        return;
    // Both pictures are replaced together, since Button switches to the second while it is held
    // down or checked.
    button->pixmap = createColorPixmap(color, false);
    button->checkedPixmap = createColorPixmap(color, true);
    // Writing the button's public members does not repaint it by itself.
    button->update();
}
