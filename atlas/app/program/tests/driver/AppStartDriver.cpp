// Runs the atlas program's application object through one start scenario and writes
// what happened to a report file, one "key<TAB>value" line each. The application object
// is the process's QApplication, so every scenario is a process of its own.
//
//   VELMORA_TEST_SCENARIO  run (default), term (run ended by SIGTERM), fileopen or services
//   VELMORA_TEST_REPORT    the report file
//   VELMORA_TEST_ANSWERS   the buttons of the start boxes in order: Yes, No or Ok
//   VELMORA_TEST_GL_FLAGS  the OpenGL version flags the driver claims, as a number
#include "BoxAnswerer.h"
#include "Copier.h"
#include "PageSzenen2.h"
#include "ThumbnailLoader.h"
#include "VLUbersichtenWidget2.h"
#include "UpdateManager.h"
#include "VLApplication.h"
#include "VLNetworkManager.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "VLSkinManager.h"
#include "VLSplashScreen.h"
#include "WorkerThread.h"
#include "VelmoraResources.h"

#include <QFile>
#include <QEventLoop>
#include <QFileOpenEvent>
#include <QNetworkAccessManager>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>

namespace {

class Report
{
public:
    explicit Report(const QString &path)
        : m_file(path)
    {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }

    void operator()(const QString &key, const QVariant &value)
    {
        QString text = value.toString();
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        m_file.write((key + QLatin1Char('\t') + text + QLatin1Char('\n')).toUtf8());
        m_file.flush();
    }

private:
    QFile m_file;
};

class RecordingApplication : public VLApplication
{
public:
    RecordingApplication(Report &report, const QStringList &arguments, int &argc, char **argv)
        : VLApplication(arguments, argc, argv)
        , m_report(report)
    {
        for (const QString &answer : qEnvironmentVariable("VELMORA_TEST_ANSWERS").split(',', Qt::SkipEmptyParts))
            m_answers << (answer == "Yes" ? QMessageBox::Yes : answer == "No" ? QMessageBox::No : QMessageBox::Ok);
        m_flags = qEnvironmentVariable("VELMORA_TEST_GL_FLAGS").toInt(&m_hasFlags);
    }

protected:
    int showStartBox(StartBox kind, const QString &title, const QString &text,
                     QMessageBox::StandardButtons) override
    {
        const char *names[] = {"plain", "information", "critical"};
        m_report("box", QString::fromLatin1(names[int(kind)]) + " | " + title + " | " + text);
        return m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
    }

