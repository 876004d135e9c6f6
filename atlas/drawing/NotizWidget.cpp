/*
 * Shows a note as a window over the map view, with a title header above a rich-text body, and ties
 * it by a leader line to an anchor dot in the scene. The constructor builds and wires the form;
 * sceneChanged creates the dot and line once a scene is known, so m_anchor may be null before that
 * and after the dot is destroyed. Moving and resizing end in updateAnchor, which keeps the line
 * attached. The minimised and locked flags are shared by the button handlers, saving and loading.
 * Loading may come before the scene; the anchor's data then waits for sceneChanged.
 */
#include "NotizWidget.h"

#include "AnchorPointW.h"
#include "Button.h"
#include "ClickLabel.h"
#include "DragMoveCharm.h"
#include "HeaderLineEdit.h"
#include "ItemData.h"
#include "MyUI.h"
#include "NotizItem5.h"
#include "NotizTitelDialog.h"
#include "NoteLeaderLine.h"
#include "PlattformFileStructure.h"
#include "QssSkin.h"
#include "StyleServices.h"
#include "TextBrowser.h"
#include "ViewCursor.h"
#include "ViewScene2.h"
#include "VLPsdManager.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QSizeGrip>
#include <QSpacerItem>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One drag-to-move aid for every note, kept until the program ends.
DragMoveCharm &dragMoveCharm()
{
    static DragMoveCharm *charm = new DragMoveCharm;
    return *charm;
}

// Only the first empty title of a program run becomes "unbenannt" at a scene change.
bool s_untitledGiven = false;

VLPsdManager &images()
{
    return *MyUI::productImages();
}

// Passing the widget to the layout's constructor installs the layout on it; `margins` applies to
// all four sides.
QVBoxLayout *vbox(QWidget *on, int spacing, int margins)
{
    auto *layout = new QVBoxLayout(on);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins, margins, margins, margins);
    return layout;
}

// A missing or non-numeric attribute reads as 0.
int attributeInt(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toInt();
}

} // namespace

// Makes a note without an item; sceneChanged can supply the scene later.
NotizWidget::NotizWidget(QWidget *parent)
    : NotizWidget(nullptr, nullptr, parent)
{
}

