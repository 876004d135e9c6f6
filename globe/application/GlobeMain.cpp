#include "GlobeMain.h"

#include "CMyApplication.h"
#include "COpenGLVersionCheck.h"
#include "CPaths.h"
#include "CQGL_VelmoraRavave.h"
#include "CStr.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalIdentity.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "GlobalTrace.h"
#include "TerminationSignals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>

namespace {

struct SStartArgs {
    bool stereo = false;
    bool fullscreen = false;
};

// Steps 3 and 4 of the start: the portable marker, the hand-off file, and the two options
// that must be known before the first OpenGL widget exists.
SStartArgs readEarlyArgs(int argc, char **argv)
{
    if (QFileInfo::exists(QStringLiteral("daten/stickversion.txt"))) {
        GlobalStickVersion = true;
        QDir().mkdir(QStringLiteral("LocalCache"));
    }
    SStartArgs args;
    if (argc > 1)
        GlobalArg1 = argv[1];
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-stereo") == 0) {
            QGLFormat format;
            format.setAlpha(true);
            format.setStereo(true);
            QGLFormat::setDefaultFormat(format);
            args.stereo = true;
        } else if (std::strcmp(argv[i], "-fullscreen") == 0) {
            args.fullscreen = true;
        }
    }
    return args;
}

// The style sheet: the bytes before the first NUL, as Latin-1.
bool loadStyleSheet(QApplication *application)
{
    QFile file(QStringLiteral("daten/Stylesheets/main.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    application->setStyleSheet(QString::fromLatin1(bytes));
    return true;
}

} // namespace

QString GlobeResourceFolder()
{
    const QString chosen = qEnvironmentVariable("VELMORA_GLOBE_RESOURCES");
    if (!chosen.isEmpty())
        return QDir(chosen).absolutePath();
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    return QDir::cleanPath(QFileInfo(program.canonicalFilePath()).absolutePath() + QStringLiteral("/../Resources"));
}

int GlobeMain(int argc, char **argv)
{
    GlobalDebugInit();
    GlobalDebugEmpty();
    GlobalSetInterfaceTextSource([](int id) { return std::string(CStr::t(unsigned(id))); });
    QDir::setCurrent(GlobeResourceFolder());
    const SStartArgs early = readEarlyArgs(argc, argv);

    // Tests run the start inside their own application object.
    std::unique_ptr<CMyApplication> ownApplication;
    QApplication *application = GlobalGetApplication();
    if (!application) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        ownApplication = std::make_unique<CMyApplication>(argc, argv);
        application = ownApplication.get();
    }
    // No minimum system version is enforced on this platform.

    // The window's own context answers the version check before the window is shown: a
    // context made only for the question would cost the software renderer a second start.
    // Without OpenGL no window is made at all.
    std::unique_ptr<CQGL_VelmoraRavave> widget;
    QGLFormat::OpenGLVersionFlags versions = QGLFormat::OpenGL_Version_None;
    if (QGLFormat::hasOpenGL()) {
        widget = std::make_unique<CQGL_VelmoraRavave>(nullptr);
        versions = COpenGLVersionCheck::SupportedVersions(widget->context()->contextHandle());
    }
    const QString refusal = COpenGLVersionCheck::RefusalText(versions);
    if (!refusal.isEmpty()) {
        GlobalShowErrorRaw(refusal);
        GlobalEndProgram(1, "***** Start refused: OpenGL 2.1 is not supported");
        return 1;
    }
    GlobalSetWidget(widget.get());
    // Both paths: the in-view interface is drawn in device pixels and its hit tests scale the
    // pointer by this factor, so any other value puts the controls where they do not answer.
    SetGlobalRetinaScaleFactor(float(widget->devicePixelRatioF()));
    if (early.stereo && early.fullscreen) {
        widget->SetApplication(application);
        CPaths paths;
        if (!paths.InitUserPath(GLOBAL_APP_NAME)) {
            GlobalShowErrorRaw("Kein Benutzerordner gefunden: die Umgebungsvariable HOME ist nicht gesetzt");
            GlobalEndProgram(1, "***** Start refused: no home folder for the per-user folders");
            return 1;
        }
        widget->ParseArgs(argc, argv);
        widget->ArgsActions();
        widget->setWindowTitle(QStringLiteral(GLOBAL_APP_NAME));
    } else {
        widget->ParseArgs(argc, argv);
        widget->SetApplication(application);
        widget->setWindowTitle(QStringLiteral(GLOBAL_APP_NAME));
        widget->showMaximized();
    }

    if (!loadStyleSheet(application)) {
        GlobalShowErrorRaw("Fehler beim Laden der QSS .");
        GlobalEndProgram(1, "***** Start refused: daten/Stylesheets/main.qss cannot be read");
        return 1;
    }
    // A logout or a kill is no crash: without this the next start would take the run for
    // one and throw the caches away.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::signalTerminationRequested, widget.get(),
                     &CQGL_VelmoraRavave::EndOnRequest);
    return application->exec();
}
