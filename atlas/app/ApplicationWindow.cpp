#include "ApplicationWindow.h"

#include "Settings.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>

namespace {

const char geometryKey[] = "Geometry";

} // namespace

ApplicationWindow::ApplicationWindow(const QString &name, QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_settingsName(name)
    , m_windowSettings(new Settings(name))
{
}

ApplicationWindow::~ApplicationWindow()
{
    saveWindowState();
    delete m_windowSettings;
}

void ApplicationWindow::saveWindowState()
{
    // Settings leaves an unchanged value alone, so an unmoved window writes nothing.
    m_windowSettings->setValue(geometryKey, saveGeometry());
}

void ApplicationWindow::restoreWindowState()
{
    const QByteArray geometry = m_windowSettings->value(geometryKey, QVariant(QByteArray())).toByteArray();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
        geometryRestored();
    } else {
        setDefaultGeometry();
    }
}

void ApplicationWindow::setShortcut(const QString &keys, const char *slot)
{
    const QKeySequence sequence(keys, QKeySequence::NativeText);
    auto *shortcut = new QShortcut(sequence, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, SIGNAL(activated()), this, slot);
    m_windowKeys.append({shortcut, sequence});
}

void ApplicationWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        followActivation();
    QMainWindow::changeEvent(event);
}

void ApplicationWindow::followActivation()
{
    // Qt hands a window's shortcuts also the keys typed in its floating tool windows: Esc
    // there would ask to quit the program, and beside a panel's own Esc neither would act.
    // A shortcut without keys takes no part, where a disabled one still makes a clash.
    const bool own = QApplication::activeWindow() == this;
    for (const WindowKey &key : qAsConst(m_windowKeys))
        key.shortcut->setKey(own ? key.keys : QKeySequence());
}

void ApplicationWindow::saveSetting(const QString &key, const QVariant &value)
{
    m_windowSettings->setValue(key, value);
}

QVariant ApplicationWindow::getSetting(const QString &key, const QVariant &defaultValue) const
{
    return m_windowSettings->value(key, defaultValue);
}

void ApplicationWindow::beginSettingGroup(const QString &group)
{
    m_windowSettings->beginGroup(group);
}

void ApplicationWindow::endSettingGroup()
{
    m_windowSettings->endGroup();
}

void ApplicationWindow::setVisible(bool visible)
{
    if (!visible)
        saveWindowState();
    else if (!isVisible())
        restoreWindowState();
    QMainWindow::setVisible(visible);
}

void ApplicationWindow::showWindow()
{
    show();
}

void ApplicationWindow::setDefaultGeometry()
{
}

void ApplicationWindow::geometryRestored()
{
}
