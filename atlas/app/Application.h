#pragma once

#include "Log.h"

#include <QApplication>
#include <QByteArray>
#include <QKeySequence>
#include <QMap>
#include <QString>
#include <QStringList>

class MessageWidget;
class MyNativeEventFilter;
class QWidget;

// The atlas program's application base over QApplication: the argument table of the
// command line with its check, the Qt message handler that feeds the program log, the
// log itself, the interface language, the program-wide message box and the signal that
// tells the platform object that the event loop runs.
//
// The argument table, the language and the log are class-wide: they exist once per
// process and are asked for from everywhere.
class Application : public QApplication
{
    Q_OBJECT

public:
    // `arguments` is not used here; the application object rewrites and parses it.
    Application(const QStringList &arguments, int &argc, char **argv);
    ~Application() override;

    // Fills the argument table from the list: keys lower-cased without their leading "-"
    // or "--"; a key of `argNeedsValue` takes the next entry as its value; a repeated key
    // keeps its last value.
    static void parseArguments(const QStringList &list);
    // Whether a key takes the next entry of the command line as its value.
    static bool argNeedsValue(const QString &key);
    // Checks "lang", "loglevel" and "logfile", in this order; the first failure gives
    // false and its text.
    static bool validateArguments(QString &error);
    static void setInternArguments(const QString &key, const QString &value);
    static void removeInternArgument(const QString &key);
    static const QMap<QString, QString> &argumentTable() { return mArgs; }

    // Creates the message box object unless it exists, opens the log and sets its level
    // from "logfile" and "loglevel", and the language from "lang". Returns 0.
    virtual int initialize();
    virtual void repaintRequest(bool on);
    virtual bool nativeEventFilter(const QByteArray &eventType, void *message, long *result);

    // The Qt message handler: standard error and the program log.
    static void myMsgHandler(QtMsgType type, const QMessageLogContext &context, const QString &text);
    // Starts a message in the program log.
    static Log::LogMessage wLog(Log::LogLevel level, const QString &text);
    static Log &programLog() { return mLog; }
    // Where the log file of a "logfile" value lies: a relative value is reduced to its
    // file name in the user's "Temp" folder, so the value never reaches outside it; an
    // absolute path is taken as it is.
    static QString logFilePath(const QString &value);

    // The current interface language: the code set last, else "de" on a German system
    // and "en" on any other.
    static QString language();
    // Installs the translations of the code (empty: the stored "LanguageCode"); the
    // language changes only when that succeeds.
    static bool setLanguage(const QString &code);

    // A shortcut on the widget, which owns it, active while the widget's window is.
    static void createShortcut(const QKeySequence &sequence, QWidget *widget, const QObject *receiver,
                               const char *slot);
    static void createShortcut(const QString &sequence, QWidget *widget, const QObject *receiver,
                               const char *slot);

    int run();
    void end();
    // Called before dialogs open while a splash screen may still be up; nothing to do.
    void checkSplashscreen();

signals:
    void signalRunning();
    void signalShutdown();

public slots:
    void slotOnEventLoopStarted();

protected:
    MessageWidget *m_messageWidget = nullptr;

private:
    static QMap<QString, QString> mArgs;
    static QString mLanguage;
    static Log mLog;

    MyNativeEventFilter *nativeFilter = nullptr;
    QtMessageHandler m_previousHandler = nullptr;
};

// Whether the process named in the process-id file is alive.
bool isAppRunning(const QString &pidFilePath);
