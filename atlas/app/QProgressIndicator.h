#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

// A small spinning busy indicator: twelve rounded bars arranged like the spokes of a
// wheel, fading from full colour to transparent and turning in steps of 30 degrees.
class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    // The measures of the wheel in a widget of a given size. The bar is given upright,
    // relative to the centre; the painter turns it into place.
    struct Wheel
    {
        int outer = 0;
        int inner = 0;
        int barLength = 0;
        int barWidth = 0;
        int corner = 0;
        QPoint centre;
        QRect bar;
    };
    static Wheel wheel(const QSize &size);

    explicit QProgressIndicator(QWidget *parent = nullptr);

    int animationDelay() const { return m_delay; }
    bool isAnimated() const { return m_timer != -1; }
    bool isDisplayedWhenStopped() const { return m_displayedWhenStopped; }
    QColor color() const { return m_color; }
    // The angle of the first, opaque bar in degrees.
    int angle() const { return m_angle; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public slots:
    void startAnimation();
    void stopAnimation();
    // Takes effect at once on a running wheel.
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(const QColor &color);

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_angle = 0;
    int m_timer = -1;
    int m_delay = 40;
    bool m_displayedWhenStopped = false;
    QColor m_color = Qt::black;
};
