#include "LektionenManager.h"

#include <QWidget>

LektionenManager::LektionenManager(QObject *parent)
    : QObject(parent)
{
}

LektionenManager::~LektionenManager()
{
    delete m_widget;
}

QWidget *LektionenManager::lektionenWidget()
{
    if (!m_widget) {
        m_widget = new QWidget;
        m_widget->setObjectName(QStringLiteral("LektionenWidget"));
    }
    return m_widget;
}

void LektionenManager::closeLessons()
{
    m_lessonRunning = false;
    if (m_widget)
        m_widget->close();
}

void LektionenManager::deinitialize()
{
}

void LektionenManager::retranslateUi()
{
}
