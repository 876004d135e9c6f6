#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class VLProdukt;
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

    // Creates the start screen on first use and shows it.
    void showSplashScreen();
    VLSplashScreen *splashScreen() const { return m_splashScreen; }
    // The window over which start messages and dialogs open: the start screen in state 1,
    // the running product's main window in state 3, none otherwise.
    QWidget *parentWidget();
    // The running product, made on first use.
    VLProdukt *produkt();

    void retranslateUi();
    // Lets the running product save what it keeps.
    void deinitialize();
    // Quits without asking and without saving the options.
    void silentExit();

public slots:
    // The event loop runs: the start-up goes on from here.
    void slotRunning();
    // A request to quit the program.
    void slotExitApplication();
    // The last step of quitting while no product runs.
    void slotShutdown();

private:
    int m_state = 0;
    VLSplashScreen *m_splashScreen = nullptr;
    VLProdukt *m_produkt = nullptr;
};
