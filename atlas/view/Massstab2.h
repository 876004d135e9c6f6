#pragma once

#include <QObject>
#include <QString>

class ViewScene2;

// The scale bar over one map scene: the map's scale (so many pixels are so many
// kilometres) and its projection text, shown or hidden by the view object.
class Massstab2 : public QObject
{
    Q_OBJECT

public:
    Massstab2(ViewScene2 *scene, QObject *parent);

    void setData(float pixels, float kilometres);
    void setProjektionText(const QString &text);
    void show(bool on);

    bool isShown() const { return m_shown; }
    float pixels() const { return m_pixels; }
    float kilometres() const { return m_kilometres; }
    QString projektionText() const { return m_projektionText; }

private:
    ViewScene2 *m_scene;
    float m_pixels = 0;
    float m_kilometres = 0;
    QString m_projektionText;
    bool m_shown = false;
};
