#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class ViewScene2;

// The outline highlight of a located place over one map scene. This holds what the view
// object hands over (the map's sizes and the outline in reference coordinates); drawing
// and animating the outline comes with the place highlight itself.
class PathText : public QObject
{
    Q_OBJECT

public:
    PathText(ViewScene2 *scene, QObject *parent);

    // The map's pixel size and the size of its reference drawing.
    void setDimensionen(const QSize &map, const QSize &reference);
    // Shows an outline of the given kind (1: points of a polygon) with a text and a box.
    void showLocation(int kind, const QList<QPointF> &points, const QString &text, const QRectF &box);

    ViewScene2 *scene() const { return m_scene; }
    QSize mapSize() const { return m_mapSize; }
    QSize referenceSize() const { return m_referenceSize; }
    int kind() const { return m_kind; }
    QList<QPointF> points() const { return m_points; }
    QString text() const { return m_text; }
    QRectF box() const { return m_box; }

public slots:
    void slotHighlightEnd();

private:
    ViewScene2 *m_scene;
    QSize m_mapSize;
    QSize m_referenceSize;
    int m_kind = 0;
    QList<QPointF> m_points;
    QString m_text;
    QRectF m_box;
};
