#pragma once

#include <QGraphicsView>

class AbstractScene2;
class OpenGLWidget;
class QGesture;
class QGestureEvent;

// The view of every map display: an OpenGL viewport, a scene rectangle that always
// equals the view's size (scene coordinates are view pixels), touch gestures passed on
// as a signal, dropped files, and a switch that suspends painting.
class MainGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    // `second` is not used.
    explicit MainGraphicsView(QWidget *parent = nullptr, QWidget *second = nullptr);

    void setPainting(bool on) { m_painting = on; }
    bool isPainting() const { return m_painting; }
    void setId(int id) { m_id = id; }
    int id() const { return m_id; }
    // A scene told before and after every resize (beginResize, endResize); not owned.
    void setResizeScene(AbstractScene2 *scene) { m_resizeScene = scene; }
    AbstractScene2 *resizeScene() const { return m_resizeScene; }
    OpenGLWidget *openGLWidget() const { return m_openGLWidget; }

signals:
    void signalDroppedFile(QString path);
    void signalShowView();
    void signalMousePress(QWidget *view);
    void signalGesture(Qt::GestureType type, QGesture *gesture);

public slots:
    void slotResizeView();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool gestureEvent(QGestureEvent *event);

private:
    // The scene rectangle becomes (0, 0, size); an unchanged size goes through
    // (-1, -1, size) first, so that the scene hears of every resize.
    void fitSceneRect(QSize size);

    int m_id = 0;
    OpenGLWidget *m_openGLWidget;
    QSize m_viewSize = QSize(-1, -1);
    AbstractScene2 *m_resizeScene = nullptr;
    bool m_painting = true;
};
