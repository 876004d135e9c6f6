#pragma once

#include <QLatin1String>
#include <Qt>

class QBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// The 19-pixel title strip of the globe dialogs built in code: the title label
// "WindowTitle", the checkable "hideButton" and the "closeButton".
struct DialogTitleStrip {
    QWidget *headline = nullptr;
    QLabel *WindowTitle = nullptr;
    QPushButton *hideButton = nullptr;
    QPushButton *closeButton = nullptr;

    // Builds the strip as the first row of `layout` in `dialog`, or across the top of a
    // dialog whose children sit at fixed places when `layout` is null.
    void Build(QWidget *dialog, QBoxLayout *layout);
};

// The widget with its object name, the name the program and the style sheets look for.
template <class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Connects a signal to the main widget's slot of that name, and only when the main widget
// has it (a dialog shown on its own, as in tests, has no such parent).
// Qt::UniqueConnection lets a binding made again on every visit of a page stay single.
void ConnectToMainWidget(QObject *sender, const char *signal, QObject *mainWidget, const char *slot,
                         Qt::ConnectionType type = Qt::AutoConnection);
