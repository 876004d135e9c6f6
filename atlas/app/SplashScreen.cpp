/*
 * Shows a scaled picture with a message over it in a window of its own. Setting a picture fixes
 * the window's size and position, and message changes are stored, announced and then painted
 * synchronously. Painting happens in event(), which draws the picture and passes the painter to
 * drawContents() for the message. Showing and closing are reported by signals, the first of them
 * after a short delay.
 */
#include "SplashScreen.h"

#include "ApplicationServices.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// How long after showing the splash screen reports it shown.
const int showDelayMs = 10;

} // namespace

SplashScreen::SplashScreen()
    : QWidget(nullptr)
{
    init();
}

SplashScreen::SplashScreen(const QPixmap &pixmap)
    : QWidget(nullptr)
{
    init();
    setPixmap(pixmap);
}

SplashScreen::SplashScreen(QWidget *parent, const QPixmap &pixmap)
    : QWidget(parent)
{
    init();
    setPixmap(pixmap);
}

void SplashScreen::init()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Qt::Tool makes this a window even when it has a parent, so move() in setPixmap() takes
    // screen coordinates.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
}

void SplashScreen::setPixmap(const QPixmap &pixmap)
{
    setPixmap(pixmap, screen()->geometry());
}

void SplashScreen::setPixmap(const QPixmap &pixmap, const QRect &screen)
{
    // On a 1920 x 1080 screen the target is 1344 x 756, and a 4:3 picture becomes 1008 x 756.
    // Smaller pictures are enlarged to fit as well.
    const QSize target(int(screen.width() / 100.0 * 70), int(screen.height() / 100.0 * 70));
    m_pixmap = pixmap.isNull() ? QPixmap()
                               : pixmap.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setAttribute(Qt::WA_TranslucentBackground, pixmap.hasAlphaChannel());

    const double scale = ApplicationServices::currentScale();
    // Without a picture the window still gets a size, so a message has room.
    const QSize size = pixmap.isNull() ? QSize(int(800 * scale), int(600 * scale)) : m_pixmap.size();
    resize(size);
    // QRect::right() is left + width - 1, hence the - 1 on the window's side too: 1919 / 2 - 1007
    // / 2 = 456 leaves 456 pixels on both sides.
    move((screen.left() + screen.right()) / 2 - (size.width() - 1) / 2,
         (screen.top() + screen.bottom()) / 2 - (size.height() - 1) / 2);
    if (isVisible())
        repaint();
}

void SplashScreen::repaint()
{
    QWidget::repaint();
    // Pushes the new picture out to the window system even while the event loop waits.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QCoreApplication::flush();
    QT_WARNING_POP
}

void SplashScreen::finish(QWidget *)
{
    close();
}

void SplashScreen::showMessage(const QString &message, int alignment, const QColor &color)
{
    m_message = message;
    m_alignment = alignment;
    m_color = color;
    emit messageChanged(m_message);
    repaint();
}

void SplashScreen::clearMessage()
{
    m_message.clear();
    emit messageChanged(m_message);
    repaint();
}

bool SplashScreen::event(QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        if (!m_pixmap.isNull())
            painter.drawPixmap(0, 0, m_pixmap);
        // Subclasses change what lies over the picture by overriding drawContents().
        drawContents(&painter);
    }
    return QWidget::event(event);
}

void SplashScreen::mousePressEvent(QMouseEvent *)
{
}

void SplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The timer is bound to this object, so nothing is emitted once it is destroyed. Each show
    // starts a new one.
    QTimer::singleShot(showDelayMs, this, &SplashScreen::signalShow);
}

void SplashScreen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit signalClose();
}

void SplashScreen::drawContents(QPainter *painter)
{
    painter->setPen(m_color);
    drawMessage(painter, rect().adjusted(5, 5, -5, -5));
}

void SplashScreen::drawMessage(QPainter *painter, const QRect &rect) const
{
    if (!Qt::mightBeRichText(m_message)) {
        painter->drawText(rect, m_alignment, m_message);
        return;
    }
    QTextDocument document;
    document.setHtml(m_message);
    // The width makes long lines wrap and gives the alignment something to align within. Only the
    // horizontal part of the alignment acts here; rich text starts at the top of the rectangle.
    document.setTextWidth(rect.width());
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Qt::Alignment(m_alignment));
    // Merging keeps the other block properties from the HTML, such as margins.
    cursor.mergeBlockFormat(format);

    // The document would take its text colour from the palette; the pen decides, as for
    // plain text. Colours set in the message itself still win.
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, painter->pen().color());
    painter->save();
    // The layout draws from the origin, so the painter is moved to the rectangle and restored
    // afterwards.
    painter->translate(rect.topLeft());
    document.documentLayout()->draw(painter, context);
    painter->restore();
}