NotizWidget::NotizWidget(NotizItem5 *item, QGraphicsScene *scene, QWidget *parent)
    : QWidget(parent)
    , m_item(item)
{
    setObjectName(QStringLiteral("NotizWidget"));
    // Must come first, because the connections and pictures below use the widgets it creates.
    setupForm();
    setWindowFlags(windowFlags() | Qt::SubWindow | Qt::FramelessWindowHint);

    connect(m_textBrowser, &QTextBrowser::anchorClicked, this, &NotizWidget::slotAnchorClicked);
    connect(m_textBrowser, &TextBrowser::signalEdit, this, &NotizWidget::slotClickedItem);
    connect(m_textBrowser, &TextBrowser::signalHoverMoveLink, this, &NotizWidget::slotHoverMoveLink);
    // Move events must arrive without a pressed button too, since the cursor changes while
    // hovering over links.
    setAttribute(Qt::WA_MouseTracking);
    connect(m_lineEdit, &HeaderLineEdit::signalDoubleClick, this, &NotizWidget::slotTitleChangeBtnClicked);
    connect(m_titleBtn, &QToolButton::clicked, this, &NotizWidget::slotTitleChangeBtnClicked);
    // Each title change refits the header field, including the first title set below.
    connect(m_lineEdit, &QLineEdit::textChanged, this, &NotizWidget::slotResizeToContent);

    // The grip belongs to no layout; resizeEvent puts it into the corner by hand.
    m_sizeGrip = new QSizeGrip(this);
    dragMoveCharm().activateOn(this);

    const struct {
        ClickLabel *label;
        int id;
    } buttons[] = {{m_lblMinimize, 1}, {m_lblEdit, 3}, {m_lblSchloss, 4}, {m_lblTrash, 5}};
    // The ids must match the cases in slotClickedItem, which serves all four labels.
    for (const auto &button : buttons) {
        button.label->setId(button.id);
        connect(button.label, &ClickLabel::signalClicked, this, &NotizWidget::slotClickedItem);
    }
    m_lblMinimize->setPixmap(images().icon(PSD_KLAPPPFEIL_ZU));
    const QPixmap pen = images().pixmapFromName(QStringLiteral("stift_editor"));
    m_lblEdit->setPixmap(pen);
    // The locks are scaled to the pen's height, so that the header icons match: a lock 64 high
    // beside a pen 32 high is halved. A missing pen picture has height 0, which qMax lifts to 1.
    const int lockHeight = qMax(pen.height(), 1);
    m_openLock = images().pixmapFromName(QStringLiteral("schloss-offen_2"));
    m_closedLock = images().pixmapFromName(QStringLiteral("schloss-geschlossen"));
    // Scaling a null pixmap would just make Qt print a warning.
    if (!m_openLock.isNull())
        m_openLock = m_openLock.scaledToHeight(lockHeight, Qt::SmoothTransformation);
    if (!m_closedLock.isNull())
        m_closedLock = m_closedLock.scaledToHeight(lockHeight, Qt::SmoothTransformation);
    m_lblSchloss->setPixmap(m_openLock);
    m_lblTrash->setPixmap(images().pixmapFromName(QStringLiteral("papierkorb")));

    m_textBrowser->setFrameShape(QFrame::NoFrame);
    m_textBrowser->setFrameShadow(QFrame::Plain);
    m_textBrowser->setLineWidth(0);
    m_textBrowser->setAutoFormatting(QTextEdit::AutoNone);
    m_textBrowser->setTabChangesFocus(true);
    m_textBrowser->setUndoRedoEnabled(true);
    // A link click goes to slotAnchorClicked alone: the body itself never navigates, so a
    // link can neither open twice nor replace the note's text.
    m_textBrowser->setOpenLinks(false);
    m_textBrowser->setOpenExternalLinks(false);

    // The window filters its own events, so eventFilter sees them before the normal handlers do.
    installEventFilter(this);
    applyStyle();
    retranslate();
    setTitle(tr("unbenannt"));
    adjustSize();
    // Comes last, because sceneChanged places the anchor from the window's geometry and may show
    // the window.
    if (scene)
        sceneChanged(scene);
}

NotizWidget::~NotizWidget()
{
    // The anchor lives in the scene; it goes with its leader lines unless an item owns it.
    if (m_anchor) {
        // The handler captures this window, so it is cleared before the deletion below could call
        // it on a half-destroyed object.
        m_anchor->setDestroyedHandler(nullptr);
        m_anchor->removeArrows();
        if (!m_anchor->parentItem())
            delete m_anchor;
    }
}

