#include "CContentStandIn.h"

#include <QHostAddress>
#include <QTcpServer>

bool CContentStandIn::SetRefusing(bool refusing)
{
    if (!mServer)
        return false;
    if (refusing) {
        // Kept, so that the stand-in comes back on the address the program was told.
        mRefusedPort = mServer->serverPort();
        mServer->close();
        return true;
    }
    return mServer->isListening() || mServer->listen(QHostAddress::LocalHost, mRefusedPort);
}
