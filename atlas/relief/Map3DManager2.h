#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class Map3DScene;
class Map3DToolbar;
class Map3DWidget;
class MapExt;
class Timeslider;
class TopTextItem;
class VLTimelineWidget;
class VLMapManager;
class VLViewObject;
class QWidget;

// The one object through which the atlas program opens, drives and closes the 3D block
// diagram of a map: it owns the relief scene, makes the relief window, its toolbar, the
// time line of map variants and the title strip on demand, turns numbered commands into
// scene modes, and keeps the title and the 2D view's time slider in step with the relief
// time slider. Everything runs on the GUI thread.
class Map3DManager2 : public QObject
{
    Q_OBJECT
public:
    Map3DManager2();
    ~Map3DManager2() override;

    Map3DWidget *widget();
    QWidget *toolbar();
    QWidget *timeline();
    QObject *timeslider();
    TopTextItem *topTitel();
    MapExt *map();
    Map3DScene *scene() const { return mScene; }
    Map3DToolbar *toolbarWindow() const { return mToolbar; }
    VLTimelineWidget *timelineWindow() const { return mTimeline; }
    Timeslider *reliefTimeslider() const { return mTimeslider; }

    bool isStarted() const { return mStarted; }
    void setStarted(bool started) { mStarted = started; }
    int variantIndex() const { return mVariantIndex; }
    // The 2D view the diagram was opened from; null before and after. Its owner outlives
    // the diagram.
    VLViewObject *viewObject() const { return mViewObject; }
    void setViewObject(VLViewObject *view) { mViewObject = view; }
    // The main window the diagram's window opens in, and the catalogue that names the
    // variants; both handed in by the owner before the diagram first opens.
    void setMainWindow(QWidget *window);
    void setMapManager(VLMapManager *catalogue);

    // Opens the diagram of the map (its relief files were checked by the caller).
    void showRelief(const QString &mapId);
    void setMap(const QString &mapId);
    QString mapId() const;
    void setVarianten(bool placeWindows);
    void retranslateUi();
    // Shows or hides the open diagram's window, remembering its place.
    void showWidget(bool visible);
    bool isWidgetShown() const;
    // Pushes the toolbar and the time line back inside the relief window.
    void resizeWidget();
    QRect mainRect() const;
    int mainHeaderHeight() const;
    // A knob position of the 2D view's time slider.
    void setStep(float step);
    float step() const;

signals:
    // Asked before a diagram opens: the owner sets `*saving` when the user chose to save
    // the current scene first (the diagram then does not open).
    void signalSaveChangedSzene(bool *saving);

public slots:
    void slotClickedItem(int command);
    void slotIndexValueChanged(int index, int value);

private:
    void open();
    void centreTitle();

    Map3DScene *mScene;
    bool mStarted = false;
    Map3DWidget *mWidget = nullptr;
    Map3DToolbar *mToolbar = nullptr;
    VLTimelineWidget *mTimeline = nullptr;
    Timeslider *mTimeslider = nullptr;
    MapExt *mMap = nullptr;
    TopTextItem *mTopTitel = nullptr;
    int mVariantIndex = 0;
    QString mTitelMapId;
    bool mStepFromView = false;
    VLViewObject *mViewObject = nullptr;
    QPointer<QWidget> mMainWindow;
    QPointer<VLMapManager> mCatalogue;
};
