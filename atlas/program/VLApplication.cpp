/*
 * Takes the program from its command line to its exit code. The constructor parses the arguments
 * and makes the platform object; initialize() settles the data folder and loads the options,
 * colours and skin; runApp() checks the outcome, ends early with a message when something is
 * lacking, and otherwise runs the event loop. The services sit in pointers that stay null until
 * their getter is first called, so code that must not create one tests the pointer instead. The
 * pid file, written before the loop and removed after it, tells the next start whether this run
 * ended normally.
 */
#include "VLApplication.h"

#include "CodeFile.h"
#include "ConnectedNetwork.h"
#include "Copier.h"
#include "DataFolderMigration.h"
#include "DirPrimitives.h"
#include "HeaderWidget.h"
#include "MessageWidget.h"
#include "NGLVersion.h"
#include "PlatformRoots.h"
#include "ProcessHelpers.h"
#include "ProxyAuthentication.h"
#include "ProxySettingWidget.h"
#include "QssSkin.h"
#include "SCol.h"
#include "Settings.h"
#include "ThumbnailLoader.h"
#include "Unzip2.h"
#include "UpdateManager.h"
#include "VLNetworkManager.h"
#include "VLNetworkWidget.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "VLProduktManager2.h"
#include "VLSplashScreen.h"
#include "VLPsdManager.h"
#include "VLSkinManager.h"
#include "PageSzenen2.h"
#include "VLUbersichtenWidget2.h"

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Put in place of the current name to find the old folders, so it has to match their names on disk
// letter for letter.
const QString previousProductName = QStringLiteral("Razuvaz Aduvuvuza zuvived");

// Where the process-id file and the settings file lie in the installation's file table.
constexpr int settingsFileId = 16;
constexpr int pidFileId = 17;
constexpr int skinFileId = 23;
constexpr int colourTableId = 25;

} // namespace

VLApplication::VLApplication(const QStringList &arguments, int &argc, char **argv)
    : BasisApplication(arguments, argc, argv)
{
    ApplicationServices::install(this);
    parseArguments(rewriteArguments(arguments));
    // A first setting: checkCodeFile() clears it again when there is no code file.
    if (arguments.contains(QStringLiteral("-clientmode")))
        setClientMode(true);
    // The path "." means the current directory, so that is switched to the program folder before
    // the data directory is set.
    if (hasLocalConfFile()) {
        m_portable = true;
        QDir::setCurrent(PlatformRoots::programPath());
        setDataDirectory(QStringLiteral("."));
    }
    m_plattform = new VLPlattform2;
    connect(this, &Application::signalRunning, m_plattform, &VLPlattform2::slotRunning);
    connect(m_plattform, &VLPlattform2::signalNetworkSetting, this,
            [this] { networkManager()->slotNetworkSetting(); });
}

VLApplication::~VLApplication()
{
    // The platform first: its products' windows still reach the options and the other
    // services below while they are taken down.
    delete m_plattform;
    m_plattform = nullptr;
    delete m_nam;
    delete m_copier;
    delete m_thumbnailLoader;
    // Saved, if at all, by deinitialize().
    delete m_optionenManager;
    // The update service was given the hub in updateManager(), so it is deleted before the hub. A
    // service nobody asked for is still null, which delete accepts.
    delete m_updateManager;
    delete m_unzip;
    delete m_networkManager;
    delete m_connectedNetwork;
    if (ApplicationServices::instance() == this)
        ApplicationServices::install(nullptr);
}

VLApplication *VLApplication::instance()
{
    return qobject_cast<VLApplication *>(QCoreApplication::instance());
}

QStringList VLApplication::rewriteArguments(const QStringList &arguments)
{
    // Example: {"a.vl", "-lang", "de"} becomes {"-lang", "de", "loadfile", "a.vl"}. The pair goes
    // to the end, then the bare path is dropped from the front. A path in a later position is left
    // as it is.
    QStringList rewritten = arguments;
    if (!rewritten.isEmpty() && rewritten.first().contains(QLatin1String(".vl"))) {
        rewritten << QStringLiteral("loadfile") << rewritten.first();
        rewritten.removeFirst();
    }
    // The switches are compared exactly, so "-Tutor" adds nothing. The switch itself stays in the
    // list beside the words added for it.
    if (arguments.contains(QStringLiteral("-tutor")))
        rewritten << QStringLiteral("tutor") << QStringLiteral("on");
    if (arguments.contains(QStringLiteral("-autor")))
        rewritten << QStringLiteral("autor") << QStringLiteral("on");
    if (arguments.contains(QStringLiteral("-logvl"))) {
        rewritten << QStringLiteral("logfile") << QStringLiteral("logfile.txt") << QStringLiteral("loglevel")
                  << QStringLiteral("debug");
    }
    return rewritten;
}

