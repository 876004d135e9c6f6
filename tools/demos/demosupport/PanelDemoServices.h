#pragma once

#include "StandInServices.h"
#include "VLPsdManager.h"

#include <QTemporaryDir>

#include <memory>

class VLOptionenManager;

// What a panel of the main window asks of the running program when a demo shows it on its
// own: the display scale, the interface images, a settings file in a folder of its own, the
// main window's title bar and, where the panel needs them, the main window and the options.
// No product runs.
class PanelDemoServices : public StandInServices
{
public:
    enum class Options { None, Own };

    // `atlasId` is the product the panel believes runs (empty: none); with Options::Own the
    // panel gets options of its own, kept in the demo's settings file.
    explicit PanelDemoServices(double scale, const QString &atlasId = QString(), Options options = Options::None);
    ~PanelDemoServices() override;

    // Writes the sample platform theme's colour table into the demo's folder and takes its
    // colours; false with `error` set when the folder or the table cannot be written.
    bool useSampleThemeColours(QString *error);

    TitleBar *createTitleBar(QWidget *parent) override;
    QString settingFile() const override { return m_folder.filePath(QStringLiteral("settings.ini")); }
    QString productAtlasId() const override { return m_atlasId; }
    VLOptionenManager *optionenManager() override { return m_options.get(); }
    VLPsdManager *productImages() override { return &m_images; }
    VLPsdManager *platformImages() override { return &m_images; }

private:
    QString m_atlasId;
    QTemporaryDir m_folder;
    VLPsdManager m_images;
    std::unique_ptr<VLOptionenManager> m_options;
};
