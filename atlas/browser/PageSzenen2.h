#pragma once

#include <QString>
#include <QWidget>

// The scenes page of the map browser: the user's saved scenes, and the way every scene
// file reaches the running product's views.
class PageSzenen2 : public QWidget
{
    Q_OBJECT

public:
    explicit PageSzenen2(QWidget *parent = nullptr);

    // Loads the scene file into the running product's views; `atStart` is set when the
    // main window opens a scene at its start.
    void szeneLaden(const QString &file, bool atStart);

signals:
    // A scene file to be shown in the product's views.
    void signalSzeneLaden(const QString &file, bool atStart);
};
