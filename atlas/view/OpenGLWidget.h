#pragma once

#include <QOpenGLWidget>

// The OpenGL viewport of the map views. It may own a renderer object, which it deletes
// with its context current; the map views draw through their scenes instead and leave it
// empty.
class OpenGLWidget : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit OpenGLWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~OpenGLWidget() override;

    // Takes over `renderer` (deleting a previous one).
    void setRenderer(QObject *renderer);
    QObject *renderer() const { return m_renderer; }

public slots:
    void slotAboutToBeDestroyed() {}

protected:
    void initializeGL() override;

private:
    QObject *m_renderer = nullptr;
};
