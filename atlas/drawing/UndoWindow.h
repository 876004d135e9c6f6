#pragma once

#include <QMainWindow>

class QAction;
class QUndoStack;

// The holder of a view's undo history: the stack (at most 25 steps), its undo and redo
// actions and a list of the steps. The window is never shown.
class UndoWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int UndoLimit = 25;

    explicit UndoWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    QUndoStack *undoStack() const { return m_stack; }
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }

private:
    QWidget *createUndoWidget();

    QUndoStack *m_stack;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
};
