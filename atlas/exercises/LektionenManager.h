#pragma once

#include <QObject>

class DragAndDropManager2;
class QWidget;

// The exercise manager of the running product: its lesson window and whether a lesson
// runs.
class LektionenManager : public QObject
{
    Q_OBJECT

public:
    explicit LektionenManager(QObject *parent = nullptr);
    ~LektionenManager() override;

    // The lesson window, made on first use.
    QWidget *lektionenWidget();
    bool hasLektionenWidget() const { return m_widget != nullptr; }
    bool isLessonRunning() const { return m_lessonRunning; }
    // True while an exercise runs: the layer selection then goes to the exercise.
    void setStarted(bool started) { m_started = started; }
    bool isStarted() const { return m_started; }
    // The drag-and-drop exercise controller, made on first use.
    DragAndDropManager2 *dragAndDropManager();
    // Ends the running game and closes the lesson windows.
    void closeLessons();
    // Keeps the chosen categories; there is no choice to keep until lessons open.
    void deinitialize();
    void retranslateUi();

private:
    QWidget *m_widget = nullptr;
    bool m_lessonRunning = false;
    bool m_started = false;
    DragAndDropManager2 *m_dragAndDrop = nullptr;
};
