#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointF>

// The tool half of a map view's drawing controller: the current drawing tool and the
// picture that the stamp tool places. Its enumerations are plain integers shared by the
// items, the controller and its undo history; path items store their paint mode.
class PaintItem : public QObject
{
    Q_OBJECT

public:
    // The drawing tool of a view, and the kind of path a path item was drawn with. 9, 13
    // and values above 16 select no drawing: a press inserts nothing.
    enum PaintMode {
        NoPaint = 0,
        Freehand = 1,
        Line = 2,
        PolyLine = 3,
        FreehandFill = 4,
        PolygonFill = 5,
        Text = 6,
        FreehandText = 7,
        Distance = 8,
        FlagObject = 10,
        TriangleFill = 11,
        RectFill = 12,
        CircleFill = 14,
        QuarterCircleFill = 15,
        CustomObject = 16
    };
    // The phase of the mouse handed to the tools; the path timer ends a path as a double click.
    enum MouseMode { MousePress = 0, MouseMove = 1, MouseRelease = 2, MouseDoubleClick = 3 };
    // What an item reports after a handle drag; other values are ignored.
    enum TransformType { TransformScale = 1, TransformRotate = 2 };
    Q_ENUM(PaintMode)
    Q_ENUM(MouseMode)
    Q_ENUM(TransformType)

    explicit PaintItem(QObject *parent = nullptr);

    int paintMode() const { return m_paintMode; }
    // Switches to the tool of the mode; the flag does not change the result.
    void setPaintMode(int mode, bool flag);

    // The picture the stamp tool places and its anchor, in fractions of the picture's
    // width and height; nothing else changes.
    void setCustomObject(const QPixmap &pixmap, const QPointF &offset);
    QPixmap customObject() const { return m_customObject; }
    QPointF customObjectOffset() const { return m_customObjectOffset; }

private:
    int m_paintMode = NoPaint;
    QPixmap m_customObject;
    QPointF m_customObjectOffset;
};
