#pragma once

#include "Log.h"

#include <QString>

class VLPsdManager;

// What the look and feel asks of the running application: the display scale, the program
// log and the interface images and logo of the running product. The application's
// services derive from it and install themselves here too, so the look and feel reads them
// without knowing the application.
class StyleServices
{
public:
    virtual ~StyleServices() = default;

    // Multiplies every pixel size of the interface; font point sizes are not scaled.
    virtual double scale() const = 0;
    // Half the scale, for interface images drawn at twice their display size.
    virtual double halfScale() const = 0;
    // The program log.
    virtual Log &log() = 0;
    // The atlas id of the running product; empty while none runs.
    virtual QString productAtlasId() const { return QString(); }
    // The path of a file of the running product by its file id (33: its bar logo); empty
    // while none runs.
    virtual QString productFilePath(int id) const
    {
        Q_UNUSED(id)
        return QString();
    }
    // The interface images of the running product (the application's own before one
    // runs); null when the application has none to offer.
    virtual VLPsdManager *productImages() { return nullptr; }
    // The interface images of the platform: the application's until the product runs,
    // the product's after.
    virtual VLPsdManager *platformImages() { return nullptr; }

    static StyleServices *instance() { return s_style; }

    // The scale of the installed services, 1 before any are installed.
    static double currentScale() { return s_style ? s_style->scale() : 1.0; }
    static double currentHalfScale() { return s_style ? s_style->halfScale() : 0.5; }

    // Starts a message in the program log; without services the message goes nowhere.
    static Log::LogMessage wLog(Log::LogLevel level, const QString &text)
    {
        if (s_style)
            return s_style->log().log(level, text);
        static Log silent; // never opened: writes nothing
        return silent.log(level, text);
    }

protected:
    // Installed with the application's services; null uninstalls.
    static void installStyleServices(StyleServices *services) { s_style = services; }

private:
    static inline StyleServices *s_style = nullptr;
};
