#pragma once

#include "TimesliderItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>

class QDomElement;
class QGraphicsScene;
class QTimer;
class ViewScene2;

// The controller of the time slider over a map with dated files. It turns knob positions
// on the track into (segment index, percentage) pairs, which the map scene hands to its
// view manager to cross-fade the two files of that segment; it runs the animated moves of
// the arrows and of a released knob, handles the layout codes (14 and 15 split, 16 blend)
// and keeps its state in the view's entry of a scene file.
//
// Track values run from 0 at the track's left end to 270s at its right end, s being the
// application scale.
class Timeslider : public QObject
{
    Q_OBJECT
public:
    // The ticks of a move, one every 25 ms.
    static constexpr int kTickInterval = 25;

    Timeslider(ViewScene2 *scene, QObject *parent = nullptr);
    // The 3D view's form: no map scene; the panel goes into `extraScene`, plainly drawn.
    Timeslider(ViewScene2 *scene, QGraphicsScene *extraScene, QObject *parent = nullptr);
    ~Timeslider() override;

    // Creates the panel and adds it to its scene.
    void initialize();
    TimesliderItem *item() const { return m_item; }

    void setLabelText(const QStringList &labels);
    void setDateList(int first, const QList<int> &dates, int last);
    // Kept until the map scene shows the dated files (slotVariantenView).
    void setToDate(int date, float step);
    void setStep(float value);
    float step() const;
    // A percentage of the whole track.
    void setValue(float percentage);
    void setValueAbsolut(float value);
    // The (index, percentage) pair of a track value, as slotSliderMoved reports it.
    QPair<int, int> getIndexChecks(float value) const;
    void setEnable(int code, bool on);

    void reset();
    void show(bool on);
    void setVisible(bool on);
    bool isVisible() const;
    int viewState() const;
    void setTitel(const QString &title);
    void setPrevMove(bool on);
    void setNextMove(bool on);

    void toXml(QDomElement element) const;
    void fromXml(const QDomElement &element);
    void getTSInfo();
    void setTSInfo();

    const QList<int> &dates() const { return m_dates; }
    const QList<int> &positions() const { return m_positions; }
    float progress() const { return m_progress; }
    float progressStep() const { return m_progressStep; }
    bool isPrevMove() const { return m_prevMove; }
    bool isNextMove() const { return m_nextMove; }
    int pendingDate() const { return m_pendingDate; }
    float pendingStep() const { return m_pendingStep; }
    float savedStep() const { return m_savedStep; }
    int savedLayout() const { return m_savedLayout; }
    int lastClick() const { return m_lastClick; }
    // The one timer of the moves: single shots of 25 ms.
    QTimer *moveTimer() const { return m_moveTimer; }
    // The panel's place in a map scene of that rectangle.
    QPointF defaultPosition(const QRectF &sceneRect) const;

signals:
    void signalIndexValueChanged(int index, int percentage);
    void signalClickedItem(int code);

public slots:
    void slotSceneRectChanged(const QRectF &rect);
    void slotSliderMoved(float value);
    void slotSliderReleased(float value);
    // 0 back and 1 forward to the neighbouring date, 2 to the start, 3 to the end; 14, 15
    // and 16 the layouts.
    void slotClickedItem(int code);
    void slotNextCheck();
    void slotPrevCheck();
    void slotVariantenView();
    void slotSceneUpdate();
    void slotResetPosition();

private:
    void setToDatePrivate(int date, float step);
    void tick(bool forward);
    float track() const;

    double m_s;
    QPointer<ViewScene2> m_scene;
    QPointer<TimesliderItem> m_item;
    QPointer<QGraphicsScene> m_extraScene;
    QTimer *m_moveTimer;
    bool m_forwardTick = true;
    QList<int> m_dates;
    QList<int> m_positions;
    float m_progress = 0;
    float m_progressStep = 0.025f;
    float m_startValue = 0;
    float m_distance = 0;
    bool m_prevMove = false;
    bool m_nextMove = false;
    int m_pendingDate = -1;
    float m_pendingStep = -1.0f;
    float m_savedStep = -1.0f;
    int m_savedLayout = -1;
    int m_lastClick = -1;
};
