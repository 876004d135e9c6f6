/*
 * Builds a page filled by one splitter with two map views and sets how they share the space. The
 * constructor makes the widgets through setupUi and setupView; later sizes go to the splitter
 * through setOrientation, which slotResizing reaches by way of nudge. The splitter itself holds
 * orientation and sizes, so the page keeps no copy that could differ.
 */
#include "SplitViewPage.h"

#include "ApplicationServices.h"
#include "MainGraphicsView.h"
#include "MyUI.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>

SplitViewPage::SplitViewPage(QWidget *parent)
    : QWidget(parent)
{
    // Has to come first: it creates the layout and the splitter that the lines below use.
    setupUi();
    MyUI::adaptLayout({ m_layout });
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 0);
    connect(m_splitter, &QSplitter::splitterMoved, this, &SplitViewPage::slotSplitterMoved);
}

void SplitViewPage::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SplitViewPage"));
    resize(512, 300);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_splitter->setOrientation(Qt::Horizontal);
    m_splitter->setChildrenCollapsible(false);
    m_graphicsView = new MainGraphicsView(m_splitter, nullptr);
    setupView(m_graphicsView, "graphicsView");
    m_graphicsView2 = new MainGraphicsView(m_splitter, nullptr);
    setupView(m_graphicsView2, "graphicsView_2");
    m_layout->addWidget(m_splitter);
    QMetaObject::connectSlotsByName(this);
}

void SplitViewPage::setupView(MainGraphicsView *view, const char *name)
{
    view->setObjectName(QLatin1String(name));
    view->setFrameShape(QFrame::NoFrame);
    view->setFrameShadow(QFrame::Plain);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // The order of these calls fixes the places: the first view added gets index 0 and the first
    // entry of the size list.
    m_splitter->addWidget(view);
}

void SplitViewPage::setOrientation(Qt::Orientation orientation, QList<int> sizes)
{
    m_splitter->setOrientation(orientation);
    if (orientation != Qt::Horizontal && orientation != Qt::Vertical)
        return;
    if (sizes.isEmpty()) {
        // Half of the window the page is shown in, not of the page, which may not be
        // laid out yet.
        const QWidget *window = this->window();
        const int extent = window ? (orientation == Qt::Horizontal ? window->width() : window->height()) : 0;
        // Only the ratio matters: QSplitter spreads a surplus or shortage by the relative sizes,
        // so 512 and 512 from a window 1025 wide also halve a narrower page.
        const int half = int(float(extent) * 0.5f);
        sizes = { half, half };
    }
    m_splitter->setSizes(sizes);
}

QList<int> SplitViewPage::sizes() const
{
    return m_splitter->sizes();
}

Qt::Orientation SplitViewPage::orientation() const
{
    return m_splitter->orientation();
}

// Moves delta pixels from the second view to the first and keeps the sum: 400 and 400 become 401
// and 399 for a delta of 1, and a following -1 asks for 400 and 400 again.
void SplitViewPage::nudge(int delta)
{
    QList<int> current = sizes();
    if (current.size() == 2) {
        current[0] += delta;
        current[1] -= delta;
    }
    setOrientation(orientation(), current);
}

void SplitViewPage::slotResizing()
{
    nudge(1);
    nudge(-1);
}
