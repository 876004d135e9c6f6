#pragma once

#include <QGraphicsPixmapItem>
#include <QList>
#include <QObject>

class QGraphicsScene;

// One symbol of the measuring tool: a picture the user drags over the map to compare
// with it (a scale ruler, a symbol of the legend).
class MesswerkzeugItem2 : public QGraphicsPixmapItem
{
public:
    enum { Type = QGraphicsItem::UserType + 24 };
    explicit MesswerkzeugItem2(const QPixmap &picture);
    int type() const override { return Type; }
};

// The measuring tool of a map view: the legend's measuring symbols as movable items of
// the view's scene, in the order they were added.
class Messwerkzeug : public QObject
{
    Q_OBJECT

public:
    explicit Messwerkzeug(QGraphicsScene *scene, QObject *parent = nullptr);
    ~Messwerkzeug() override;

    // Adds a hidden symbol, sized for the zoom level, at the centre of the scene.
    void setMessItem(const QPixmap &picture, float zoom);
    void showMessItems(bool show);
    // An index outside the list is ignored.
    void showMessItems(int index, bool show);
    // Hides every symbol, takes it out of the scene and forgets it.
    void reset();
    // With `centre`: centres every symbol on the scene at the scene's zoom level.
    void reposition(bool centre);

    const QList<MesswerkzeugItem2 *> &items() const { return m_items; }

private:
    QGraphicsScene *m_scene;
    QList<MesswerkzeugItem2 *> m_items;
};