bool VLApplication::hasLocalConfFile() const
{
    return QFileInfo::exists(QDir(PlatformRoots::programPath()).filePath(applicationName() + QStringLiteral(".conf")));
}

void VLApplication::migrateDataFolders()
{
    const DataFolderMigration migration(applicationName(), previousProductName);
    migration.migratePublic(defaultPublicPath());
    migration.migrateDocuments(
        DirPrimitives::getDir(QStandardPaths::DocumentsLocation, applicationName(), QString(), false));
}

int VLApplication::initialize()
{
    // Migration has to come before anything creates the folders of the current name: the old
    // documents folder is renamed only while the new one is missing or empty. A portable
    // installation leaves the user's folders alone.
    if (!m_portable)
        migrateDataFolders();
    PlattformFileStructure::init();
    checkCodeFile();

    dataFolderValid = true;
    const QString dataFolder = defaultDataDirectory(true);
    if (!DirPrimitives::hasDirWritePermission(dataFolder)) {
        const QString found = FileStructure::findDir();
        if (found.isEmpty()) {
            // main() ignores the 1 returned here; runApp() reads this flag, shows the box and ends
            // with -4. The steps below, the skin among them, are skipped in that case.
            dataFolderValid = false;
            return 1;
        }
        setDataDirectory(found);
    }

    // The hub reads the stored proxy choice: only now that the data folder is settled.
    m_plattform->setNetworkManager(networkManager());
    m_plattform->setUpdateManager(updateManager());
    optionenManager()->setSavedOptions(QFileInfo::exists(settingFile()));
    // The product list reads its settings now, before the event loop runs.
    m_plattform->produktManager()->setOnlineCheck([this] { return isConnectedToNetwork(); });
    SCol::init(filePath(colourTableId), false);
    // A skin that fails to load does not stop initialize(); runApp() looks at skin.loaded and ends
    // with -3.
    psdManager()->skin.setNewSkin(-1, filePath(skinFileId));
    setStyleSheet(QssSkin::skinAppString());
    return Application::initialize();
}

// Without a code file there is no client mode, even when the command line asked for it. With a
// file that init() refuses, the command line's choice stands. An accepted file can switch the mode
// on but not off.
void VLApplication::checkCodeFile()
{
    CodeFile *codeFile = optionenManager()->codeFile();
    if (!codeFile->exists()) {
        setClientMode(false);
        codeFile->reset();
        return;
    }
    codeFile->reset();
    if (!codeFile->init())
        return;
    if (codeFile->clientMode()) {
        setInternArguments(QStringLiteral("clientmode"), QString());
        setClientMode(true);
    }
    // An empty path leaves the stored material folder unchanged; any other is saved at once, so it
    // holds for later starts as well.
    if (!codeFile->materialPath().isEmpty()) {
        produkt()->setMaterialPath(codeFile->materialPath());
        produkt()->saveData();
    }
}

