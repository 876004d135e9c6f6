#pragma once

#include "NewNodeFactory.h"

#include <QObject>
#include <QStringList>

#include <random>

// The drag-and-drop exercise controller. While an exercise runs, the layer page hands it
// the layer selection instead of the map view, so the exercise's blank map shows it.
class DragAndDropManager2 : public QObject
{
    Q_OBJECT

public:
    explicit DragAndDropManager2(QObject *parent = nullptr);
    ~DragAndDropManager2() override;

    // Keeps the selection the exercise map is to show.
    void viewEbenen(const QStringList &selection);
    QStringList ebenen() const { return m_ebenen; }

    // The question asked when fewer entries exist than tasks were asked for.
    static QString shortageText(int asked, int available);

    // Draws of the run: a category, an entry index. Both take a random number modulo the
    // count; tests seed the generator to repeat a run.
    void seedRandom(quint32 seed) { m_random.seed(seed); }
    QString category(const QStringList &categories);
    int drawIndex(int count);

private:
    QStringList m_ebenen;
    NewNodeFactory m_nodeFactory;
    std::mt19937 m_random{std::random_device{}()};
};
