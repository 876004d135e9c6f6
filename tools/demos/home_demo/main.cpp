// home_demo: the home panel as the main window shows it, in the sample theme's colours,
// once on its options page and once on its downloads page, each written as a picture.
//   home_demo --png-options options.png --png-downloads downloads.png [--size 1009x830] [--scale 1]
#include "ApplicationServices.h"
#include "HeaderWidget.h"
#include "Log.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "PlatformTheme.h"
#include "SCol.h"
#include "VLHomeWidget.h"
#include "VLOptionenManager.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "home_demo: " << message << '\n';
    return 1;
}

// What the panel asks of the running program: scale, images, a settings file of its own
// and the options; no product runs.
class DemoServices : public ApplicationServices
{
public:
    DemoServices(double scale, const QString &settingFile) : m_scale(scale), m_settingFile(settingFile)
    {
        install(this);
    }
    ~DemoServices() override { install(nullptr); }

    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    TitleBar *createTitleBar(QWidget *parent) override { return new HeaderWidget(parent); }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return m_settingFile; }
    VLPsdManager *productImages() override { return &m_images; }
    VLPsdManager *platformImages() override { return &m_images; }
    VLOptionenManager *optionenManager() override { return &m_options; }

private:
    double m_scale;
    QString m_settingFile;
    Log m_log;
    VLPsdManager m_images;
    VLOptionenManager m_options;
};

bool save(QWidget *panel, const QString &file)
{
    QApplication::processEvents();
    return panel->grab().save(file);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora Atlas"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pictures of the home panel on its two pages."));
    parser.addHelpOption();
    const QCommandLineOption optionsPng(QStringLiteral("png-options"), QStringLiteral("Picture of the options page."),
                                        QStringLiteral("file"));
    const QCommandLineOption downloadsPng(QStringLiteral("png-downloads"),
                                          QStringLiteral("Picture of the downloads page."), QStringLiteral("file"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Panel size (default 1009x830)."),
                                        QStringLiteral("wxh"), QStringLiteral("1009x830"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Display scale (default 1)."),
                                         QStringLiteral("s"), QStringLiteral("1"));
    parser.addOptions({optionsPng, downloadsPng, sizeOption, scaleOption});
    parser.process(app);
    if (!parser.isSet(optionsPng) || !parser.isSet(downloadsPng))
        parser.showHelp(2);

    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (size.size() != 2 || width < 1 || height < 1 || width > 8192 || height > 8192)
        return fail(QStringLiteral("--size wants WIDTHxHEIGHT"));
    bool ok = false;
    const double scale = parser.value(scaleOption).toDouble(&ok);
    if (!ok || scale < 0.5 || scale > 4)
        return fail(QStringLiteral("--scale wants a number from 0.5 to 4"));

    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QString colours = folder.filePath(PlatformTheme::colourTableName());
    QString error;
    if (!PlatformTheme::writeColourTable(colours, &error))
        return fail(error);
    initVelmoraResources();
    SCol::init(colours, true);
    DemoServices services(scale, folder.filePath(QStringLiteral("settings.ini")));

    VLHomeWidget panel;
    panel.resize(width, height);
    panel.show();
    if (!save(&panel, parser.value(optionsPng)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(optionsPng)));
    panel.findChild<QAbstractButton *>(QStringLiteral("btnKartenManager"))->click();
    if (!save(&panel, parser.value(downloadsPng)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(downloadsPng)));
    return 0;
}
