/*
 * Combines an inner QLineEdit, a clear button and an optional left widget into what looks like one
 * input field. The outer widget holds the focus and forwards key, focus and input-method events,
 * so the inner edit does the text work without ever being the focus widget itself. Painting draws
 * just the rounded background, and a resize places the parts anew from the contents rectangle the
 * style gives.
 */
#include "ExtLineEdit.h"

#include "ClearButton.h"
#include "SCol.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

ExtLineEdit::ExtLineEdit(QWidget *parent)
    : QWidget(parent)
    , m_lineEdit(new QLineEdit(this))
    , m_clearButton(new ClearButton(this))
{
    m_lineEdit->setContextMenuPolicy(Qt::NoContextMenu);

    setFocusPolicy(m_lineEdit->focusPolicy());
    setSizePolicy(m_lineEdit->sizePolicy());
    setBackgroundRole(m_lineEdit->backgroundRole());
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MacShowFocusRect, true);
    m_lineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Copied before the base colour is made transparent below, so the composite keeps the edit's
    // normal colours.
    setPalette(m_lineEdit->palette());

    // The composite's rounded background shows through the inner edit.
    m_lineEdit->setFrame(false);
    // Focus meant for the inner edit, for example after a click in it, goes to the composite,
    // whose handlers pass the events on.
    m_lineEdit->setFocusProxy(this);
    QPalette clear = m_lineEdit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        clear.setColor(group, QPalette::Base, Qt::transparent);
    m_lineEdit->setPalette(clear);

    connect(m_clearButton, &QAbstractButton::clicked, m_lineEdit, &QLineEdit::clear);
    connect(m_lineEdit, &QLineEdit::textChanged, m_clearButton, &ClearButton::textChanged);
}

bool ExtLineEdit::deliverToLineEdit(QEvent *event)
{
    // Straight to the edit's own handling, past any event filter.
    return static_cast<QObject *>(m_lineEdit)->event(event);
}

void ExtLineEdit::retranslateUi()
{
    m_clearButton->setToolTip(tr("Löschen"));
}

bool ExtLineEdit::event(QEvent *event)
{
    // Qt asks the focus widget with this event whether it wants a key before a shortcut fires. The
    // inner edit has to answer, or editing keys such as Ctrl+C could go to a shortcut instead.
    if (event->type() == QEvent::ShortcutOverride)
        return deliverToLineEdit(event);
    return QWidget::event(event);
}

QSize ExtLineEdit::sizeHint() const
{
    m_lineEdit->setFrame(true);
    const QSize hint = m_lineEdit->sizeHint();
    m_lineEdit->setFrame(false);
    return hint;
}

QVariant ExtLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return m_lineEdit->inputMethodQuery(query);
}

void ExtLineEdit::keyPressEvent(QKeyEvent *event)
{
    deliverToLineEdit(event);
}

void ExtLineEdit::focusInEvent(QFocusEvent *event)
{
    // The inner edit learns of the focus from this forwarded event alone, and shows its text
    // cursor because of it.
    deliverToLineEdit(event);
    QWidget::focusInEvent(event);
}

void ExtLineEdit::focusOutEvent(QFocusEvent *event)
{
    deliverToLineEdit(event);
    QWidget::focusOutEvent(event);
}

void ExtLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    deliverToLineEdit(event);
}

// Describes the composite to the style as a framed, sunken edit, so that updateGeometries gets a
// contents rectangle with frame margins although the inner edit has no frame.
void ExtLineEdit::initStyleOption(QStyleOptionFrame *option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    if (m_lineEdit->isReadOnly())
        option->state |= QStyle::State_ReadOnly;
}

void ExtLineEdit::paintEvent(QPaintEvent *)
{
    QColor background = SCol::c(150);
    if (!isEnabled())
        background.setAlpha(128);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    // The corners stay 10 pixels round at every scale.
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
}

void ExtLineEdit::resizeEvent(QResizeEvent *event)
{
    updateGeometries();
    QWidget::resizeEvent(event);
}

void ExtLineEdit::updateGeometries()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int h = height();
    // Without a left widget the inner edit starts where that widget would.
    QRect left(r.x() + 2, 0, 0, 0);
    // The QPointer becomes null when the left widget is deleted, so its space is then given back
    // at the next layout.
    if (m_leftWidget) {
        m_leftWidget->move(r.x() + 2, r.y() + (r.height() - m_leftWidget->height()) / 2);
        left = m_leftWidget->geometry();
    }
    // The button is a square of side h at the right end. With a size of 200 x 24, contents from x
    // 2 with width 196 and a left widget 16 wide, the edit starts at 4 + 16 = 20 and is 196 - 24 -
    // 16 = 156 wide, ending at 176 where the button begins.
    m_lineEdit->setGeometry(left.x() + left.width(), 0, r.width() - h - left.width(), h);
    m_clearButton->setGeometry(width() - h, 0, h, h);
}
