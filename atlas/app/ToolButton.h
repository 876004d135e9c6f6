#pragma once

#include <QPixmap>
#include <QToolButton>

// A tool button that paints its own normal and highlight pictures; the highlight shows
// while the button is checked or held down. An inactive button looks like a disabled one.
class ToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ToolButton(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    void setHighlightPixmap(const QPixmap &pixmap);
    void setActive(bool active);
    bool isActive() const { return m_active; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    QPixmap m_highlightPixmap;
    bool m_active = true;
};
