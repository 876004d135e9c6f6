/*
 * Keeps the applied proxy choice and copies its user and password into Qt's authenticator when
 * asked.
 */
#include "SProxyConf.h"

#include <QAuthenticator>

SProxyConf GlobalProxyConf;

void GlobalAnswerProxyAuthentication(QAuthenticator *authenticator)
{
    if (!authenticator)
        return;
    authenticator->setUser(QString::fromStdString(GlobalProxyConf.mUser));
    authenticator->setPassword(QString::fromStdString(GlobalProxyConf.mPass));
}
