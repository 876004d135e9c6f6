#pragma once

#include <QObject>

class QUndoCommand;
class QUndoStack;

// The undo history of one view's drawings: reports whether undo and redo are possible
// and whether the drawings are unchanged since they were last saved.
class UndoRedoManager : public QObject
{
    Q_OBJECT
public:
    explicit UndoRedoManager(QObject *parent = nullptr);

    // Runs the command and keeps it for undo; the stack owns it.
    void push(QUndoCommand *command);
    void undo();
    void redo();
    void setClean();
    bool canUndo() const;
    bool canRedo() const;
    bool isClean() const;
    // Forgets the whole history.
    void resetUndoRedo();

signals:
    void signalCanRedoChanged(bool canRedo);
    void signalCanUndoChanged(bool canUndo);
    void signalCleanChanged(bool clean);

private:
    QUndoStack *m_stack;
};
