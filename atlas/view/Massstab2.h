#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QRectF>
#include <QString>

class ClickItem2;
class MassstabItem;
class MoveZoomScene;
class SimpleTextItem;

// The scale bar of one map view, fixed in the view's lower-left corner: a bar labelled
// "0", half and full length and "km". At each zoom step it takes the longest of ten
// lengths (the map's reference length times a power of two) that stays below a limit
// set by the view width; labels that would overlap hide themselves. An information button
// left of the bar shows the map's projection text.
//
// Bar, labels and button live in the view's scene (which owns them) in screen
// coordinates: they do not move with the map.
class Massstab2 : public QObject
{
    Q_OBJECT

public:
    // Label keys: the "0", half the length, the full length, the unit.
    enum Label { LabelZero = 0, LabelHalf = 1, LabelFull = 2, LabelUnit = 3 };
    // The bar lies above the measuring windows and the map title's neighbours.
    static constexpr qreal kBarZ = 880;
    static constexpr int kLabelPointSize = 13;

    Massstab2(MoveZoomScene *scene, QObject *parent);

    // A new reference scale: `kilometres` span `pixels` map pixels at zoom 1. Makes bar,
    // labels and button on the first call.
    void setData(float pixels, float kilometres);
    // Enables the information button exactly for a non-empty text.
    void setProjektionText(const QString &text);
    // Shows or hides bar and labels and lays them out for the current zoom and size.
    void show(bool on);

    bool isShown() const { return m_shown; }
    float pixels() const { return m_referencePixels; }
    float kilometres() const { return m_referenceKm; }
    QString projektionText() const { return m_projectionText; }
    const QList<float> &candidates() const { return m_candidates; }

    MassstabItem *bar() const { return m_bar; }
    // Text item (first) and its shadow (second) of a label; nulls before the first setData.
    QPair<SimpleTextItem *, SimpleTextItem *> label(int key) const;
    ClickItem2 *infoItem();
    MoveZoomScene *mainScene() const { return m_scene; }

    // A length as a label: two decimals with "." whatever the language, then one ".00" or
    // one trailing "0" dropped.
    static QString getCleanText(const QString &text);
    static QString getCleanText(double value);

public slots:
    void slotZoomLevel(float zoom);
    void slotSceneRectChanged(const QRectF &rect);
    // Id 0, the information button: shows the projection text.
    void slotClickedItem(int id);

private:
    QPair<SimpleTextItem *, SimpleTextItem *> getTextItem(int key);
    // Places labels 2, 3 and 1 (and 0 with `withZero`) for a scene `height` high.
    void placeLabels(qreal height, bool withZero);
    void resolveOverlaps();

    MoveZoomScene *m_scene;
    MassstabItem *m_bar = nullptr;
    QMap<int, QPair<SimpleTextItem *, SimpleTextItem *>> m_labels;
    float m_referencePixels = 0;
    float m_referenceKm = 0;
    QList<float> m_candidates;
    bool m_shown = false;
    ClickItem2 *m_infoButton = nullptr;
    QString m_projectionText;
};
