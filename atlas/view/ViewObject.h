#pragma once

#include <QObject>
#include <QStringList>

class PaintItemManager;
class QGraphicsScene;

// What a map view object is to its neighbours: the map scene it shows, its drawing
// manager and the layer selection it shows. The view object of the main window is a
// VLViewObject; this base holds the layer display.
class ViewObject : public QObject
{
    Q_OBJECT

public:
    explicit ViewObject(QObject *parent = nullptr);
    ~ViewObject() override;

    // The map scene; its scene class is a ViewScene2.
    virtual QGraphicsScene *scene() const = 0;

    // Shows a layer selection: a selection equal to the shown one changes nothing; a
    // first entry "Graue Karte" switches the scene's coloured overlay and nothing else;
    // any other selection becomes the shown one, and the legend follows it.
    virtual void viewEbene(const QStringList &selection);
    // The selection last shown; empty until one was shown.
    QStringList shownEbenen() const { return m_shownEbenen; }

    PaintItemManager *paintManager() const { return m_paintManager; }

signals:
    void signalShowLegendeItem(const QStringList &shownLayers);

public slots:
    void slotViewEbene(const QStringList &selection) { viewEbene(selection); }

private:
    PaintItemManager *m_paintManager;
    QStringList m_shownEbenen;
};
