/*
 * Sets up the Qt application and holds the argument table, language and log that its static
 * methods share. parseArguments fills the table, initialize opens the log and sets level and
 * language from it, and validateArguments then reports what was wrong; its log file check looks at
 * the log that initialize opened, so it has to come after. Qt's own messages pass through
 * myMsgHandler and wLog into the same log from construction until the destructor puts the previous
 * handler back.
 */
#include "Application.h"

#include "ApplicationSettings.h"
#include "FileStructure.h"
#include "LanguageSupport.h"
#include "MessageWidget.h"
#include "MyNativeEventFilter.h"
#include "ProcessHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QShortcut>

#include <cstdio>
#include <cstdlib>

QMap<QString, QString> Application::mArgs;
QString Application::mLanguage;
Log Application::mLog;

// QApplication keeps the reference to argc and may remove options it handles itself, so argc and
// argv must stay valid as long as this object lives.
Application::Application(const QStringList &, int &argc, char **argv)
    : QApplication(argc, argv)
{
    // No translator is installed yet, so this is the German name itself.
    setApplicationName(QCoreApplication::translate("QObject", "VelmoraAtlas"));
    m_previousHandler = qInstallMessageHandler(myMsgHandler);
    nativeFilter = new MyNativeEventFilter(this);
    installNativeEventFilter(nativeFilter);
}

Application::~Application()
{
    // Taken out of event delivery before it is deleted, so that no native event is passed to a
    // dead object.
    removeNativeEventFilter(nativeFilter);
    delete nativeFilter;
    // The handler writes to the class-wide log, which outlives the application object
    // only until the end of the process.
    qInstallMessageHandler(m_previousHandler);
}

void Application::parseArguments(const QStringList &list)
{
    // Entries added by setInternArguments are lost here too, so those must be set after parsing.
    mArgs.clear();
    for (int i = 0; i < list.size(); ++i) {
        QString key = list.at(i).toLower();
        QString value;
        if (key.startsWith(QLatin1String("--")))
            key.remove(0, 2);
        else if (key.startsWith(QLatin1Char('-')))
            key.remove(0, 1);
        // "--Lang de Scene" gives "lang" the value "de", and "scene" becomes a key with an empty
        // value. A value key at the end of the list also gets an empty value.
        if (i + 1 < list.size() && argNeedsValue(key))
            value = list.at(++i);
        mArgs.insert(key, value);
    }
}

bool Application::argNeedsValue(const QString &key)
{
    return key == QLatin1String("lang") || key == QLatin1String("logfile")
        || key == QLatin1String("loadfile") || key == QLatin1String("loglevel");
}

bool Application::validateArguments(QString &error)
{
    const auto lang = mArgs.constFind(QStringLiteral("lang"));
    if (lang != mArgs.constEnd() && !LanguageSupport::isValidLanguageCode(lang.value())) {
        error = tr("Ungültiger Sprachcode spezifiziert: ") + lang.value();
        return false;
    }
    const auto level = mArgs.constFind(QStringLiteral("loglevel"));
    if (level != mArgs.constEnd() && !Log::logLevels().contains(level.value())) {
        error = tr("Ungültiges Logging level spezifiziert: ") + level.value();
        return false;
    }
    const auto file = mArgs.constFind(QStringLiteral("logfile"));
    // Tests the result of opening, not the path: the log must already have been opened by
    // initialize.
    if (file != mArgs.constEnd() && !mLog.isOpen()) {
        error = tr("Die Logdatei '%1' kann nicht geöffnet werden: %2").arg(file.value(), mLog.errorString());
        return false;
    }
    return true;
}

void Application::setInternArguments(const QString &key, const QString &value)
{
    // The key is stored as given, without the clean-up of parseArguments; to be found as "lang" or
    // "logfile" it must be lower-case and without dashes.
    mArgs.insert(key, value);
}

void Application::removeInternArgument(const QString &key)
{
    mArgs.remove(key);
}

int Application::initialize()
{
    if (!m_messageWidget)
        m_messageWidget = new MessageWidget;

    // The two arguments combine in four ways: a file alone logs from Notice, a level alone logs to
    // standard output, both log to the file at the given level, and neither turns the log off.
    const bool hasFile = mArgs.contains(QStringLiteral("logfile"));
    const bool hasLevel = mArgs.contains(QStringLiteral("loglevel"));
    if (hasFile) {
        // A failure to open is not reported here; validateArguments finds it through isOpen.
        mLog.open(logFilePath(mArgs.value(QStringLiteral("logfile"))));
        if (!hasLevel)
            mLog.setLogLevel(Log::Notice);
    }
    if (hasLevel) {
        mLog.setLogLevel(Log::stringToLogLevel(mArgs.value(QStringLiteral("loglevel"))));
        if (!hasFile)
            mLog.open(stdout);
    }
    if (!hasFile && !hasLevel)
        mLog.setLogLevel(Log::Off);

    // The result is ignored, so a failed change leaves the language as it was and start-up goes
    // on.
    if (mArgs.contains(QStringLiteral("lang")))
        setLanguage(mArgs.value(QStringLiteral("lang")));
    return 0;
}

