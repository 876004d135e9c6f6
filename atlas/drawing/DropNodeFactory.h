#pragma once

class QGraphicsItem;
class QGraphicsObject;
class QString;
struct NodePayload;

// Makes the exercise node that a drop on the exercise layer rebuilds. The nodes belong to
// the exercises, which this library does not use: the exercises install the factory.
// A node whose double clicks are to be relayed declares signalMouseDoubleClick(int, QString).
class DropNodeFactory
{
public:
    virtual ~DropNodeFactory() = default;

    // A node as a child of `parent`, showing `dropText`, the payload's label picture and,
    // when it has one, its picture with the caption. The caller places it.
    virtual QGraphicsObject *createNode(const NodePayload &payload, const QString &dropText,
                                        QGraphicsItem *parent) = 0;

    // Installs the factory; the caller keeps ownership. Null uninstalls.
    static void install(DropNodeFactory *factory) { s_instance = factory; }
    static DropNodeFactory *instance() { return s_instance; }

private:
    static inline DropNodeFactory *s_instance = nullptr;
};
