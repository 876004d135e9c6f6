#pragma once

#include "GraphicsItemTypes.h"

#include <QFont>
#include <QGraphicsObject>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class ClickItem3;
class SliderItem;

// The time slider's panel over the map: background, track with tick marks, date labels,
// the two arrow buttons, the knob and three layout buttons (blend 16, split horizontal 15,
// split vertical 14). Its controller (a Timeslider) receives the buttons' codes. Lengths
// are multiples of the application scale s; the panel is 330s × 104s.
class TimesliderItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::TimesliderItem };

    TimesliderItem(QObject *controller, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Stores the labels and measures each with the label font.
    void setLabel(const QStringList &labels);
    // The whole-pixel track values of the inner dates and of the last date; empty without
    // inner dates or when the first date equals the last.
    QList<int> setDateList(int first, const QList<int> &dates, int last);
    void setTitel(const QString &title) { m_title = title; }
    // Arrows and knob usable, and the track's look.
    void setActive(const bool &on);
    bool isActive() const { return m_active; }
    // Enables or disables layout button 15 or 14; other codes do nothing.
    void setEnable(int code, bool on);
    // Back to the blend layout with usable arrows and knob; forgets the tick marks.
    void reset();
    // The framed look of the map view, or the plain look of the 3D view.
    void setFramedLook(bool on) { m_framedLook = on; }
    bool isFramedLook() const { return m_framedLook; }

    int layout() const { return m_layout; }
    QString title() const { return m_title; }
    const QStringList &labels() const { return m_labels; }
    const QList<QRectF> &labelRects() const { return m_labelRects; }
    const QList<float> &tickPositions() const { return m_tickPositions; }
    QFont labelFont() const { return m_labelFont; }
    // The font the labels are painted in: the label font, or a smaller size of it when
    // the labels would run into each other at their places on the track (long texts such
    // as "23. September" beside "21. Dezember"); never below 7 points. Labels that still
    // touch slide away from their ticks (labelSpans).
    QFont shownLabelFont(bool middleLabels) const;
    // Left and right edge of each label painted in `font`, in panel coordinates, from left
    // to right; a label in between without its tick is left out.
    QList<QPair<double, double>> labelSpans(const QFont &font, bool middleLabels) const;
    double labelGap() const { return 4 * m_s; }
    QFont titleFont() const { return m_titleFont; }

    SliderItem *knob() const { return m_knob; }
    ClickItem3 *prevButton() const { return m_prevButton; }
    ClickItem3 *nextButton() const { return m_nextButton; }
    ClickItem3 *blendButton() const { return m_blendButton; }
    ClickItem3 *splitHorizontalButton() const { return m_splitHorizontalButton; }
    ClickItem3 *splitVerticalButton() const { return m_splitVerticalButton; }

signals:
    void signalResetPosition();

public slots:
    // 14 and 15 enter that split layout (arrows and knob disabled), 16 the blend layout.
    void slotClickedItem(int code);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    ClickItem3 *arrowButton(int id, const QString &name);
    ClickItem3 *layoutButton(int id, const QString &name, qreal y);
    void setLayout(int layout);
    void paintFramed(QPainter *painter) const;
    void paintPlain(QPainter *painter) const;
    void paintTrack(QPainter *painter) const;
    void paintLabels(QPainter *painter, bool middleLabels) const;
    // The labels' spans with each label in between centred on its tick.
    QList<QPair<double, double>> centredSpans(const QFont &font, bool middleLabels) const;

    // The labels' font and places as last painted, and what they were worked out from: the
    // slider is painted on every move of its knob, the labels change only with the map.
    struct LabelLayout {
        QStringList labels;
        QList<float> ticks;
        double s = 0;
        QFont baseFont;
        bool middleLabels = false;
        bool valid = false;
        QFont font;
        QList<QPair<double, double>> spans;
    };
    const LabelLayout &labelLayout(bool middleLabels) const;

    mutable LabelLayout m_labelLayout;
    double m_s;
    QStringList m_labels;
    QList<QRectF> m_labelRects;
    QList<float> m_tickPositions;
    QFont m_labelFont;
    QFont m_titleFont;
    ClickItem3 *m_prevButton;
    ClickItem3 *m_nextButton;
    SliderItem *m_knob;
    ClickItem3 *m_blendButton;
    ClickItem3 *m_splitHorizontalButton;
    ClickItem3 *m_splitVerticalButton;
    int m_layout = 16;
    bool m_active = true;
    bool m_framedLook = true;
    QString m_title;
};
