/*
 * Loads the start-up options into fields that other code reads and changes directly, and writes
 * them back together. setSavedOptions has to run before saveOptionInfo, since saving overwrites
 * the stored values with whatever the fields hold at that moment. The settings and the code file
 * reader are created on demand, kept for the manager's lifetime and deleted with it.
 */
#include "VLOptionenManager.h"

#include "Application.h"
#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "CodeFile.h"
#include "Settings.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

const QString group = QStringLiteral("optionen");
const QString subgroup = QStringLiteral("plattform");

} // namespace

VLOptionenManager::VLOptionenManager() = default;

VLOptionenManager::~VLOptionenManager()
{
    delete m_codeFile;
    delete optionSettings;
}

void VLOptionenManager::setSavedOptions(bool settingsFileExists)
{
    // A settings file written before the first start by another program (the content server's
    // address, a proxy) holds no options yet: read as saved, every option would be off.
    bool saved = false;
    if (settingsFileExists) {
        Settings *s = settings();
        s->beginGroup(subgroup);
        saved = !s->childKeys().isEmpty();
        if (saved) {
            // Once the subgroup holds one key, a missing one reads as false: a file with only
            // "language" gives lastScene false and so showMapBrowser true.
            lastMap = s->value(QStringLiteral("lastmap")).toBool();
            lastScene = s->value(QStringLiteral("lastScene")).toBool();
            checkUpdate = s->value(QStringLiteral("autoupdate")).toBool();
            checkMapUpdate = s->value(QStringLiteral("autoumappdate")).toBool();
            // The map browser opens at start exactly when the last scene does not come back.
            showMapBrowser = !lastScene;
            bundesland = s->value(QStringLiteral("bundesland")).toString();
            language = s->value(QStringLiteral("language")).toString();
        }
        // The same Settings object serves the next caller, so the group opened above has to be
        // closed whether or not options were found.
        s->endGroup();
    }
    if (!saved) {
        setDefaultOptionen();
        // The defaults leave the language alone, so the record takes over the one the application
        // already uses.
        language = Application::language();
    }
    Application::setLanguage(language);
}

void VLOptionenManager::saveOptionInfo()
{
    if (!saveOnExit)
        return;
    Settings *s = settings();
    s->beginGroup(subgroup);
    s->setValue(QStringLiteral("lastmap"), lastMap);
    s->setValue(QStringLiteral("lastScene"), lastScene);
    s->setValue(QStringLiteral("autoupdate"), checkUpdate);
    s->setValue(QStringLiteral("autoumappdate"), checkMapUpdate);
    s->setValue(QStringLiteral("browserstartup"), showMapBrowser);
    s->setValue(QStringLiteral("bundesland"), bundesland);
    s->setValue(QStringLiteral("language"), Application::language());
    s->endGroup();
    s->sync();
}

// The language and the federal state keep their values.
void VLOptionenManager::setCrashedOptionen()
{
    lastScene = false;
    lastMap = false;
    checkUpdate = true;
    checkMapUpdate = true;
    showMapBrowser = true;
}

void VLOptionenManager::setDefaultOptionen()
{
    lastScene = true;
    lastMap = true;
    checkUpdate = true;
    checkMapUpdate = true;
    showMapBrowser = true;
}

VLOptionenManager *VLOptionenManager::current()
{
    // A BasisApplication takes precedence, and its answer is returned even when null; the services
    // are asked only without one.
    if (BasisApplication *application = BasisApplication::instance())
        return application->optionenManager();
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->optionenManager() : nullptr;
}

Settings *VLOptionenManager::settings()
{
    if (!optionSettings)
        optionSettings = new Settings(group);
    return optionSettings;
}

bool VLOptionenManager::isBLBayern() const
{
    return bundesland.isEmpty() || bundesland == QLatin1String("Bayern");
}

bool VLOptionenManager::isVisible(int id) const
{
    if (!widgetSelection)
        return true;
    // QButtonGroup::button gives null for an unknown id, which the next line turns into visible.
    QAbstractButton *button = widgetSelection->button(id);
    return !button || button->isChecked();
}

CodeFile *VLOptionenManager::codeFile()
{
    if (!m_codeFile)
        m_codeFile = new CodeFile;
    return m_codeFile;
}
