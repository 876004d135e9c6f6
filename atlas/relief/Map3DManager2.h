#pragma once

#include <QObject>
#include <QString>

class VLViewObject;

// The manager of the 3D block diagram of a map: whether a diagram is open, the 2D view
// it was opened from and the time-slider place it follows.
class Map3DManager2 : public QObject
{
    Q_OBJECT
public:
    explicit Map3DManager2(QObject *parent = nullptr);

    bool isStarted() const { return m_started; }
    // The 2D view the diagram was opened from; null before. Its owner outlives the diagram.
    VLViewObject *viewObject() const { return m_viewObject; }
    void setViewObject(VLViewObject *view) { m_viewObject = view; }
    // Opens the diagram of the map.
    void showRelief(const QString &mapId);
    QString mapId() const { return m_mapId; }
    // Shows or hides the open diagram's window.
    void showWidget(bool show) { m_widgetShown = show; }
    bool isWidgetShown() const { return m_widgetShown; }
    // The time-slider place of the 2D view.
    void setStep(float step) { m_step = step; }
    float step() const { return m_step; }
    void retranslateUi() {}

public slots:
    // 1 closes the diagram.
    void slotClickedItem(int id);

private:
    VLViewObject *m_viewObject = nullptr;
    QString m_mapId;
    float m_step = 0;
    bool m_started = false;
    bool m_widgetShown = false;
};
