#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QVariant>

class QShortcut;
class Settings;

// A main window that comes back where it was: its geometry lives under "Geometry" in the
// window's own group of the settings file, is stored on every hide and at destruction,
// and is put back before every change from hidden to shown. Subclasses get a settings
// object on the same group and a one-line way to bind a key sequence to a slot.
class ApplicationWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit ApplicationWindow(const QString &name, QWidget *parent = nullptr,
                               Qt::WindowFlags flags = Qt::WindowFlags());
    ~ApplicationWindow() override;

    QString settingsName() const { return m_settingsName; }

    void saveWindowState();
    void restoreWindowState();

    // Binds the key sequence, given in native text such as "Esc" or "Ctrl+W", to a slot of
    // this window, written as by SLOT(), for example SLOT(close()). The key acts only while
    // this window itself is the active one, not while one of its tool windows is.
    void setShortcut(const QString &keys, const char *slot);

    void saveSetting(const QString &key, const QVariant &value);
    QVariant getSetting(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void beginSettingGroup(const QString &group);
    void endSettingGroup();

public slots:
    void setVisible(bool visible) override;
    virtual void showWindow();

protected:
    // Called when the window is shown and no geometry is stored.
    virtual void setDefaultGeometry();
    // Called after a stored geometry has been applied.
    virtual void geometryRestored();

    void changeEvent(QEvent *event) override;

private:
    struct WindowKey
    {
        QShortcut *shortcut;
        QKeySequence keys;
    };
    // Gives the shortcuts of setShortcut() their keys while this window is active and
    // takes them away while another window, such as one of its tool windows, is.
    void followActivation();

    QList<WindowKey> m_windowKeys;
    QString m_settingsName;
    Settings *m_windowSettings;
};
