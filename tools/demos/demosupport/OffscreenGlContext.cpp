#include "OffscreenGlContext.h"

OffscreenGlContext::OffscreenGlContext(int depthBits)
{
    // Desktop OpenGL by name: the fixed-function calls have no counterpart in OpenGL ES.
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    if (depthBits > 0)
        format.setDepthBufferSize(depthBits);
    m_context.setFormat(format);
    m_surface.setFormat(format);
    m_surface.create();
    m_current = m_context.create() && m_context.makeCurrent(&m_surface);
}
