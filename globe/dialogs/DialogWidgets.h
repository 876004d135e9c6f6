#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QWidget>

// Small helpers the dialogs build their forms and wiring with.
namespace DialogWidgets {

// The forms' small dialog font: a Windows face at 8 points. Where it is missing the free
// metric twin of Arial stands in, not the desktop's default face, which is wider than the
// forms' fixed places were made for and cuts their captions.
inline QFont FormFont()
{
    QFont font(QStringLiteral("MS Shell Dlg 2"), 8);
    font.setFamilies({QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Liberation Sans")});
    return font;
}

// A child widget with its object name at a fixed place and size.
template <class T>
T *Place(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Connected by name to the main widget, and only when it has the slot (so a dialog shown
// by another owner, or in a test, wires what is there without warnings).
inline void ConnectToParent(QObject *sender, const char *signal, QObject *parent, const char *slot,
                            const char *slotName, Qt::ConnectionType type = Qt::AutoConnection)
{
    if (parent && parent->metaObject()->indexOfSlot(slotName) >= 0)
        QObject::connect(sender, signal, parent, slot, type);
}

// Gives a button, label or group box the caption `text`; other controls keep theirs.
inline void SetCaption(QObject *control, const QString &text)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(text);
}

} // namespace DialogWidgets
