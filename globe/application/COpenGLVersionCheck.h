#pragma once

#include <QGLFormat>
#include <QString>

class QOpenGLContext;

// The start's check that the graphics driver offers OpenGL 2.1.
class COpenGLVersionCheck
{
public:
    // Where the check gets the supported versions from (tests answer it); null restores the
    // driver query.
    using Query = QGLFormat::OpenGLVersionFlags (*)();
    static void SetQuery(Query query);

    // The supported versions: Qt's answer, asked of `context` when given (the window's own,
    // so that no second context is made for the question), or none when no OpenGL context
    // can be made (a platform without OpenGL must not take the program down).
    static QGLFormat::OpenGLVersionFlags SupportedVersions(QOpenGLContext *context = nullptr);

    // The refusal text for these versions, or an empty text when 2.1 is there.
    static QString RefusalText(QGLFormat::OpenGLVersionFlags versions);
};
