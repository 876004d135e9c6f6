#pragma once

#include "StyleServices.h"

class MessageWidget;
class ProduktFileStructure;
class QNetworkAccessManager;
class QWidget;
class TitleBar;
class VLOptionenManager;

// What the widget kit and the other atlas libraries ask of the running application:
// display scale, the window over which boxes open, the message box, the program log and
// the title bar of frameless windows. The application object implements it and installs
// itself at start-up; tests install their own.
//
// It hands out nothing of the libraries above this one: the catalogue's tables, the scene
// manager, the network hub and the update service are handed in by their owners to the
// parts that use them.
//
// The scale, the log and the product's interface images are the look and feel's part of
// these services (StyleServices); installing the services installs that part too.
class ApplicationServices : public StyleServices
{
public:
    virtual ~ApplicationServices() = default;

    // The window over which messages and dialogs open; may be null.
    virtual QWidget *parentWidget() const = 0;
    // The program's one way to inform and ask the user; usable from the start.
    virtual MessageWidget *messageWidget() = 0;
    // A new title bar for a frameless window, owned by `parent`; null when the
    // application has none to offer.
    virtual TitleBar *createTitleBar(QWidget *parent) = 0;
    // A standalone (portable) installation keeps the user's folders beside the program.
    virtual bool isStandalone() const = 0;
    // The path of the settings file.
    virtual QString settingFile() const = 0;
    // The program runs as a client of a shared installation: the start screen then
    // reports the preparation of the content on a small product card. Off unless the
    // application says otherwise.
    virtual bool isClientMode() const { return false; }
    // The user's start-up options; null when the application has none to offer.
    virtual VLOptionenManager *optionenManager() { return nullptr; }
    // The file layout of the running product (its material folder among it); null when
    // the application has no product to offer.
    virtual ProduktFileStructure *productFiles() { return nullptr; }
    // Reloads the running product's catalogue and tables, as after a change of its
    // material folder; nothing when no product runs.
    virtual void reinitializeProduct() {}
    // Retranslates the application's own objects (platform, network) after the main
    // window has retranslated itself and its panels.
    virtual void retranslateApplication() {}
    // Lets the program's proxy settings answer the manager's requests for proxy
    // credentials. Without them nobody answers, and such a request fails.
    virtual void connectProxyAuthentication(QNetworkAccessManager *manager) { (void)manager; }
    // Switches the program to the product of that atlas and has the scene file loaded when
    // it starts; false when it cannot (no such atlas, or no platform to switch).
    virtual bool handleProduktSwitch(const QString &atlasId, const QString &sceneFile)
    {
        (void)atlasId;
        (void)sceneFile;
        return false;
    }
    // The product title of an atlas id; empty for an atlas the product list does not know.
    virtual QString titelFromAId(const QString &atlasId) const
    {
        (void)atlasId;
        return QString();
    }

    static ApplicationServices *instance() { return s_instance; }
    // Installs the services; the caller keeps ownership. Pass null to uninstall.
    static void install(ApplicationServices *services)
    {
        s_instance = services;
        installStyleServices(services);
    }

    static bool standalone() { return s_instance && s_instance->isStandalone(); }
    static bool clientMode() { return s_instance && s_instance->isClientMode(); }

private:
    static inline ApplicationServices *s_instance = nullptr;
};
