/*
 * Decides whether the OpenGL version flags suffice for the program. The flags come from the
 * installed query or else from NGLVersion, and RefusalText turns them into a German message for
 * the user.
 */
#include "COpenGLVersionCheck.h"

#include "NGLVersion.h"

namespace {

COpenGLVersionCheck::Query gQuery = nullptr;

} // namespace

void COpenGLVersionCheck::SetQuery(Query query)
{
    gQuery = query;
}

QGLFormat::OpenGLVersionFlags COpenGLVersionCheck::SupportedVersions(QOpenGLContext *context)
{
    // An installed query takes precedence, and the context is then ignored.
    return gQuery ? gQuery() : NGLVersion::SupportedVersions(context);
}

QString COpenGLVersionCheck::RefusalText(QGLFormat::OpenGLVersionFlags versions)
{
    // The 2.1 flag alone decides.
    if (versions & QGLFormat::OpenGL_Version_2_1)
        return QString();
    const QString highest = NGLVersion::HighestVersionText(versions, QStringLiteral("4.3 oder höher"));
    const QString advice = QStringLiteral(
        "\nBitte überprüfen Sie auf der Internetseite Ihres Grafikkartenherstellers (z.B. Nvidia, AMD bzw. ATI "
        "oder Intel), ob eine aktuellere Treiberversion mit einer OpenGL Unterstützung ab Version 2.1 zur "
        "Verfügung steht.");
    // With no version to name, the message leaves it out; both forms end with the same driver
    // advice.
    if (highest.isEmpty())
        return QStringLiteral("Für diese Anwendung ist ihre Grafikkartenkonfiguration nicht ausreichend!") + advice;
    return QStringLiteral("Für diese Anwendung ist ihre Grafikkartenkonfiguration mit der OpenGL Version %1 "
                          "nicht ausreichend!")
               .arg(highest)
        + advice;
}
