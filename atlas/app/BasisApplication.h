#pragma once

#include "Application.h"

class Unzip2;
class VLOptionenManager;
class VLPsdManager;

// What every part of the atlas program asks the application for beyond the application
// base: the version, the internal short name, the client, tutor and author modes, the
// scene file to load at start, the shared unzip worker, the skin-image manager and the
// two flags with which the platform object quits.
class BasisApplication : public Application
{
    Q_OBJECT

public:
    BasisApplication(const QStringList &arguments, int &argc, char **argv);
    ~BasisApplication() override;

    // The running application, null when the process has none of this kind.
    static BasisApplication *instance();

    static QString version();
    // The short name in the names of the program's own files, such as its translations.
    static QString internApplicationName();

    bool isClientMode() const { return clientMode; }
    void setClientMode(bool on) { clientMode = on; }
    static bool isTutorMode();
    static bool isAutorMode();

    // The scene file given on the command line or by the desktop, loaded when the
    // product starts.
    static bool hasLoadFileOnStartup();
    static QString getLoadFileOnStartup();
    // An empty path keeps the entry there is.
    static void setLoadFileOnStartup(const QString &path);
    static void removeLoadFileOnStartup();

    // The unpacking front end, made on first use. The worker lies in the online library,
    // above this one, so the application object that links it makes it.
    virtual Unzip2 *unzip() = 0;
    // The skin-image manager of the application; the start screen takes its picture here.
    VLPsdManager *psdManager() const { return m_psdManager; }

    bool eventFilter(QObject *object, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    // Shutdown work of the application object; nothing at this level.
    virtual void deinitialize();
    // The user's start-up options, owned by the application object.
    virtual VLOptionenManager *optionenManager() = 0;

    // The program has started to quit.
    bool exiting = false;
    // Quitting skips the question whether to quit.
    bool exitWithoutAsking = false;
    // The imprint of the running atlas, from its catalogue; empty until it is read. The
    // catalogue reader sets it on its worker thread while nothing else reads it.
    QString impressum;

private:
    VLPsdManager *m_psdManager = nullptr;
    bool clientMode = false;
};