// Nests widget1, widget and widget_2 inside the window. The first two leave a one-pixel margin
// round their child, so their backgrounds show as thin frames. widget_2 holds the header above the
// body. The object names are what the selectors in applyStyle match, so both must change together.
void NotizWidget::setupForm()
{
    resize(552, 756);
    setAutoFillBackground(false);
    m_layout = vbox(this, 0, 0);
    m_layout->setObjectName(QStringLiteral("verticalLayout_5"));
    m_widget1 = new QWidget(this);
    m_widget1->setObjectName(QStringLiteral("widget1"));
    m_layout->addWidget(m_widget1);
    QVBoxLayout *layout6 = vbox(m_widget1, 0, 1);
    layout6->setObjectName(QStringLiteral("verticalLayout_6"));
    m_widget = new QWidget(m_widget1);
    m_widget->setObjectName(QStringLiteral("widget"));
    layout6->addWidget(m_widget);
    QVBoxLayout *layout4 = vbox(m_widget, 0, 1);
    layout4->setObjectName(QStringLiteral("verticalLayout_4"));
    m_widget2 = new QWidget(m_widget);
    m_widget2->setObjectName(QStringLiteral("widget_2"));
    m_widget2->setAutoFillBackground(false);
    layout4->addWidget(m_widget2);
    QVBoxLayout *layout = vbox(m_widget2, 0, 0);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    m_header = new QWidget(m_widget2);
    m_header->setObjectName(QStringLiteral("header"));
    // The fixed height policy leaves spare height to the body.
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_header);
    auto *row = new QHBoxLayout(m_header);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(5);
    row->setContentsMargins(5, 5, 5, 5);
    m_lineEdit = new HeaderLineEdit(m_header);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setReadOnly(true);
    m_lineEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_lineEdit);
    m_titleBtn = new Button(m_header);
    m_titleBtn->setObjectName(QStringLiteral("titleBtn"));
    m_titleBtn->setText(QStringLiteral("..."));
    m_titleBtn->font.setWeight(50);
    m_titleBtn->textColor = Qt::black;
    row->addWidget(m_titleBtn);
    // The expanding spacer pushes the icons to the far end of the header.
    row->addItem(new QSpacerItem(184, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Labels join the row in the order of the calls below, which is their order on screen.
    const auto label = [this, row](const char *name) {
        auto *made = new ClickLabel(m_header);
        made->setObjectName(QLatin1String(name));
        row->addWidget(made);
        return made;
    };
    m_lblSchloss = label("lblSchloss");
    m_lblEdit = label("lblEdit");
    m_lblTrash = label("lblTrash");
    auto *widget4 = new QWidget(m_header);
    widget4->setObjectName(QStringLiteral("widget_4"));
    row->addWidget(widget4);
    QVBoxLayout *layout3 = vbox(widget4, 5, 0);
    layout3->setObjectName(QStringLiteral("verticalLayout_3"));
    m_lblMinimize = new ClickLabel(widget4);
    m_lblMinimize->setObjectName(QStringLiteral("lblMinimize"));
    layout3->addWidget(m_lblMinimize);

    m_textBrowser = new TextBrowser(m_widget2);
    m_textBrowser->setObjectName(QStringLiteral("textBrowser"));
    m_textBrowser->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(m_textBrowser);

    MyUI::adaptLayout({m_layout, layout6, layout4, layout, row, layout3});
    // The window's minimum size follows the layout's, so the user can't shrink the note below its
    // contents.
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);
}

// The "#name" selectors limit each background to one widget; a bare rule would pass to its
// children as well.
void NotizWidget::applyStyle()
{
    m_widget2->setStyleSheet(QStringLiteral("#widget_2{") + QssSkin::bkg(150) + QLatin1Char('}'));
    m_widget1->setStyleSheet(QStringLiteral("#widget1{") + QssSkin::bkg(110) + QLatin1Char('}'));
    m_widget->setStyleSheet(QStringLiteral("#widget{") + QssSkin::bkg(100) + QLatin1Char('}'));
    m_textBrowser->setStyleSheet(QStringLiteral("#textBrowser{") + QssSkin::bkg(100) + QLatin1Char('}'));
    m_header->setStyleSheet(QStringLiteral("#header{") + QssSkin::bkg(220) + QLatin1Char('}'));
    m_lineEdit->setStyleSheet(QssSkin::lineEdit(110, 103));
}

// The first tool tip depends on m_minimized, so minimize and maximize call this after they change
// the flag.
void NotizWidget::retranslate()
{
    m_lblMinimize->setToolTip(m_minimized ? tr("Maximieren") : tr("Minimieren"));
    for (ClickLabel *button : {m_lblSchloss, m_lblEdit, m_lblTrash})
        button->setToolTip(tr("Beenden"));
}

QTextDocument *NotizWidget::document() const
{
    return m_textBrowser->document();
}

QLineEdit *NotizWidget::titelItem() const
{
    return m_lineEdit;
}

QString NotizWidget::title() const
{
    return m_lineEdit->text();
}

void NotizWidget::setTitle(const QString &title)
{
    m_lineEdit->setText(title);
}