QString Application::logFilePath(const QString &value)
{
    if (QDir::isAbsolutePath(value))
        return QDir::toNativeSeparators(value);
    // Keeps only the last part of a relative value: "../../x/run.log" becomes "run.log" in the
    // "Temp" folder.
    QString name = QFileInfo(value).fileName();
    // These two names survive fileName() and would point to a folder instead of a file in it.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name.clear();
    return QDir::toNativeSeparators(FileStructure::userDocumentPath(QStringLiteral("Temp"))
                                    + QLatin1Char('/') + name);
}

void Application::repaintRequest(bool)
{
}

bool Application::nativeEventFilter(const QByteArray &, void *, long *)
{
    // By Qt's convention false lets the event go on to its normal handling.
    return false;
}

void Application::myMsgHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // libpng warns about every colour profile of the interface images.
    if (text.contains(QLatin1String("libpng warning: iCCP:")))
        return;

    // Held in a variable because the pointers passed to fprintf must stay valid through the call;
    // the log gets the original text.
    const QByteArray local = text.toLocal8Bit();
    // Release builds of Qt give no file or function name.
    const char *file = context.file ? context.file : "";
    const char *function = context.function ? context.function : "";
    const unsigned line = static_cast<unsigned>(context.line);

    // Log levels sit lower than Qt's names suggest: a warning is logged as Notice, a critical
    // message as Warn and a fatal one as Error.
    switch (type) {
    case QtDebugMsg:
        std::fprintf(stderr, "Debug: %s (%s:%u, %s)\n", local.constData(), file, line, function);
        wLog(Log::Debug, QStringLiteral("QtDebugMsg: ") + text);
        break;
    case QtWarningMsg:
        std::fprintf(stderr, "Warning: %s (%s:%u, %s)\n", local.constData(), file, line, function);
        wLog(Log::Notice, QStringLiteral("QtWarningMsg: ") + text);
        break;
    case QtCriticalMsg:
        std::fprintf(stderr, "Critical: %s (%s:%u, %s)\n", local.constData(), file, line, function);
        wLog(Log::Warn, QStringLiteral("QtCriticalMsg: ") + text);
        break;
    case QtFatalMsg:
        std::fprintf(stderr, "Fatal: %s (%s:%u, %s)\n", local.constData(), file, line, function);
        wLog(Log::Error, QStringLiteral("QtFatalMsg: ") + text);
        // Does not return, so the case needs no break.
        std::abort();
    // Info messages go neither to standard error nor to the log.
    case QtInfoMsg:
        break;
    }
}

Log::LogMessage Application::wLog(Log::LogLevel level, const QString &text)
{
    return mLog.log(level, text);
}

QString Application::language()
{
    // The system's language is looked up once and remembered; no translation is installed by this,
    // which takes setLanguage.
    if (mLanguage.isEmpty())
        mLanguage = QLocale::system().language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
    return mLanguage;
}

bool Application::setLanguage(const QString &code)
{
    const QString wanted = code.isEmpty() ? ApplicationSettings().getLanguageCode() : code;
    if (!LanguageSupport::translate(wanted))
        return false;
    // Stores the resolved code, not the argument, so that after an empty code language() gives the
    // one from the settings.
    mLanguage = wanted;
    return true;
}

void Application::createShortcut(const QKeySequence &sequence, QWidget *widget, const QObject *receiver,
                                 const char *slot)
{
    auto *shortcut = new QShortcut(sequence, widget);
    shortcut->setContext(Qt::WindowShortcut);
    // A connection by name is checked only at run time: the slot must be written as by SLOT(), and
    // a misspelt one compiles but never fires.
    connect(shortcut, SIGNAL(activated()), receiver, slot);
}

void Application::createShortcut(const QString &sequence, QWidget *widget, const QObject *receiver,
                                 const char *slot)
{
    createShortcut(QKeySequence(sequence, QKeySequence::NativeText), widget, receiver, slot);
}

int Application::run()
{
    return exec();
}

void Application::end()
{
    // Only announces the shutdown; leaving the event loop is up to the receivers of the signal.
    emit signalShutdown();
}

void Application::checkSplashscreen()
{
}

void Application::slotOnEventLoopStarted()
{
    emit signalRunning();
}

bool isAppRunning(const QString &pidFilePath)
{
    QString error;
    const long long pid = ReadPidfile(pidFilePath, &error);
    // An id of zero or below counts as not running, and the error text is dropped.
    return pid > 0 && IsProcessRunning(pid);
}