    QGLFormat::OpenGLVersionFlags openGLVersionFlags() const override
    {
        return m_hasFlags ? QGLFormat::OpenGLVersionFlags(m_flags) : VLApplication::openGLVersionFlags();
    }

private:
    Report &m_report;
    QList<int> m_answers;
    int m_flags = 0;
    bool m_hasFlags = false;
};

void reportStart(Report &report, VLApplication &app)
{
    report("clientmode", app.isClientMode());
    for (auto it = Application::argumentTable().cbegin(); it != Application::argumentTable().cend(); ++it)
        report("argument", it.key() + "=" + it.value());
    report("language", app.optionenManager()->language);
}

int runScenario(Report &report, RecordingApplication &app)
{
    // Boxes of the folder layout, which come before the start boxes.
    BoxAnswerer answerer({QMessageBox::Ok});
    report("initialize", app.initialize());
    for (int i = 0; i < answerer.texts.size(); ++i)
        report("box", "program | " + answerer.titles.at(i) + " | " + answerer.texts.at(i));
    reportStart(report, app);

    int running = 0;
    QObject::connect(&app, &Application::signalRunning, &app, [&] {
        ++running;
        report("loopLevel", QThread::currentThread()->loopLevel());
        QFile pid(app.pidFile());
        pid.open(QIODevice::ReadOnly);
        report("pidAtRun", QString::fromLatin1(pid.readAll()));
        report("ownPid", QCoreApplication::applicationPid());
        report("lastSceneAtRun", app.optionenManager()->lastScene);
        report("state", app.plattform()->state());
        // "term" ends the run as logout does, with SIGTERM.
        if (qEnvironmentVariable("VELMORA_TEST_SCENARIO") == QLatin1String("term"))
            std::raise(SIGTERM);
        else
            QTimer::singleShot(0, app.plattform(), &VLPlattform2::silentExit);
    });
    const int result = app.runApp();
    report("runApp", result);
    report("signalRunning", running);
    if (app.plattform()->splashScreen())
        report("splash", app.plattform()->splashScreen()->message());
    report("pidExists", QFile::exists(app.pidFile()));
    return 0;
}

int fileOpenScenario(Report &report, RecordingApplication &app)
{
    app.initialize();
    QFileOpenEvent before(QStringLiteral("/scenes/before.vl"));
    report("consumedBefore", QCoreApplication::sendEvent(&app, &before));
    report("loadfileBefore", BasisApplication::getLoadFileOnStartup());

    VLProdukt *produkt = app.produkt();
    // The product's start takes the scene opened before it ran; waited for here, so
    // that the boxes of the later scene's checks cannot let it run in between.
    QEventLoop started;
    QString startScene;
    const QMetaObject::Connection atStart = QObject::connect(
        produkt->skinManager()->ubersichtenWidget()->pageSzenen(), &PageSzenen2::signalSzeneLaden, &started,
        [&](const QString &file, bool startStep) {
            if (!startStep)
                return;
            startScene = file;
            started.quit();
        });
    QTimer::singleShot(30000, &started, &QEventLoop::quit);
    {
        // The scene file does not exist: the start step's checks answer with a box.
        BoxAnswerer startBoxes({QMessageBox::Ok});
        // The window's set-up after the catalogue load is where a pending scene is opened.
        produkt->skinManager()->slotInitialize();
        produkt->slotContinueInitialize();
        if (startScene.isEmpty())
            started.exec();
    }
    QObject::disconnect(atStart);
    // The start's second step (queued) forgets the start-up file; it runs before the next event.
    QCoreApplication::processEvents();
    report("startScene", startScene);
    QObject::connect(produkt->skinManager()->ubersichtenWidget()->pageSzenen(), &PageSzenen2::signalSzeneLaden,
                     &app, [&](const QString &file, bool atStart) { report("szeneLaden", file + (atStart ? " true" : " false")); });
    QFileOpenEvent after(QStringLiteral("/scenes/after.vl"));
    // The scene file does not exist: the scenes page's checks answer with a box.
    BoxAnswerer sceneBoxes({QMessageBox::Ok});
    report("consumedAfter", QCoreApplication::sendEvent(&app, &after));
    report("loadfileAfter", BasisApplication::getLoadFileOnStartup());

    QObject other;
    QFileOpenEvent elsewhere(QStringLiteral("/scenes/other.vl"));
    report("consumedOther", app.eventFilter(&other, &elsewhere));
    report("loadfileOther", BasisApplication::getLoadFileOnStartup());
    return 0;
}

std::atomic<bool> copierThreadEnded{false};
std::atomic<bool> loaderThreadEnded{false};

int servicesScenario(Report &report, RecordingApplication &app)
{
    app.initialize();
    report("sameOptions", app.optionenManager() == app.optionenManager());
    report("sameNetwork", app.networkManager() == app.networkManager());
    report("networkName", app.networkManager()->objectName());
    report("sameUpdates", app.updateManager() == app.updateManager());
    report("sameNam", app.nam() == app.nam());
    report("sameCopier", app.copier() == app.copier());
    report("sameLoader", app.thumbnailLoader() == app.thumbnailLoader());
    report("sameProdukt", app.produkt() == app.produkt());
    report("copierThreadRunning", app.copier()->workerThread()->isRunning());
    report("loaderThreadRunning", app.thumbnailLoader()->workerThread()->isRunning());
    report("standalone", app.isStandalone());
    app.setDpiScale(1.5);
    report("scale", app.scale());
    report("halfScale", app.halfScale());

    const auto watch = [&report](QObject *object, const char *name) {
        QObject::connect(object, &QObject::destroyed, [&report, name] { report("destroyed", name); });
    };
    watch(app.nam(), "nam");
    watch(app.copier(), "copier");
    watch(app.thumbnailLoader(), "thumbnailLoader");
    watch(app.updateManager(), "updateManager");
    watch(app.networkManager(), "networkManager");
    watch(app.plattform(), "plattform");
    QObject::connect(app.copier()->workerThread(), &QThread::finished, [] { copierThreadEnded = true; });
    QObject::connect(app.thumbnailLoader()->workerThread(), &QThread::finished, [] { loaderThreadEnded = true; });
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    initVelmoraResources();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    Report report(qEnvironmentVariable("VELMORA_TEST_REPORT"));
    const QString scenario = qEnvironmentVariable("VELMORA_TEST_SCENARIO");
    int result = 0;
    {
        RecordingApplication app(report, arguments, argc, argv);
        if (scenario == "fileopen")
            result = fileOpenScenario(report, app);
        else if (scenario == "services")
            result = servicesScenario(report, app);
        else
            result = runScenario(report, app);
    }
    if (scenario == "services") {
        report("copierThreadEnded", bool(copierThreadEnded));
        report("loaderThreadEnded", bool(loaderThreadEnded));
    }
    report("done", true);
    return result;
}
