#pragma once

#include <QObject>
#include <QStringList>

// The drag-and-drop exercise controller. While an exercise runs, the layer page hands it
// the layer selection instead of the map view, so the exercise's blank map shows it.
class DragAndDropManager2 : public QObject
{
    Q_OBJECT

public:
    explicit DragAndDropManager2(QObject *parent = nullptr);

    // Keeps the selection the exercise map is to show.
    void viewEbenen(const QStringList &selection);
    QStringList ebenen() const { return m_ebenen; }

private:
    QStringList m_ebenen;
};
