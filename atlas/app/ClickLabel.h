#pragma once

#include <QPixmap>
#include <QWidget>

// A clickable picture with an optional text to its left. Without a second picture it
// works as a push button; with one it toggles between its two pictures. Every left
// click is reported with the label's id.
class ClickLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ClickLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    void setSecondPixmap(const QPixmap &pixmap);
    void setId(int id) { m_id = id; }
    int id() const { return m_id; }
    bool isPressed() const { return m_pressed; }

    // Sets the pressed state and reports a click, as the user would.
    void clicked(bool state);
    // Always turns Qt::WA_NoSystemBackground on, whatever the argument.
    void setNoSystemBackground(bool);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void signalClicked(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_text;
    QPixmap m_pixmap;
    QPixmap m_secondPixmap;
    int m_id = 0;
    bool m_pressed = false;
};
