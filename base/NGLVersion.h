#pragma once

#include <QGLFormat>
#include <QString>

// The OpenGL version that both programs name when they refuse to start.
namespace NGLVersion {

// The highest version of the flags as "1.1" … "4.2"; `from43` names 4.3 and later (the
// programs word it themselves). Empty when no version is set.
QString HighestVersionText(QGLFormat::OpenGLVersionFlags flags, const QString &from43);

} // namespace NGLVersion