// Called by the constructor and by the item whenever its scene changes. The first real scene
// creates the anchor and its line; a null scene is ignored, so m_scene keeps the last one.
void NotizWidget::sceneChanged(QGraphicsScene *scene)
{
    if (!scene)
        return;
    m_scene = scene;
    // With an anchor in place, a further scene is just recorded.
    if (m_anchor)
        return;
    m_anchor = new AnchorPointW;
    // The scene may delete the anchor before the note goes; the handler then clears the pointer,
    // so later calls don't touch a dead object.
    m_anchor->setDestroyedHandler([this] { m_anchor = nullptr; });
    m_anchor->setZValue(840);
    auto *leader = new NoteLeaderLine(this);
    // One below the anchor's 840, so the dot covers the end of its line.
    leader->setZValue(839);
    m_anchor->addArrow(leader);
    scene->addItem(m_anchor);
    scene->addItem(leader);
    // Data that fromXml kept because no anchor existed yet takes precedence over the default
    // place.
    if (!m_pendingAnchor.isNull()) {
        m_anchor->fromXml(m_pendingAnchor, &m_pendingSizes);
        if (auto *mapScene = dynamic_cast<ViewScene2 *>(scene))
            mapScene->setItemPixelPos(m_anchor, m_anchor->scenePos());
    } else {
        const QRect window = geometry();
        // Puts the dot 25 to the left of the window's lower left corner and 25 below it. A window
        // at (100, 50) sized 200 by 100 has its bottom at 149, so the dot goes to (75, 174).
        m_anchor->setPos(window.left() - 25, window.bottom() + 25);
        if (auto *mapScene = dynamic_cast<ViewScene2 *>(scene))
            mapScene->setItemPixelPos(m_anchor, m_anchor->scenePos());
    }
    // The note may have been locked before the anchor existed, so the state is applied here.
    m_anchor->setFlag(QGraphicsItem::ItemIsMovable, !m_locked);
    m_anchor->setFlag(QGraphicsItem::ItemIsSelectable, !m_locked);
    // Draws the line now that the dot has its final place.
    updateAnchor();
    // A window that lies on no view yet is shown when it is put on one.
    if (parentWidget())
        show();
    if (title().isEmpty() && !s_untitledGiven) {
        setTitle(tr("unbenannt"));
        s_untitledGiven = true;
    }
}

// Takes the dot and its lines away and hides the window without deleting it. A later sceneChanged
// would create a new anchor.
void NotizWidget::removeAnchor()
{
    if (m_anchor) {
        m_anchor->removeArrows();
        if (m_anchor->scene())
            m_anchor->scene()->removeItem(m_anchor);
        AnchorPointW *anchor = m_anchor;
        // Handler and member are cleared before the delete, so nothing reaches back to the anchor
        // while it is being destroyed.
        anchor->setDestroyedHandler(nullptr);
        m_anchor = nullptr;
        if (!anchor->parentItem())
            delete anchor;
    }
    hide();
}

void NotizWidget::updateAnchor()
{
    if (m_anchor)
        m_anchor->updateAnchor();
}

// Hides the body at once but shrinks the window on the next pass of the event loop.
void NotizWidget::minimize()
{
    m_minimized = true;
    m_lblMinimize->setPixmap(images().icon(PSD_KLAPPPFEIL_AUF));
    retranslate();
    // Taken while the window still has its full size; maximize restores it and toXml stores it.
    m_savedSize = size();
    m_textBrowser->hide();
    m_sizeGrip->hide();
    // The layout knows the header's height only once the body is gone from it.
    QPointer<NotizWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        // The note may have been opened again before the timer fires, and must then keep its size.
        if (self && self->m_minimized)
            self->shrinkToHeader();
    });
}

void NotizWidget::shrinkToHeader()
{
    // Kept for maximize, as the next line replaces it.
    m_savedMinimumHeight = minimumHeight();
    // Adds 4 to the header's height, room for the one-pixel margins above and below it in two
    // nested layouts: a header of 40 gives 44.
    setMinimumHeight(int(float(m_header->height()) + 2.0f + 1.0f + 1.0f));
    // Qt limits a resize to the minimum size, so this yields the smallest width and the height
    // just set.
    resize(0, 0);
    updateAnchor();
}

