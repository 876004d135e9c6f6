#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

// The program's splash screen: a frameless tool window that stays on top, shows a
// picture scaled to at most 70 % of its screen, centred there, and a message over it.
// New messages paint at once, so they show even while start-up work blocks the event
// loop. A click does not hide it.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    SplashScreen();
    explicit SplashScreen(const QPixmap &pixmap);
    SplashScreen(QWidget *parent, const QPixmap &pixmap);

    // Scales, stores, sizes and centres on the screen that shows the widget.
    void setPixmap(const QPixmap &pixmap);
    // The same on the given screen rectangle.
    void setPixmap(const QPixmap &pixmap, const QRect &screen);
    // The picture as shown, scaled.
    const QPixmap pixmap() const { return m_pixmap; }
    QString message() const { return m_message; }

    // Paints the widget at once and flushes the window system.
    void repaint();
    // Closes the splash screen at once; it does not wait for the main window.
    void finish(QWidget *mainWindow);

public slots:
    void showMessage(const QString &message, int alignment = Qt::AlignLeft,
                     const QColor &color = Qt::black);
    void clearMessage();

signals:
    void messageChanged(const QString &message);
    // Shortly after the splash screen was shown.
    void signalShow();
    void signalClose();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    virtual void drawContents(QPainter *painter);
    // Draws the message into the rectangle with the painter's pen colour, as rich text
    // when it looks like it, with the message's alignment.
    void drawMessage(QPainter *painter, const QRect &rect) const;

private:
    void init();

    QPixmap m_pixmap;
    QString m_message;
    QColor m_color;
    int m_alignment = Qt::AlignLeft;
};
