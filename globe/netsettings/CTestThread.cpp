/*
 * Gives the proxy the stored user and password once, counting every request.
 */
#include "CTestThread.h"

#include <QAuthenticator>

void CTestThread::SlotProxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *authenticator)
{
    if (mAnswers++ > 0)
        return;
    authenticator->setUser(mUser);
    authenticator->setPassword(mPass);
}
