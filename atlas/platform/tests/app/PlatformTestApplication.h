#pragma once

#include "BasisApplication.h"

class Unzip2;
class UpdateManager;
class VLOptionenManager;
class VLPlattform2;

// The process's application object in the platform tests: the atlas application base
// with its own options, unpacking worker and update service, and the platform object a
// test hands it, whose deinitialize() it reaches as the program's application does.
class PlatformTestApplication : public BasisApplication
{
    Q_OBJECT

public:
    PlatformTestApplication(int &argc, char **argv);
    ~PlatformTestApplication() override;

    static PlatformTestApplication *instance();

    VLOptionenManager *optionenManager() override;
    Unzip2 *unzip() override;
    // The update service, which the test hands to the platform as the program does.
    UpdateManager *updateManager();
    void deinitialize() override;

    void setPlattform(VLPlattform2 *platform) { m_plattform = platform; }
    // Back to a fresh start: flags cleared, options and counters reset.
    void reset();
    // From a fresh start, runs the current product as the program does (options of Bavaria,
    // every box of the start answered with Ok) and waits until it is running; what went
    // wrong, or empty.
    QString startProduct(VLPlattform2 &platform);

    int deinitializeCount = 0;

private:
    VLOptionenManager *m_options = nullptr;
    Unzip2 *m_unzip = nullptr;
    UpdateManager *m_updateManager = nullptr;
    VLPlattform2 *m_plattform = nullptr;
};

// The running test's application object.
inline PlatformTestApplication *app()
{
    return PlatformTestApplication::instance();
}
