#pragma once

#include <QGLWidget>

class QApplication;

// The OpenGL widget base of the globe program: asks for a double-buffered format with a
// depth buffer, tracks the window size and the mouse, and turns Qt's events into the
// small set of operations the main widget implements.
class CQGL_Basic : public QGLWidget
{
    Q_OBJECT
public:
    explicit CQGL_Basic(QWidget *parent = nullptr);

    void SetApplication(QApplication *application) { mApplication = application; }
    QApplication *Application() const { return mApplication; }

    // The distance between the current and the previous mouse position.
    float DiffLastMouse() const;
    int MouseX() const { return mMouseX; }
    int MouseY() const { return mMouseY; }
    int LastMouseX() const { return mLastMouseX; }
    int LastMouseY() const { return mLastMouseY; }
    // The keyboard modifiers of the last mouse or key event.
    Qt::KeyboardModifiers Modifiers() const { return mModifiers; }

    // The frames drawn so far.
    int FramesDrawn() const { return mFramesDrawn; }

    // 2D drawing over the whole window (or w x h): orthographic, depth test and lighting off.
    static void StartProjectionView();
    static void StartProjectionView(int width, int height);
    // 3D drawing of the globe area: the window less the panel, 45-degree perspective.
    static void StartModelView(float nearPlane, float farPlane);

protected:
    virtual void Draw() = 0;
    virtual void Resize() = 0;
    virtual void MouseMove() = 0;
    virtual void MouseWheel(float delta) = 0;
    virtual void LeftMouseButton(bool down) = 0;
    virtual void RightMouseButton(bool down) = 0;
    virtual void KeyPress(int key) = 0;
    virtual void EventMinimizeWindow() = 0;
    virtual void EventMaximizeWindow() = 0;

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

    int mMouseX = 0;
    int mMouseY = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    Qt::KeyboardModifiers mModifiers = Qt::NoModifier;

private:
    QApplication *mApplication = nullptr;
    int mFramesDrawn = 0;
};
