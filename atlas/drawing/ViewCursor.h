#pragma once

#include <QCursor>

// The cursor of the map views, as the drawing items ask for it while the pointer is over
// them or drags a handle. The views' cursor is kept by the view control, which sits above
// the drawing layer: it installs its implementation here when it makes the drawing
// layers. Without one installed the requests go nowhere.
class ViewCursor
{
public:
    virtual ~ViewCursor() = default;

    // The cursor the views show now.
    virtual QCursor viewCursor() const = 0;
    virtual void setViewCursor(const QCursor &cursor, bool active) = 0;
    // A cursor by kind (1: a Qt cursor shape, `id` the shape) and id.
    virtual void setViewCursor(int kind, int id, bool active) = 0;
    // Gives the views the cursor of the current drawing tool back.
    virtual void restoreToolCursor() = 0;
    // A cursor by kind (0: the product's own cursor of the id, 1: a Qt cursor shape) and id.
    virtual QCursor cursorOf(int kind, int id) const
    {
        return kind == 1 ? QCursor(Qt::CursorShape(id)) : QCursor(Qt::ArrowCursor);
    }

    // Installs the views' cursor; the caller keeps ownership. Null uninstalls.
    static void install(ViewCursor *cursor) { s_instance = cursor; }
    static ViewCursor *instance() { return s_instance; }

    // The requests the items make, passed on to the installed implementation.
    static QCursor current() { return s_instance ? s_instance->viewCursor() : QCursor(); }
    static void set(const QCursor &cursor) { if (s_instance) s_instance->setViewCursor(cursor, true); }
    static void set(int kind, int id) { if (s_instance) s_instance->setViewCursor(kind, id, true); }
    static void restoreTool() { if (s_instance) s_instance->restoreToolCursor(); }
    // The product's own cursor of that id; the arrow while none is installed.
    static QCursor productCursor(int id) { return s_instance ? s_instance->cursorOf(0, id) : QCursor(Qt::ArrowCursor); }

private:
    static inline ViewCursor *s_instance = nullptr;
};
