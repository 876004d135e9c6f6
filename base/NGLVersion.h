#pragma once

#include <QGLFormat>
#include <QString>

class QOpenGLContext;

// The OpenGL version that both programs name when they refuse to start.
namespace NGLVersion {

// The highest version of the flags as "1.1" … "4.2"; `from43` names 4.3 and later (the
// programs word it themselves). Empty when no version is set.
QString HighestVersionText(QGLFormat::OpenGLVersionFlags flags, const QString &from43);

// The versions the driver supports, none when no OpenGL context can be made (Qt's own
// query would crash there, e.g. on a platform without a display). Needs the application
// object. Asked of `context` when one is given (a window's own), else of the application's
// shared context, else of a context made for the question.
QGLFormat::OpenGLVersionFlags SupportedVersions(QOpenGLContext *context = nullptr);

} // namespace NGLVersion
