#pragma once

#include "PlatformTestApplication.h"
#include "Szene.h"
#include "TestServices.h"
#include "VLMapManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"

// The services as the program's application object gives them: the running product's
// files and images, installed over the test's own while a test
// runs. The caller names the services they replace (and whose settings file they keep):
// the base installs itself before a member of this class could read the current ones.
class ProductServices : public TestServices
{
public:
    ProductServices(VLPlattform2 &platform, ApplicationServices *previous)
        : m_platform(platform)
        , m_previous(previous)
    {
        if (m_previous)
            setSettingFile(m_previous->settingFile());
    }
    ~ProductServices() override { install(m_previous); }

    VLOptionenManager *optionenManager() override { return PlatformTestApplication::instance()->optionenManager(); }
    QString productAtlasId() const override { return m_platform.produkt()->atlasId(); }
    QString productFilePath(int id) const override { return m_platform.produkt()->filePath(id); }
    ProduktFileStructure *productFiles() override { return m_platform.produkt(); }
    void reinitializeProduct() override { m_platform.produkt()->reinitialize(); }
    VLPsdManager *productImages() override { return m_platform.produkt()->psdManager(); }
    VLPsdManager *platformImages() override
    {
        return m_platform.produkt()->isRunning() ? m_platform.produkt()->psdManager() : PlatformTestApplication::instance()->psdManager();
    }

private:
    VLPlattform2 &m_platform;
    ApplicationServices *m_previous;
};
