#pragma once

#include "GraphicsItemTypes.h"
#include "MyAbstractContent.h"
#include "TextPlaceholder.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QString>

class BezierCubicItem;
class QTextDocument;

// A text the user writes on a map view: a rich-text document measured block by block and
// painted glyph by glyph in one colour, as lines or laid along a curve the user bends with
// the curve editor (optionally with a jitter, the "shake"). The handles stretch the
// painted text to the content rectangle.
class TextContent : public MyAbstractContent
{
    Q_OBJECT
    Q_PROPERTY(QString html READ toHtml WRITE setHtml)
    Q_PROPERTY(bool hasShape READ hasShape NOTIFY signalNotifyHasShape)
    Q_PROPERTY(bool shapeEditing READ isShapeEditing WRITE setShapeEditing NOTIFY signalNotifyShapeEditing)
    Q_PROPERTY(QPainterPath shapePath READ shapePath WRITE setShapePath)

public:
    enum { Type = GraphicsItemType::TextContent };

    explicit TextContent(bool fadeIn = false, QGraphicsScene *scene = nullptr, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QString contentName() const override { return tr("Text"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;
    // The natural height of the text at `width`.
    int contentHeightForWidth(int width) const override;
    bool fromXml(QDomElement element, const TSizes *sizes) override;
    void toXml(QDomElement element, const TSizes *sizes) override;

    // A text box keeps its size on the map as a whole.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoom(scene, zoom); }

    // What a new text item shows until the user writes: in German when the interface
    // language is exactly "de", in English otherwise.
    static QString getTextPlaceHolder() { return TextPlaceholder::text(); }

    // The text as plain text; setText replaces every format of the text.
    QString getText() const;
    void setText(const QString &text);
    // The text before the current editing began; empty while none runs.
    QString savedText() const { return m_savedText; }
    void setSavedText(const QString &text) { m_savedText = text; }
    // The colour of every glyph.
    QColor getTextColor() const { return m_color; }
    void setTextColor(const QColor &colour) { m_color = colour; }
    // The font of the first written piece of text; the default font when there is none.
    QFont font() const;
    // The text becomes plain text in `font`.
    void setFont(const QFont &font);

    // The rectangles measured by updateTextConstraints.
    QList<QRectF> blockRects() const { return m_blockRects; }
    QRectF textRect() const { return m_textRect; }
    QRectF shapeRect() const { return m_shapeRect; }
    int textMargin() const { return m_textMargin; }
    int shakeRadius() const { return m_shakeRadius; }
    BezierCubicItem *shapeEditor() const { return m_shapeEditor; }

    // Measures the text and gives the item its natural content rectangle.
    void updateTextConstraints();
    void updateCache() {}
    // The initial rectangle scaled by `factor`, then resizeTextContent().
    void resizeTextContent(float factor);
    // The current aspect ratio at the height of the initial rectangle.
    void resizeTextContent();

    // The jitter of one glyph at `radius` from two random numbers: x in [-r/2 + 1, r/2],
    // y in [-r + 1, r].
    static QPoint shakeOffset(int radius, int random1, int random2);

public slots:
    QString toHtml() const;
    void setHtml(const QString &htmlCode);
    bool hasShape() const { return !m_shapePath.isEmpty(); }
    void clearShape();
    bool isShapeEditing() const;
    void setShapeEditing(bool enabled);
    QPainterPath shapePath() const { return m_shapePath; }
    void setShapePath(const QPainterPath &path);
    void slotShakeLess();
    void slotShakeMore();

signals:
    void signalNotifyHasShape(bool hasShape);
    void signalNotifyShapeEditing(bool editing);

protected:
    void selectionChanged(bool selected) override;

private:
    void takeShape(const QPainterPath &path);

    QTextDocument *m_document;
    QList<QRectF> m_blockRects;
    QRectF m_textRect;
    int m_textMargin = 0;
    int m_shakeRadius = 0;
    BezierCubicItem *m_shapeEditor;
    QPainterPath m_shapePath;
    QRectF m_shapeRect;
    QColor m_color = Qt::red;
    QString m_savedText;
};
