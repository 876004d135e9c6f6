#include "UndoRedoManager.h"

#include <QUndoStack>

UndoRedoManager::UndoRedoManager(QObject *parent)
    : QObject(parent)
    , m_stack(new QUndoStack(this))
{
    connect(m_stack, &QUndoStack::canRedoChanged, this, &UndoRedoManager::signalCanRedoChanged);
    connect(m_stack, &QUndoStack::canUndoChanged, this, &UndoRedoManager::signalCanUndoChanged);
    connect(m_stack, &QUndoStack::cleanChanged, this, &UndoRedoManager::signalCleanChanged);
}

void UndoRedoManager::push(QUndoCommand *command)
{
    m_stack->push(command);
}

void UndoRedoManager::undo()
{
    m_stack->undo();
}

void UndoRedoManager::redo()
{
    m_stack->redo();
}

void UndoRedoManager::setClean()
{
    m_stack->setClean();
}

bool UndoRedoManager::canUndo() const
{
    return m_stack->canUndo();
}

bool UndoRedoManager::canRedo() const
{
    return m_stack->canRedo();
}

void UndoRedoManager::resetUndoRedo()
{
    m_stack->clear();
}

bool UndoRedoManager::isClean() const
{
    return m_stack->isClean();
}
