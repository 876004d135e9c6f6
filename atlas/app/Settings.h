#pragma once

#include <QHash>
#include <QMap>
#include <QSettings>
#include <QVariant>

// One object's section of the program's INI settings file, with a table of defaults the
// owner registers. A key that holds its default is never stored: setting it back to the
// default removes it, and reading it then gives the default again.
//
// Settings hold proxy passwords among other things, so every file a Settings object
// writes first is created readable and writable by its owner only (mode 0600).
class Settings : public QSettings
{
    Q_OBJECT

public:
    // On the program's settings file (ApplicationServices::settingFile()).
    explicit Settings(const QString &group = QString());
    // On the given INI file; `unused` has no effect.
    Settings(const QString &fileName, bool unused, const QString &group);

    void setDefault(const QString &key, const QVariant &value);
    QVariant defaultValue(const QString &key) const;

    // The stored value; else `defaultValue` when it is not null; else the registered
    // default.
    virtual QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    virtual void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Every stored key of the current group and its subgroups with its value.
    QMap<QString, QVariant> allSettings() const;

    // Empties the whole settings file, every group included.
    static void reset();
    static void reset(const QString &fileName);

private:
    void open(const QString &group);
    // Creates the file with mode 0600 before anything is written to it.
    void ensurePrivateFile() const;
    static void ensurePrivateFile(const QString &fileName);

    QHash<QString, QVariant> m_defaults;
};
