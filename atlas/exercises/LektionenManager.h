#pragma once

#include <QObject>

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
    // Ends the running game and closes the lesson windows.
    void closeLessons();
    // Keeps the chosen categories; there is no choice to keep until lessons open.
    void deinitialize();
    void retranslateUi();

private:
    QWidget *m_widget = nullptr;
    bool m_lessonRunning = false;
};
