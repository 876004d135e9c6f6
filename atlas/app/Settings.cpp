/*
 * Layers a table of registered defaults over an INI file. Reads fall back to that table, while
 * writes compare with it first, so that the file holds only values that differ from it. The first
 * real write creates the file before QSettings touches it, and removing or resetting does nothing
 * while no file exists. Defaults are looked up by the key as passed, without the current group.
 */
#include "Settings.h"

#include "ApplicationServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString programSettingsFile()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->settingFile() : QString();
}

} // namespace

Settings::Settings(const QString &group)
    : QSettings(programSettingsFile(), QSettings::IniFormat)
{
    open(group);
}

Settings::Settings(const QString &fileName, bool, const QString &group)
    : QSettings(fileName, QSettings::IniFormat)
{
    open(group);
}

void Settings::open(const QString &group)
{
    // The codec has to be set before any value is read or written.
    setIniCodec("UTF-8");
    if (!group.isEmpty())
        beginGroup(group);
}

void Settings::setDefault(const QString &key, const QVariant &value)
{
    m_defaults.insert(key, value);
}

QVariant Settings::defaultValue(const QString &key) const
{
    return m_defaults.value(key);
}

QVariant Settings::value(const QString &key, const QVariant &defaultValue) const
{
    // A null variant counts as no fallback too, so passing QVariant(QString()) still gives the
    // registered default.
    const bool noFallbackGiven = !defaultValue.isValid() || defaultValue.isNull();
    return QSettings::value(key, noFallbackGiven ? this->defaultValue(key) : defaultValue);
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    // With a default of 40, setting 40 removes the key, setting 50 stores it, and setting 50 again
    // writes nothing. This test comes first, so the comparison below can match only a stored
    // value.
    if (value == defaultValue(key)) {
        remove(key);
        return;
    }
    if (value == this->value(key))
        return;
    ensurePrivateFile();
    QSettings::setValue(key, value);
}

void Settings::remove(const QString &key)
{
    // Without a file there is nothing stored to remove, and removing would create it.
    if (!QFileInfo::exists(fileName()))
        return;
    QSettings::remove(key);
}

QMap<QString, QVariant> Settings::allSettings() const
{
    QMap<QString, QVariant> settings;
    const QStringList keys = allKeys();
    // Keys of subgroups come as "sub/key"; defaults that are not stored do not appear.
    for (const QString &key : keys)
        settings.insert(key, value(key));
    return settings;
}

void Settings::reset()
{
    reset(programSettingsFile());
}

void Settings::reset(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    QSettings all(fileName, QSettings::IniFormat);
    all.clear();
    all.sync();
}

void Settings::ensurePrivateFile() const
{
    ensurePrivateFile(fileName());
}

void Settings::ensurePrivateFile(const QString &fileName)
{
    // An existing file is left as it is, with its own mode.
    if (fileName.isEmpty() || QFileInfo::exists(fileName))
        return;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Created with its final mode at once, so it is never readable by others; Qt keeps
    // the permissions of an existing file when it rewrites it.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    // O_EXCL makes the call fail if the file has appeared since the check above; there is then no
    // descriptor to close.
    if (fd >= 0)
        ::close(fd);
}
