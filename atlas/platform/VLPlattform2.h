#pragma once

#include <QObject>
#include <QString>

class QWidget;
class StarterPaketManager;
class TerminationSignals;
class UpdateManager;
class VLNetworkManager;
class VLProdukt;
class VLProduktManager2;
class VLPsdManager;
class VLSplashScreen;

// The start-up after the application object and the owner of the running product. It
// passes through four states: 0 before the event loop runs, 1 while the start screen
// shows, 2 while the user chooses a product, 3 while a product runs.
class VLPlattform2 : public QObject
{
    Q_OBJECT

public:
    VLPlattform2();
    ~VLPlattform2() override;

    int state() const { return m_state; }
    // Whether the starter packages of products that a list taken in the background brought
    // are being fetched.
    bool isInstallingNewProducts() const { return m_backgroundStarter; }

    // Creates the start screen on first use and shows it.
    void showSplashScreen();
    VLSplashScreen *splashScreen();
    // The window over which dialogs open: none in state 0, the start screen in state 1,
    // the product chooser in state 2, the running product's main window in state 3.
    QWidget *parentWidget();
    // The product list, made on first use.
    VLProduktManager2 *produktManager();
    // The starter-package manager, made on first use.
    StarterPaketManager *starterPaketManager();
    // The running product, made on first use.
    VLProdukt *produkt();
    // The program's network hub and update service, handed in by their owner before the
    // start; not owned. The platform passes them on to the starter-package manager and
    // the product.
    void setNetworkManager(VLNetworkManager *hub);
    void setUpdateManager(UpdateManager *updates);
    // The skin images for window styling: the running product's in states 1 and 3, the
    // application's otherwise.
    VLPsdManager *psdManager();

    // Records the folders this user's runs use in "uninstall.conf", unless standalone.
    void writeUninstallPath();
    // Makes sure the content of every known product is there; ends in
    // slotStarterPaketCode(3), directly or through the starter-package manager.
    void checkStarterPaket();
    // Shows the product chooser.
    void showPs();
    // Switches to another atlas to open one of its scenes; false for an unknown atlas.
    bool handleProduktSwitch(const QString &atlasId, const QString &sceneFile);

    void retranslateUi();
    // Lets the running product save what it keeps.
    void deinitialize();
    // Quits without asking and without saving the options.
    void silentExit();

signals:
    // The user asked for the network settings (in the product chooser).
    void signalNetworkSetting();

public slots:
    // The event loop runs: the start-up goes on from here. From now on SIGTERM and SIGINT
    // quit quietly, through the normal shutdown.
    void slotRunning();
    // The product list's report: 1 (no usable list from anywhere) says what is missing and
    // how to get it and ends the program with an error, 2 goes on with the starter check.
    void slotProduktCode(int code);
    // The starter-package check has ended; only code 3 is acted on.
    void slotStarterPaketCode(int code);
    // The product list's background check took a new list: the chooser's cards and the
    // products page show it, and products without content get their starter packages
    // without holding anything up. While the start still runs this waits for its end.
    void slotProduktListUpdated();
    // Starts the current product of the product list.
    void slotStartProdukt();
    // The product's main window is ready.
    void slotProduktInitialized();
    // The running product refused or ignored a start.
    void slotAtlasCode(int code);
    // A request to quit the program.
    void slotExitApplication();
    // The last step of quitting while no product runs.
    void slotShutdown();

private:
    // Step 7 of the start-up: the chooser's cards, then the current product or the chooser.
    void continueStart();
    void quitQuietly();
    void reportNoProductList();
    // Shows the list the background check took, once the start has ended.
    void takeUpdatedList();
    void refreshProductViews();

    VLSplashScreen *m_splashScreen = nullptr;
    VLProduktManager2 *m_produktManager = nullptr;
    StarterPaketManager *m_starterPaketManager = nullptr;
    VLProdukt *m_produkt = nullptr;
    VLNetworkManager *m_hub = nullptr;
    UpdateManager *m_updates = nullptr;
    TerminationSignals *m_termination = nullptr;
    int m_state = 0;
    // The program's exit code once the shutdown is done.
    int m_exitCode = 0;
    // A list taken in the background waits for the end of the start.
    bool m_listUpdatePending = false;
    // The running starter-package check is for a list taken in the background: its end
    // starts nothing, and its errors are logged, not asked about.
    bool m_backgroundStarter = false;
};