int VLApplication::runApp()
{
    const QString separator = QStringLiteral("//") + QString(69, QLatin1Char('=')) + QStringLiteral("//");
    Application::wLog(Log::Info, separator);
    Application::wLog(Log::Notice, applicationName() + QStringLiteral(" %1 using Qt %2").arg(version(), QString::fromLatin1(qVersion())));

    m_plattform->showSplashScreen();

    // Tested before the skin: without a data folder initialize() returned before loading one, and
    // the skin message would name the wrong cause. The returns from here to validateArguments()
    // come before the pid file is written, so they leave nothing that looks like a crash.
    if (!dataFolderValid) {
        showStartBox(StartBox::PlainInformation, applicationName(),
                     QCoreApplication::translate("QObject", "Es wurde kein gültiger Datenordner angegeben. Bitte starten Sie das Programm neu."),
                     QMessageBox::Ok);
        return -4;
    }
    if (!psdManager()->skin.loaded) {
        showStartBox(StartBox::PlainInformation, applicationName(),
                     QCoreApplication::translate("QObject", "Die Initialisierung des Themen Design ist fehlgeschlagen: \"%1\"")
                         .arg(QFileInfo(filePath(skinFileId)).absolutePath()),
                     QMessageBox::Ok);
        return -3;
    }
    // The operating-system check concerns an older version of another desktop system.
    if (!isOpenGLVersion()) {
        const QString version = openGLVersion();
        const QString text = version.isEmpty()
            ? tr("Für diese Anwendung ist ihre Grafikkartenkonfiguration nicht ausreichend!\nBitte überprüfen Sie auf der Internetseite Ihres Grafikkartenherstellers (z.B. Nvidia, AMD bzw. ATI oder Intel), ob eine aktuellere Treiberversion mit einer OpenGL Unterstützung ab Version 2.1 zur Verfügung steht.")
            : tr("Für diese Anwendung ist ihre Grafikkartenkonfiguration mit der OpenGL Version %1 nicht ausreichend!\nBitte überprüfen Sie auf der Internetseite Ihres Grafikkartenherstellers (z.B. Nvidia, AMD bzw. ATI oder Intel), ob eine aktuellere Treiberversion mit einer OpenGL Unterstützung ab Version 2.1 zur Verfügung steht.")
                  .arg(version);
        // Without a screen nobody could answer the box: say it on the console instead.
        if (!QGuiApplication::primaryScreen()) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            return 1;
        }
        showStartBox(StartBox::Information, tr("Fehler beim Starten der Software!"), text, QMessageBox::Ok);
        return 0;
    }
    const int arguments = validateArguments();
    if (arguments != -1)
        return arguments;
    // On false the pid file has been written, so from here on the way out has to pass the remove()
    // below. A return in between would make the next start load the crash defaults.
    if (checkAppRunning())
        return 1;

    processEvents();
    // The zero timer fires in the first turn of the loop that run() starts. It is set after
    // processEvents(), which could otherwise fire it before that loop exists.
    QTimer::singleShot(0, this, &Application::slotOnEventLoopStarted);
    const int result = run();

    // The absence of this file is what the next start takes as a clean end.
    QFile::remove(pidFilePath);
    Application::wLog(Log::Notice, applicationName() + QStringLiteral(" is exiting cleanly (return code %1).").arg(result));
    Application::wLog(Log::Info, separator);
    return result;
}

int VLApplication::validateArguments()
{
    QString error;
    if (Application::validateArguments(error))
        return -1;
    showStartBox(StartBox::Critical, tr("%1 : Ungültiges Argument").arg(applicationName()), error, QMessageBox::Ok);
    return 1;
}

bool VLApplication::checkAppRunning()
{
    pidFilePath = pidFile();
    // Three cases: a live process owns the file, and the user decides; the file exists without
    // one, so the last run did not reach its clean-up; or there is no file, and the start is
    // ordinary. The tests have to come before WritePidfile() replaces the old content.
    if (isAppRunning(pidFilePath)) {
        QString error;
        Application::wLog(Log::Warn, QStringLiteral("Detected another process with pid %1. Is ").arg(ReadPidfile(pidFilePath, &error))
                                         + applicationName() + QStringLiteral(" already running?"));
        const int answer = showStartBox(StartBox::Critical, tr("%1 wird bereits ausgeführt").arg(applicationName()),
                                        tr("Diese Anwendung läuft möglicherweise bereits. Möchten Sie dennoch fortfahren?"),
                                        QMessageBox::Yes | QMessageBox::No);
        // Any answer but Yes counts as No. The file is not touched then, since it belongs to the
        // running instance.
        if (answer != QMessageBox::Yes) {
            Application::wLog(Log::Error, QStringLiteral("Exiting duplicate ") + applicationName() + QStringLiteral(" process."));
            return true;
        }
    } else if (QFileInfo::exists(pidFilePath)) {
        showStartBox(StartBox::Information, tr("Information"),
                     tr("Das Programm wurde möglicherweise nicht korrekt beendet. Es werden nun die Standardeinstellungen geladen."),
                     QMessageBox::Ok);
        // Set before the product starts, so that the last scene, for example, is not reopened
        // after a crash.
        optionenManager()->setCrashedOptionen();
    }
    QString error;
    // A failure is logged but does not stop the start. The next start then cannot tell from the
    // file that this one is running.
    if (!WritePidfile(pidFilePath, &error))
        Application::wLog(Log::Warn, QStringLiteral("Cannot write the process-id file %1: %2").arg(pidFilePath, error));
    return false;
}