void NotizWidget::maximize()
{
    m_minimized = false;
    m_lblMinimize->setPixmap(images().icon(PSD_KLAPPPFEIL_ZU));
    retranslate();
    m_textBrowser->show();
    // A locked note stays without a grip even when opened.
    m_sizeGrip->setVisible(!m_locked);
    // The old minimum returns before the resize, so that the limit for the header alone no longer
    // applies.
    setMinimumHeight(m_savedMinimumHeight);
    // A size with a negative side is invalid and means that there is nothing to restore.
    if (m_savedSize.isValid())
        resize(m_savedSize);
    updateGeometry();
    updateAnchor();
}

// Brings the lock icon, buttons, grip, dragging and anchor in line with `lock`. It works for
// either state, so fromXml can call it for an unlocked note too. The minimise button is left
// enabled.
void NotizWidget::allLock(bool lock)
{
    m_locked = lock;
    m_lblSchloss->setPixmap(lock ? m_closedLock : m_openLock);
    m_titleBtn->setVisible(!lock);
    m_lblEdit->setEnabled(!lock);
    m_lblTrash->setEnabled(!lock);
    // The grip shows only when the note is both open and unlocked; maximize follows the same rule.
    m_sizeGrip->setVisible(!m_minimized && !lock);
    // A locked note stays where it is: presses pass on to the map view under it.
    if (lock)
        dragMoveCharm().deactivateFrom(this);
    else
        dragMoveCharm().activateOn(this);
    if (m_anchor)
        m_anchor->setFlag(QGraphicsItem::ItemIsMovable, !lock);
}

// Opening the editor is left to the receiver of the signal; a directly connected slot runs before
// m_editing is set.
void NotizWidget::openEditor()
{
    emit signalEditRequested(this);
    m_editing = true;
}

// Receives the ids of the header labels and also those sent by the body's signalEdit; an unknown
// id does nothing.
void NotizWidget::slotClickedItem(int id)
{
    switch (id) {
    case 1:
        if (m_minimized)
            maximize();
        else
            minimize();
        break;
    case 3:
        openEditor();
        break;
    case 4:
        // The editor is told to hide before the lock changes, when locking and when unlocking.
        emit signalHideEditorRequested();
        allLock(!m_locked);
        break;
    case 5:
        // Clears the scene's selection first, so that this note's item is the one left selected
        // when deletion is requested.
        if (m_item) {
            if (QGraphicsScene *scene = m_item->scene())
                scene->clearSelection();
            m_item->setSelected(true);
        }
        // For a note without an item the signal carries null.
        emit signalDeleteRequested(m_item);
        break;
    default:
        break;
    }
}

// Web links need a host, and file links must lie inside `dataFolder`; other schemes are refused,
// and so is every file link when the folder is empty.
bool NotizWidget::isOpenableLink(const QUrl &url, const QString &dataFolder)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty();
    if (scheme != QLatin1String("file") || dataFolder.isEmpty())
        return false;
    // The added slash stops a sibling from matching: with the folder /data, the file /data2/x does
    // not start with "/data/". cleanPath resolves "..", so /data/../etc/x becomes /etc/x and is
    // refused too.
    const QString folder = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath()) + QLatin1Char('/');
    const QString file = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    return file.startsWith(folder);
}

// A link that fails the check is dropped without a message.
void NotizWidget::slotAnchorClicked(const QUrl &url)
{
    if (isOpenableLink(url, PlattformFileStructure().defaultDataDirectory(false)))
        QDesktopServices::openUrl(url);
}

// The cursor is set on the viewport because that is the widget under the mouse inside the body.
void NotizWidget::slotHoverMoveLink(bool overLink)
{
    m_textBrowser->viewport()->setCursor(overLink ? QCursor(Qt::PointingHandCursor) : ViewCursor::productCursor(0));
}

