#pragma once

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

// The program's diagnostic log: messages are filtered by level when they are made and
// each one is written as a single time-stamped line. A message is a shared handle, so a
// caller can append to it in several steps; the line is written when its last handle goes.
//
// Writing is serialised by a lock, so worker threads and Qt's message handler can log at
// the same time without interleaving lines.
class Log
{
public:
    enum LogLevel : int {
        Debug = 0,
        Info = 1,
        Notice = 2,
        Warn = 3,
        Error = 4,
        Off = 5
    };

    // Gives the time stamp of each line; tests pin it, the program uses the local time.
    using Clock = std::function<QDateTime()>;

    class LogMessage
    {
    public:
        LogMessage(const LogMessage &other);
        LogMessage &operator=(const LogMessage &other);
        ~LogMessage();

        // Appends to the message text. Handles of one message may be used on different
        // threads, but appending is not synchronised: one thread at a time appends.
        LogMessage &operator<<(const QString &text);
        LogMessage &operator<<(const char *text);
        LogMessage &operator<<(QChar c);
        LogMessage &operator<<(qint64 value);
        LogMessage &operator<<(int value);
        LogMessage &operator<<(double value);

        QString text() const;

    private:
        friend class Log;
        struct Record;
        explicit LogMessage(Record *record);
        void release();

        Record *d;
    };

    Log();
    ~Log();
    Log(const Log &) = delete;
    Log &operator=(const Log &) = delete;

    bool open(const QString &fileName);
    // The stream stays open after the log closes it.
    bool open(FILE *stream);
    void close();
    bool isOpen() const;
    // The error text of the last failed open.
    QString errorString() const;

    LogLevel logLevel() const;
    // Values above Off are ignored; Off also closes the device.
    void setLogLevel(LogLevel level);

    void setClock(Clock clock);

    static LogLevel stringToLogLevel(const QString &name);
    // The names a user may give; "off" is not among them.
    static QStringList logLevels();
    static QString levelName(int level);

    LogMessage log(LogLevel level, const QString &text);

    // The line as it goes into the file, without the line end.
    static QString formatLine(const QDateTime &time, int level, const QString &text);

private:
    void write(int level, const QString &text);
    void closeLocked();

    mutable QMutex m_mutex;
    QFile m_device;
    LogLevel m_level = Notice;
    Clock m_clock;
};