QString VLApplication::openGLVersion(QGLFormat::OpenGLVersionFlags flags)
{
    // Names the highest flag set: for 1.1 and 3.2 together the text is "3.2".
    return NGLVersion::HighestVersionText(flags, tr("4.3 oder höher"));
}

QString VLApplication::openGLVersion() const
{
    return openGLVersion(openGLVersionFlags());
}

bool VLApplication::isOpenGLVersion() const
{
    // Tests the 2.1 bit alone: the flags 0x3f end at 2.0 and fail, while 0x7f contains 0x40 and
    // passes.
    return openGLVersionFlags() & QGLFormat::OpenGL_Version_2_1;
}

QGLFormat::OpenGLVersionFlags VLApplication::openGLVersionFlags() const
{
    return NGLVersion::SupportedVersions();
}

QMessageBox *VLApplication::plainStartBox(QWidget *parent, const QString &title, const QString &text,
                                          QMessageBox::StandardButtons buttons)
{
    auto *box = new QMessageBox(QMessageBox::Information, title, text, buttons, parent);
    // The application's style sheet writes labels in the light colour of the program's dark
    // panels; this box keeps Qt's own light background, on which that text could not be read.
    box->setStyleSheet(QStringLiteral("QLabel { color: palette(window-text); }"));
    return box;
}

int VLApplication::showStartBox(StartBox kind, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    // The splash stays above every other window: a box under it could be neither seen nor
    // answered, and the start would wait for ever. It steps aside while the box is open.
    VLSplashScreen *splash = m_plattform->splashScreen();
    // A splash already hidden before the box must not appear after it.
    const bool splashShown = splash->isVisible();
    if (splashShown)
        splash->hide();
    QWidget *parent = m_plattform->parentWidget();
    int answer = QMessageBox::NoButton;
    switch (kind) {
    case StartBox::PlainInformation: {
        // Deleted when the case ends, which also takes it off its parent's list of children, so
        // the parent does not delete it again.
        const std::unique_ptr<QMessageBox> box(plainStartBox(parent, title, text, buttons));
        answer = box->exec();
        break;
    }
    case StartBox::Information:
        answer = messageWidget()->information(parent, title, text, buttons);
        break;
    case StartBox::Critical:
        answer = messageWidget()->critical(parent, title, text, buttons);
        break;
    }
    if (splashShown)
        splash->show();
    return answer;
}

QString VLApplication::pidFile() const
{
    return filePath(pidFileId);
}

QString VLApplication::settingFile() const
{
    return filePath(settingsFileId);
}

bool VLApplication::isStandalone() const
{
    // An empty string means not read yet. Once a value is found it is kept, so a later change in
    // the settings file shows up at the next start; while the key is absent the settings are read
    // again.
    if (m_standalone.isEmpty() && !settingFile().isEmpty())
        m_standalone = Settings(QStringLiteral("optionen")).value(QStringLiteral("standalone")).toString();
    return m_standalone == QLatin1String("1");
}

bool VLApplication::eventFilter(QObject *object, QEvent *event)
{
    if (object != this || event->type() != QEvent::FileOpen)
        return BasisApplication::eventFilter(object, event);
    const QString file = static_cast<QFileOpenEvent *>(event)->file();
    // Stored whether or not the product runs: before that the start picks the scene up from this
    // argument, afterwards the block below loads it directly.
    setInternArguments(QStringLiteral("loadfile"), file);
    VLProdukt *running = produkt();
    if (running->isRunning()) {
        running->checkLessonState();
        running->skinManager()->ubersichtenWidget()->pageSzenen()->szeneLaden(file, false);
    }
    return true;
}

VLProdukt *VLApplication::produkt()
{
    // Needs the platform object. The accessors below that test m_plattform give an empty answer
    // while it is being constructed or after it was deleted.
    return m_plattform->produkt();
}

QString VLApplication::productAtlasId() const
{
    return m_plattform ? m_plattform->produkt()->atlasId() : QString();
}

QString VLApplication::productFilePath(int id) const
{
    return m_plattform ? m_plattform->produkt()->filePath(id) : QString();
}

