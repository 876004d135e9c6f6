#include "VLSkinManager.h"

#include "BasisApplication.h"
#include "VLHomeWidget.h"
#include "VLOptionenManager.h"
#include "VLUbersichtenWidget2.h"
#include "ApplicationServices.h"
#include "MapInfoExt.h"
#include "VLMapManager.h"

#include <QDesktopServices>
#include <QUrl>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGraphicsView>

VLSkinManager::VLSkinManager(QWidget *parent, QObject *owner)
    : VLMainWidget(QStringLiteral("VLSkinManager"), parent, owner)
{
    // The home panel and the map browser follow their top-bar buttons.
    connect(topBarButtonGroup(), QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this, [this](int id, bool on) {
        QWidget *window = id == 0 ? static_cast<QWidget *>(homeWidget())
            : id == 1         ? static_cast<QWidget *>(ubersichtenWidget())
                              : nullptr;
        if (window)
            window->setVisible(on);
    });
}

void VLSkinManager::repaintRequest(bool painting)
{
    const QList<QGraphicsView *> views = findChildren<QGraphicsView *>();
    if (views.isEmpty() || views.first()->updatesEnabled() == painting)
        return;
    for (QGraphicsView *view : views)
        view->setUpdatesEnabled(painting);
}

void VLSkinManager::reset()
{
    m_normalView = true;
}

void VLSkinManager::deinitialize()
{
}

KartenbrowserState &VLSkinManager::saveLastState()
{
    m_lastState.clear();
    m_lastState.cleared = false;
    return m_lastState;
}

void VLSkinManager::slotInitialize()
{
    emit signalInitialized();
}

void VLSkinManager::slotStart()
{
    if (BasisApplication::hasLoadFileOnStartup()) {
        const QString file = BasisApplication::getLoadFileOnStartup();
        BasisApplication::removeLoadFileOnStartup();
        emit signalLoadSzene(file);
        return;
    }
    // Without a scene to open the user starts in the map browser.
    if (QAbstractButton *browser = topBarButtonGroup()->button(1))
        browser->setChecked(true);
}

void VLSkinManager::slotToolbarClicked(int)
{
}

bool VLSkinManager::openCoachLink(const QString &mapId)
{
    ApplicationServices *services = ApplicationServices::instance();
    const VLMapManager *maps = services ? services->mapManager() : nullptr;
    const MapInfoExt *entry = maps ? maps->mapInfoExt(mapId) : nullptr;
    if (!entry)
        return false;
    // The link comes from the catalogue: only web pages, never a local file or program.
    const QUrl url(entry->linkCoach, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

void VLSkinManager::closeWidget(const QString &)
{
    if (isLargePanelOpen())
        return;
    if (QAbstractButton *map = topBarButtonGroup()->button(2))
        map->click();
}

void VLSkinManager::slotBundeslandChanged(const QString &)
{
    VLOptionenManager *options = VLOptionenManager::current();
    const bool outsideBavaria = options && !options->isBLBayern();
    for (QWidget *website : findChildren<QWidget *>(QStringLiteral("TB_Website")))
        website->setEnabled(outsideBavaria);
}
