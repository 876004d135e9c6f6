/*
 * Sets up a limited undo stack, a list view of its steps and the actions that drive it. The
 * constructor creates the stack first, because `createUndoWidget` binds both the view and the
 * actions to it. The action getters return null until that call has run, so they are valid once
 * construction is done.
 */
#include "UndoWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolBar>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>

UndoWindow::UndoWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_stack(new QUndoStack(this))
{
    // Qt accepts a limit only while the stack is empty, so it is set before any step can be
    // pushed.
    m_stack->setUndoLimit(UndoLimit);
    QToolBar *bar = addToolBar(QStringLiteral("Undo"));
    bar->setMovable(false);
    bar->setFloatable(false);
    setCentralWidget(createUndoWidget());
}

QWidget *UndoWindow::createUndoWidget()
{
    // Made without a parent; `setCentralWidget` in the constructor takes ownership.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("mDockWidgetContents"));
    auto *column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("mVboxLayout1"));
    column->setSpacing(4);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("mHboxLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *label = new QLabel(QStringLiteral("Undo limit"), contents);
    label->setObjectName(QStringLiteral("mLabel"));
    row->addWidget(label);
    // Shown for completeness; the limit stays fixed.
    auto *limit = new QSpinBox(contents);
    limit->setObjectName(QStringLiteral("mUndoLimit"));
    row->addWidget(limit);
    column->addLayout(row);
    auto *view = new QUndoView(m_stack, contents);
    view->setObjectName(QStringLiteral("undoView"));
    view->setAlternatingRowColors(false);
    column->addWidget(view);

    // Both actions belong to the window and follow the stack, enabled only while it can undo or
    // redo.
    m_undoAction = m_stack->createUndoAction(this, QString());
    m_redoAction = m_stack->createRedoAction(this, QString());
    m_undoAction->setShortcut(QKeySequence(tr("Ctrl+Z")));
    // Redo answers to two key sequences, hence `setShortcuts` instead of `setShortcut`.
    m_redoAction->setShortcuts({QKeySequence(tr("Ctrl+Y")), QKeySequence(tr("Shift+Ctrl+Z"))});
    QToolBar *pointer = new QToolBar(QStringLiteral("Pointer type"), this);
    addToolBar(Qt::BottomToolBarArea, pointer);
    pointer->addAction(m_undoAction);
    pointer->addAction(m_redoAction);
    return contents;
}