VLPsdManager *VLApplication::productImages()
{
    return produkt()->psdManager();
}

VLPsdManager *VLApplication::platformImages()
{
    return produkt()->isRunning() ? produkt()->psdManager() : psdManager();
}

ProduktFileStructure *VLApplication::productFiles()
{
    return m_plattform ? m_plattform->produkt() : nullptr;
}

void VLApplication::reinitializeProduct()
{
    if (m_plattform)
        m_plattform->produkt()->reinitialize();
}

bool VLApplication::handleProduktSwitch(const QString &atlasId, const QString &sceneFile)
{
    return m_plattform && m_plattform->handleProduktSwitch(atlasId, sceneFile);
}

QString VLApplication::titelFromAId(const QString &atlasId) const
{
    return m_plattform ? m_plattform->produktManager()->titelFromAId(atlasId) : QString();
}

VLOptionenManager *VLApplication::optionenManager()
{
    if (!m_optionenManager)
        m_optionenManager = new VLOptionenManager;
    return m_optionenManager;
}

VLNetworkManager *VLApplication::networkManager()
{
    if (!m_networkManager) {
        // The hub's settings dialog belongs to the platform above the hub's library.
        VLNetworkManager::setNetworkWidgetFactory([this] {
            auto *dialog = new VLNetworkWidget(nullptr);
            // m_networkManager is still null when this factory is registered. The lambda reads it
            // through the captured this when a dialog is made, so the hub's constructor must not
            // ask for the dialog.
            dialog->basis()->setNetworkManager(m_networkManager);
            return dialog;
        });
        m_networkManager = new VLNetworkManager(nullptr);
    }
    return m_networkManager;
}

UpdateManager *VLApplication::updateManager()
{
    if (!m_updateManager) {
        m_updateManager = new UpdateManager(nullptr);
        m_updateManager->setNetworkManager(networkManager());
    }
    return m_updateManager;
}

Unzip2 *VLApplication::unzip()
{
    if (!m_unzip)
        m_unzip = new Unzip2(nullptr);
    return m_unzip;
}

QNetworkAccessManager *VLApplication::nam()
{
    if (!m_nam) {
        m_nam = new QNetworkAccessManager;
        connectProxyAuthentication(m_nam);
    }
    return m_nam;
}

void VLApplication::connectProxyAuthentication(QNetworkAccessManager *manager)
{
    networkManager()->proxyAuthentication()->connectManager(manager);
}

Copier *VLApplication::copier()
{
    if (!m_copier)
        m_copier = new Copier;
    return m_copier;
}

ThumbnailLoader *VLApplication::thumbnailLoader()
{
    if (!m_thumbnailLoader)
        m_thumbnailLoader = new ThumbnailLoader;
    return m_thumbnailLoader;
}

bool VLApplication::isConnectedToNetwork()
{
    if (!m_connectedNetwork)
        m_connectedNetwork = new ConnectedNetwork;
    return m_connectedNetwork->isConnectedToNetwork();
}

void VLApplication::retranslateUi()
{
    if (m_plattform)
        m_plattform->retranslateUi();
    // The pointer is tested because networkManager() would create the hub just to translate it.
    if (m_networkManager)
        m_networkManager->retranslateUi();
}

void VLApplication::deinitialize()
{
    // The platform ends first and the options are saved after it, so an option changed on its way
    // down still reaches the settings. Nothing is saved when the options manager was never made.
    m_plattform->deinitialize();
    if (m_networkManager)
        m_networkManager->deinitialize();
    if (m_optionenManager)
        m_optionenManager->saveOptionInfo();
    BasisApplication::deinitialize();
}

void VLApplication::repaintRequest(bool on)
{
    VLProdukt *running = produkt();
    if (running->isRunning())
        running->skinManager()->repaintRequest(on);
}

void VLApplication::setDpiScale(double scale)
{
    m_scale = scale;
    m_halfScale = scale / 2;
}

QWidget *VLApplication::parentWidget() const
{
    return m_plattform->parentWidget();
}

MessageWidget *VLApplication::messageWidget()
{
    // Made on first use: the data-folder check may need it before the application base
    // would make it.
    if (!m_messageWidget)
        m_messageWidget = new MessageWidget;
    return m_messageWidget;
}

TitleBar *VLApplication::createTitleBar(QWidget *parent)
{
    return new HeaderWidget(parent);
}
