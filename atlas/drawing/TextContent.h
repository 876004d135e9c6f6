#pragma once

#include "GraphicsItemTypes.h"
#include "TextPlaceholder.h"
#include "TextItemBase.h"

#include <QColor>
#include <QFont>
#include <QString>

// A text box that the user writes on a map view with the text tool.
class TextContent : public TextItemBase
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::TextContent };

    using TextItemBase::TextItemBase;

    int type() const override { return Type; }
    QString contentName() const override { return tr("Text"); }
    // A text box keeps its size on the map as a whole.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoom(scene, zoom); }

    QString getText() const { return text(); }
    // The text before the current editing began; empty while none runs.
    QString savedText() const { return m_savedText; }
    void setSavedText(const QString &text) { m_savedText = text; }
    QColor getTextColor() const { return m_textColor; }
    void setTextColor(const QColor &colour) { m_textColor = colour; }
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }

    // What a new text item shows until the user writes: in German when the interface
    // language is exactly "de", in English otherwise.
    static QString getTextPlaceHolder() { return TextPlaceholder::text(); }

private:
    QString m_savedText;
    QColor m_textColor = Qt::black;
    QFont m_font = QFont(QStringLiteral("Verdana"), 20);
};