void NotizWidget::slotTitleChangeBtnClicked()
{
    // Locking hides the title button, but a double click on the header field still arrives here.
    if (m_locked)
        return;
    bool ok = false;
    const QString text = NotizTitelDialog::getTitel(this, tr("Titel eingeben:"), tr("Titel:"), QLineEdit::Normal,
                                                    title(), &ok);
    if (!ok)
        return;
    // The title is set before the signal, so a receiver calling title() gets the new text. An
    // empty title is accepted.
    setTitle(text);
    emit signalTitleChanged(text);
}

// Fits the field to its text. At scale 1.5, a text 100 pixels wide gives a width of 3 + 110 = 113
// and a height of 30.
void NotizWidget::slotResizeToContent()
{
    const double s = StyleServices::currentScale();
    const int textWidth = m_lineEdit->fontMetrics().horizontalAdvance(title());
    m_lineEdit->setFixedSize(int(2 * s + (textWidth + 10)), int(20 * s));
}

QCursor NotizWidget::linkCursor(const QPoint &windowPos) const
{
    // anchorAt expects viewport coordinates, so the window position is converted first.
    const QPoint inBody = m_textBrowser->viewport()->mapFrom(this, windowPos);
    // A minimised note hides its body, so its links must not affect the cursor then.
    const bool overLink = m_textBrowser->isVisible() && m_textBrowser->viewport()->rect().contains(inBody)
        && !m_textBrowser->anchorAt(inBody).isEmpty();
    return overLink ? QCursor(Qt::PointingHandCursor) : ViewCursor::productCursor(0);
}

// Watches the window's own events to keep it reachable and its line attached; it passes them on to
// the base class and consumes none itself.
bool NotizWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::MouseButtonRelease:
            // Checked when the window appears and when a drag may have ended, not during the drag.
            reposition();
            break;
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // With the left button down the window may be moving; otherwise this is hovering and
            // just the cursor changes.
            if (mouse->buttons() & Qt::LeftButton)
                updateAnchor();
            else
                setCursor(linkCursor(mouse->pos()));
            break;
        }
        case QEvent::Move:
            // Dragged by its header: the leader line keeps reaching the window.
            updateAnchor();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NotizWidget::mousePressEvent(QMouseEvent *event)
{
    // A locked note comes to the front as well, although its press is then ignored.
    activateWindow();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    if (m_locked) {
        event->ignore();
        return;
    }
    QWidget::mousePressEvent(event);
}

void NotizWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_locked)
        openEditor();
    // The base class hands a double click to mousePressEvent, so a locked note ignores it as well.
    QWidget::mouseDoubleClickEvent(event);
}

void NotizWidget::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(linkCursor(event->pos()));
    QWidget::mouseMoveEvent(event);
}

void NotizWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize hint = m_sizeGrip->sizeHint();
    // QRect includes both corner points, hence the -1. In a window of 300 by 200, a grip of 13 by
    // 13 runs from (287, 187) to (299, 199).
    m_sizeGrip->setGeometry(QRect(QPoint(width() - hint.width(), height() - hint.height()),
                                  QPoint(width() - 1, height() - 1)));
    updateAnchor();
}

// Pulls the note back when too much of it lies outside the view. It may overhang by a quarter of
// its width at either side and a quarter of its height at the bottom, but not at the top.
void NotizWidget::reposition()
{
    const QWidget *view = parentWidget();
    if (!view)
        return;
    const QRect window = geometry();
    const int quarterWidth = int(float(window.width()) / 4);
    const int quarterHeight = int(float(window.height()) / 4);
    // A note 200 wide at x = -50 has its reachable part starting at 0 and stays; at -51 it is
    // moved to 0.
    const QRect reachable(QPoint(window.left() + quarterWidth, window.top()),
                          QPoint(window.right() - quarterWidth, window.bottom() - quarterHeight));
    if (view->rect().contains(reachable))
        return;
    // If the right edge fits, just a negative left edge is corrected; otherwise the note is set
    // against the right edge. In a view 800 wide, a note 200 wide at 700 moves to 600. A note
    // wider than the view starts at 0, and the vertical rule is the same.
    const int x = window.right() <= view->width() ? qMax(window.left(), 0) : qMax(view->width() - window.width(), 0);
    const int y = window.bottom() <= view->height() ? qMax(window.top(), 0)
                                                    : qMax(view->height() - window.height(), 0);
    move(x, y);
    updateAnchor();
}

