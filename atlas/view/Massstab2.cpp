#include "Massstab2.h"

Massstab2::Massstab2(ViewScene2 *scene, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
{
}

void Massstab2::setData(float pixels, float kilometres)
{
    m_pixels = pixels;
    m_kilometres = kilometres;
}

void Massstab2::setProjektionText(const QString &text)
{
    m_projektionText = text;
}

void Massstab2::show(bool on)
{
    m_shown = on;
}
