#include "StarterPaketManager.h"

#include <QMetaObject>

namespace {

// The list of starter packages could not be fetched.
constexpr int kListDownloadFailed = 7521;

} // namespace

StarterPaketManager::StarterPaketManager(QObject *parent)
    : QObject(parent)
{
}

void StarterPaketManager::getStarterPaketFromList(const QStringList &atlasIds)
{
    m_requested = atlasIds;
    // The starter packages come from the content server, which this installation has no
    // access to yet: the run ends as a failed download of the package list.
    m_errorCode = kListDownloadFailed;
    QMetaObject::invokeMethod(
        this, [this] { emit signalStarterPaketCode(3); }, Qt::QueuedConnection);
}
