#include "VLProduktSelectWidget.h"

#include "Button.h"
#include "ProduktWidget2.h"
#include "ui_ProduktSelectWidget.h"

#include <QCloseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QWindow>

VLProduktSelectWidget::VLProduktSelectWidget(QWidget *parent)
    : ProduktSelectWidget(parent)
{
    // Its place is kept while hidden and restored when shown; it is not pulled into a
    // main window, and without a stored place it opens in the middle of the screen.
    plainVisibility = false;
    keepPosition = true;
    centreWhenUnplaced = true;
    connect(ui->btnClose, &QAbstractButton::clicked, this, &VLBasisWidget::slotClose);
    connect(ui->btnNetwork, &QAbstractButton::clicked, this, &VLProduktSelectWidget::signalNetwork);
    sizeGrip = new QSizeGrip(this);
    sizeGrip->installEventFilter(this);
    // The window list and the window manager name the chooser by its title.
    setWindowTitle(tr("Produktauswahl"));
}

void VLProduktSelectWidget::schliessen()
{
    emit signalClose();
}

void VLProduktSelectWidget::retranslateUi()
{
    if (isVisible()) {
        ProduktSelectWidget::retranslateUi();
        setWindowTitle(tr("Produktauswahl"));
    }
}

void VLProduktSelectWidget::centerToParent()
{
    const QRect screen = mainRect();
    if (screen.isNull())
        return;
    const QSize size = sizeOn(screen);
    setGeometry(screen.x() + qMax(0, (screen.width() - size.width()) / 2),
                screen.y() + qMax(0, (screen.height() - size.height()) / 2), size.width(), size.height());
    fitCards();
}

QSize VLProduktSelectWidget::sizeOn(const QRect &screen) const
{
    // On a projector 1024 pixels wide 70 % is narrower than the form allows; centred at the
    // smaller width, the window ran off the screen's right edge with the cards' buttons.
    const QSize share(int(float(screen.width()) * 0.7f), int(float(screen.height()) * 0.7f));
    return share.expandedTo(minimumSize());
}

void VLProduktSelectWidget::setVisible(bool visible)
{
    // The window takes its size before it is shown. Sized only afterwards, the window
    // manager mapped it at the form's size, as wide as a whole screen, and kept that size
    // in some runs: the cards' buttons then lay elsewhere than in others. Only the place
    // is stored, so a window put back at its place needs the size as well.
    const QRect screen = mainRect();
    const bool showing = visible && !isVisible();
    if (showing && !m_sizedByUser && !screen.isNull())
        resize(sizeOn(screen));
    if (showing)
        m_shownAt.reset();
    ProduktSelectWidget::setVisible(visible);
    // The cards are fitted once the window is on screen.
    if (showing && windowHandle())
        windowHandle()->installEventFilter(this);
}

void VLProduktSelectWidget::showEvent(QShowEvent *event)
{
    // Placed and sized by now; the window system maps the window right after this.
    m_shownAt = geometry().topLeft();
    ProduktSelectWidget::showEvent(event);
}

void VLProduktSelectWidget::settle()
{
    // While the window manager took the window just shown, Qt was told in some runs (under
    // load) that the window stood in the screen's top left corner, and the next change of
    // size put it there. It is given the place it was shown at again.
    if (m_shownAt && pos() != *m_shownAt)
        move(*m_shownAt);
    m_shownAt.reset();
    fitCards();
}

void VLProduktSelectWidget::setProduktWidget(ProduktWidget2 *widget)
{
    ProduktSelectWidget::setProduktWidget(widget);
    if (!widget || widget == m_list)
        return;
    m_list = widget;
    // The list fills in when the server's product list arrives, often after the window is
    // shown: each card it cannot show widens the scroll range.
    connect(widget->scrollArea()->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &VLProduktSelectWidget::fitCards, Qt::QueuedConnection);
}

QRect VLProduktSelectWidget::screenArea() const
{
    const QRect area = mainRect();
    // The screen without its task bars, where the window stands on that screen.
    const QScreen *shown = screen();
    if (shown && shown->geometry() == area)
        return shown->availableGeometry();
    return area;
}

void VLProduktSelectWidget::fitCards()
{
    // The list moves into the home panel once a product runs; it is no longer this
    // window's to fit then.
    if (m_sizedByUser || !m_list || m_list->window() != this)
        return;
    // Only a window on screen: a hidden one's list is laid out for another size, or for none,
    // and its scroll range asked for a window as high as the screen; and a window the window
    // manager is still taking settles first.
    const QWindow *shown = windowHandle();
    if (!isVisible() || !shown || !shown->isExposed() || m_shownAt)
        return;
    const QScrollBar *bar = m_list->scrollArea()->verticalScrollBar();
    const QRect area = screenArea();
    if (bar->maximum() <= 0 || area.isNull())
        return;
    const int wanted = qMin(height() + bar->maximum(), area.height());
    if (wanted <= height())
        return;
    // Down from where it stands, moved up only as far as the screen's bottom asks.
    const QRect now = geometry();
    const int top = qMax(area.top(), qMin(now.top(), area.bottom() + 1 - wanted));
    setGeometry(now.left(), top, now.width(), wanted);
}

bool VLProduktSelectWidget::eventFilter(QObject *object, QEvent *event)
{
    if (object == windowHandle() && event->type() == QEvent::Expose && m_shownAt && windowHandle()->isExposed())
        QMetaObject::invokeMethod(this, &VLProduktSelectWidget::settle, Qt::QueuedConnection);
    if (object == sizeGrip && event->type() == QEvent::MouseButtonPress)
        m_sizedByUser = true;
    return ProduktSelectWidget::eventFilter(object, event);
}

void VLProduktSelectWidget::closeEvent(QCloseEvent *event)
{
    if (exitOnClose) {
        event->ignore();
        emit signalClose();
        return;
    }
    ProduktSelectWidget::closeEvent(event);
}

void VLProduktSelectWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ProduktSelectWidget::changeEvent(event);
}
