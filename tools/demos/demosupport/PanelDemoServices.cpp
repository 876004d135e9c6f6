/*
 * Serves a panel shown without the main program: base services, a temporary folder for settings
 * and colours, and a real title bar. The colours are taken when the demo calls
 * useSampleThemeColours().
 */
#include "PanelDemoServices.h"

#include "HeaderWidget.h"
#include "PlatformTheme.h"
#include "SCol.h"
#include "VLOptionenManager.h"

PanelDemoServices::PanelDemoServices(double scale, const QString &atlasId, Options options)
    : StandInServices(scale)
    , m_atlasId(atlasId)
{
    // Made in the body, when the services are installed and the temporary folder exists. Otherwise
    // the pointer stays null, and optionenManager() returns null.
    if (options == Options::Own)
        m_options = std::make_unique<VLOptionenManager>();
}

PanelDemoServices::~PanelDemoServices()
{
    // Withdrawn before the options and images go, so that nothing reaches them half destroyed.
    install(nullptr);
}

bool PanelDemoServices::useSampleThemeColours(QString *error)
{
    if (!m_folder.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString colours = m_folder.filePath(PlatformTheme::colourTableName());
    if (!PlatformTheme::writeColourTable(colours, error))
        return false;
    SCol::init(colours, true);
    return true;
}

TitleBar *PanelDemoServices::createTitleBar(QWidget *parent)
{
    return new HeaderWidget(parent);
}
