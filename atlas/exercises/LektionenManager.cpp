#include "LektionenManager.h"

#include "DragAndDropManager2.h"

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

DragAndDropManager2 *LektionenManager::dragAndDropManager()
{
    if (!m_dragAndDrop)
        m_dragAndDrop = new DragAndDropManager2(this);
    return m_dragAndDrop;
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
