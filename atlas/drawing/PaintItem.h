#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointF>

// The tool half of a map view's drawing controller: the current drawing tool and the
// picture that the stamp tool places. Mode 16 is the stamp mode; 0 means no drawing tool.
class PaintItem : public QObject
{
    Q_OBJECT

public:
    enum PaintMode { NoPaint = 0, CustomObject = 16 };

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
