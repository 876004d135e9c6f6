/*
 * Turns each log call into a reference-counted record that several handles share, and writes its
 * text as one line when the last handle lets go. The level is checked once, when the record is
 * made, and a record that passes keeps a bare pointer to its log, so the log must outlive those
 * messages. One mutex guards the device, the level and the clock; appending to a record's text
 * takes no lock. A line that arrives while the device is closed is dropped.
 */
#include "Log.h"

#include <QAtomicInt>
#include <QMutexLocker>
#include <QTextStream>

struct Log::LogMessage::Record
{
    int level;
    Log *log; // null when the level was below the log's level at the time of making
    QAtomicInt count;
    QString text;
};

Log::LogMessage::LogMessage(Record *record)
    : d(record)
{
}

Log::LogMessage::LogMessage(const LogMessage &other)
    : d(other.d)
{
    d->count.ref();
}

Log::LogMessage &Log::LogMessage::operator=(const LogMessage &other)
{
    if (d != other.d) {
        // Releasing the old record may write its line and delete it; the new record is already
        // counted by then, and d is repointed last.
        other.d->count.ref();
        release();
        d = other.d;
    }
    return *this;
}

Log::LogMessage::~LogMessage()
{
    release();
}

void Log::LogMessage::release()
{
    // deref() is false only when the count reaches zero, so just one handle gets past this line. A
    // message with empty text leaves no line at all.
    if (d->count.deref())
        return;
    if (d->log && !d->text.isEmpty())
        d->log->write(d->level, d->text);
    delete d;
    d = nullptr;
}

Log::LogMessage &Log::LogMessage::operator<<(const QString &text)
{
    d->text += text;
    return *this;
}

Log::LogMessage &Log::LogMessage::operator<<(const char *text)
{
    d->text += QString::fromUtf8(text);
    return *this;
}

Log::LogMessage &Log::LogMessage::operator<<(QChar c)
{
    d->text += c;
    return *this;
}

Log::LogMessage &Log::LogMessage::operator<<(qint64 value)
{
    d->text += QString::number(value);
    return *this;
}

Log::LogMessage &Log::LogMessage::operator<<(int value)
{
    d->text += QString::number(value);
    return *this;
}

Log::LogMessage &Log::LogMessage::operator<<(double value)
{
    d->text += QString::number(value);
    return *this;
}

QString Log::LogMessage::text() const
{
    return d->text;
}

Log::Log()
    : m_clock([] { return QDateTime::currentDateTime(); })
{
}

Log::~Log()
{
    QMutexLocker lock(&m_mutex);
    closeLocked();
}

bool Log::open(const QString &fileName)
{
    QMutexLocker lock(&m_mutex);
    closeLocked();
    m_device.setFileName(fileName);
    m_device.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    return m_device.isOpen() && m_device.isWritable();
}

bool Log::open(FILE *stream)
{
    QMutexLocker lock(&m_mutex);
    closeLocked();
    if (!stream)
        return false;
    m_device.open(stream, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text,
                  QFileDevice::DontCloseHandle);
    return m_device.isOpen() && m_device.isWritable();
}

void Log::close()
{
    QMutexLocker lock(&m_mutex);
    closeLocked();
}

// The caller must already hold m_mutex; it is not recursive, so calling close() from open() or
// setLogLevel() would deadlock.
void Log::closeLocked()
{
    if (m_device.isOpen()) {
        m_device.flush();
        m_device.close();
    }
}

bool Log::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_device.isOpen();
}

QString Log::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_device.errorString();
}

Log::LogLevel Log::logLevel() const
{
    QMutexLocker lock(&m_mutex);
    return m_level;
}

void Log::setLogLevel(LogLevel level)
{
    if (level < Debug || level > Off)
        return;
    QMutexLocker lock(&m_mutex);
    m_level = level;
    // Going back to a lower level later does not reopen the device; that takes a new open().
    if (level == Off)
        closeLocked();
}

void Log::setClock(Clock clock)
{
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
}

Log::LogLevel Log::stringToLogLevel(const QString &name)
{
    // The order must match LogLevel, because the index is the level: "WARN" gives 3. An unknown
    // name gives 6, which setLogLevel ignores.
    static const QStringList names = {QStringLiteral("debug"), QStringLiteral("info"),
                                      QStringLiteral("notice"), QStringLiteral("warn"),
                                      QStringLiteral("error"), QStringLiteral("off")};
    const int index = names.indexOf(name.toLower());
    return LogLevel(index < 0 ? Off + 1 : index);
}

QStringList Log::logLevels()
{
    return {QStringLiteral("debug"), QStringLiteral("info"), QStringLiteral("notice"),
            QStringLiteral("warn"), QStringLiteral("error")};
}

QString Log::levelName(int level)
{
    switch (level) {
    case Debug: return QStringLiteral("debug");
    case Info: return QStringLiteral("info");
    case Notice: return QStringLiteral("notice");
    case Warn: return QStringLiteral("warn");
    case Error: return QStringLiteral("error");
    case Off: return QStringLiteral("off");
    default: return QStringLiteral("unknown");
    }
}

Log::LogMessage Log::log(LogLevel level, const QString &text)
{
    auto *record = new LogMessage::Record;
    record->level = level;
    // A message below the level still gets a record, so callers can append to it as usual; the
    // null log just keeps it from being written.
    record->log = level >= logLevel() ? this : nullptr;
    record->count.storeRelaxed(1);
    record->text = text;
    return LogMessage(record);
}

QString Log::formatLine(const QDateTime &time, int level, const QString &text)
{
    return time.toString(QStringLiteral("MMM dd HH:mm:ss.zzz")) + QStringLiteral(" [")
        + levelName(level) + QStringLiteral("] ") + text;
}

void Log::write(int level, const QString &text)
{
    QMutexLocker lock(&m_mutex);
    if (!m_device.isOpen())
        return;
    QTextStream stream(&m_device);
    stream.setCodec("UTF-8");
    // The clock runs with the mutex held, so a clock that logs to or queries this log would
    // deadlock.
    stream << formatLine(m_clock(), level, text) << '\n';
    stream.flush();
}