// Appends one "notiz" element with title, text, state and position, which fromXml reads back by
// the same names.
void NotizWidget::toXml(QDomElement parent, const TSizes *sizes)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement note = document.createElement(QStringLiteral("notiz"));
    parent.appendChild(note);
    const auto child = [&](const QString &name, const QString &text) {
        QDomElement element = document.createElement(name);
        element.appendChild(document.createTextNode(text));
        note.appendChild(element);
        return element;
    };
    child(QStringLiteral("titel"), title());
    QDomElement text = document.createElement(QStringLiteral("text"));
    // A minimised note stores its open size, since its present height covers just the header.
    const QSize stored = m_minimized ? m_savedSize : size();
    text.setAttribute(QStringLiteral("width"), stored.width());
    text.setAttribute(QStringLiteral("height"), stored.height());
    // The CDATA section keeps the markup of the HTML as plain text in the document.
    text.appendChild(document.createCDATASection(m_textBrowser->toHtml()));
    note.appendChild(text);
    child(QStringLiteral("minmax"), m_minimized ? QStringLiteral("1") : QStringLiteral("0"));
    child(QStringLiteral("locked"), m_locked ? QStringLiteral("1") : QStringLiteral("0"));
    // The position is stored relative to the scene size. Without sizes, or with a zero side that
    // can't be a divisor, it is stored in pixels.
    const QPointF place = sizes && sizes->sceneWidth != 0 && sizes->sceneHeight != 0
        ? QPointF(x() / sizes->sceneWidth, y() / sizes->sceneHeight)
        : QPointF(pos());
    ItemData::writePos(note, place);
    // The anchor writes into the same element, which is why fromXml hands it the whole note.
    if (m_anchor)
        m_anchor->toXml(note, sizes);
}

// Restores what toXml wrote. A missing "minmax" or "locked" reads as 0, so the note is then open
// and unlocked.
bool NotizWidget::fromXml(QDomElement element, const TSizes *sizes)
{
    const QString titel = element.firstChildElement(QStringLiteral("titel")).text();
    setTitle(titel.isEmpty() ? tr("unbenannt") : titel);
    const QDomElement text = element.firstChildElement(QStringLiteral("text"));
    m_textBrowser->setText(text.text());
    if (element.firstChildElement(QStringLiteral("minmax")).text().toInt() != 0)
        minimize();
    // Follows the minimising, because the grip's visibility depends on both states.
    allLock(element.firstChildElement(QStringLiteral("locked")).text().toInt() != 0);
    // Drops data left from an earlier load before deciding where the new data goes.
    m_pendingAnchor = QDomElement();
    if (m_anchor) {
        m_anchor->setFlag(QGraphicsItem::ItemIsSelectable, !m_locked);
        m_anchor->fromXml(element, sizes);
    } else {
        m_pendingAnchor = element;
        // The sizes are copied, because the caller's pointer may no longer be valid when
        // sceneChanged uses them.
        m_pendingSizes = sizes ? *sizes : TSizes{1.0, 1.0, 1, 1};
    }
    if (text.hasAttribute(QStringLiteral("width"))) {
        QSize stored(attributeInt(text, QStringLiteral("width")), attributeInt(text, QStringLiteral("height")));
        if (stored.height() < 0)
            stored.setHeight(minimumHeight());
        // A minimised note must stay small, so the stored size waits for maximize and replaces the
        // one minimize has just saved.
        if (m_minimized)
            m_savedSize = stored;
        else
            resize(stored);
    }
    const QPointF place = ItemData::readPos(element, sizes, false);
    // Rounds to the nearest pixel: 10.6 becomes 11, where a plain conversion would give 10.
    move(int(std::lround(place.x())), int(std::lround(place.y())));
    return true;
}
