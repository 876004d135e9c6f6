#pragma once

#include <QColor>
#include <QGraphicsScene>
#include <QPoint>
#include <QStringList>

class QGesture;
class QPanGesture;
class QPinchGesture;
class QSwipeGesture;
class QTimer;

namespace NMap3D {
class Map3dlib;
}

// The scene of the relief window: the relief engine draws a map's block diagram as the
// scene's background, straight into the GL context of the view's viewport, and Qt draws
// the scene's items (the title strip) over it. The scene holds the relief files of the
// map's variants (the first is the model, the second is blended in by "phase"), turns the
// manager's numbered modes and the pointer, wheel and pinch input into engine calls, and
// keeps the picture moving with an interval-0 timer while the view is open.
class Map3DScene : public QGraphicsScene
{
    Q_OBJECT
public:
    // The per-event bounds of the wheel's zoom factor: a strong wheel turn must not reach
    // the engine as a factor of 0 or below.
    static constexpr float kMinWheelFactor = 0.5f;
    static constexpr float kMaxWheelFactor = 2.0f;

    Map3DScene();
    ~Map3DScene() override;

    // A new list is read at the next paint; the same list, or none, only repaints.
    void show(const QStringList &files);
    QStringList files() const { return mFiles; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }
    // Exaggeration and sea level back to their start; the refresh timer stops.
    void reset();
    void setVariantenView(bool on) { mVariantenView = on; }
    static void setLanguageChanged();
    // 2 reset model, 3 automatic rotation, 4 rotate mode, 5 move mode, 6 exaggeration
    // 1:1, 7 down, 8 up, 9 sea level on/off, 10 down, 11 up, 12 light, 14 zoom in,
    // 15 zoom out; any other number does nothing.
    void mode(int mode);
    // The blend between the first and the second relief, 0 to 100.
    void changePhase(int percent);
    QObject *timerUpdate();
    QTimer *refreshTimer() const { return mTimer; }
    NMap3D::Map3dlib *map3d();
    // The engine, none before the first GL paint or map3d().
    NMap3D::Map3dlib *engine() const { return mMap3d; }
    // The parameter string the next model is read with.
    QString parameterString() const;
    // The exaggeration and sea level handed to the engine, shared by the whole program.
    static float scale();
    static float waterLevel();
    // The name of the file in the user's "Temp" folder that, at the debug log level,
    // replaces the relief path (for checking a relief file by hand).
    static QString overrideFileName() { return QStringLiteral("va_3d_filename.txt"); }

public slots:
    void slotGesture(Qt::GestureType type, QGesture *gesture);
    void pinchTriggered(QPinchGesture *gesture);
    void swipeTriggered(QSwipeGesture *) {}
    void panTriggered(QPanGesture *) {}

signals:
    // The model of a new list was drawn: the time slider may move its knob.
    void signalVariantenView();
    // A double click reset the model: the toolbar goes back to its reset state with it.
    void signalModelReset();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void readModel();
    // The relief path to read: the first file, or at the debug log level the one named
    // in the user's own override file.
    QString modelPath() const;
    qreal viewPixelRatio() const;
    void releaseEngine();

    NMap3D::Map3dlib *mMap3d = nullptr;
    QPoint mPos = QPoint(-1, -1);
    QPoint mLastPos = QPoint(-1, -1);
    bool mLeftDrag = false;
    bool mRightDrag = false;
    bool mFilesChanged = false;
    QTimer *mTimer = nullptr;
    QStringList mFiles;
    QColor mBackgroundColor;
    bool mVariantenView = false;
};
