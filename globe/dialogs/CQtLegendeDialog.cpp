/*
 * Shows one JPEG picture in a scrolling graphics view at full, half or quarter size and fits the
 * window around it. SetBitmap decodes the bytes and keeps the unscaled picture, while the radio
 * buttons change only the divisor. Both paths then run the same steps in the same order: measure,
 * size the dialog, rebuild the scene. The order matters because the view takes its size from the
 * dialog's current width and height. The scene is owned through a raw pointer and replaced at each
 * change, so mItem is valid only while the current mScene lives.
 */
#include "CQtLegendeDialog.h"

#include "GlobalBoxes.h"
#include "GlobalMetrics.h"
#include "GlobalTrace.h"

#include <QCloseEvent>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The constructor installs the layout on the frame, which then owns it, so a caller may drop the
// returned pointer. The margin is the strip of the frame left visible around its child; 1 gives a
// one pixel border.
QVBoxLayout *FrameLayout(QWidget *frame, int margin)
{
    auto *layout = new QVBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

} // namespace

CQtLegendeDialog::CQtLegendeDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtLegendeDialog"));
    resize(884, 584);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QVBoxLayout *outer = FrameLayout(this, 0);
    auto *widget1 = new QWidget(this);
    widget1->setObjectName(QStringLiteral("widget1"));
    auto *widget = new QWidget(widget1);
    widget->setObjectName(QStringLiteral("widget"));
    widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    outer->addWidget(widget1);
    FrameLayout(widget1, 1)->addWidget(widget);
    FrameLayout(widget, 1)->addWidget(widget_2);
    QVBoxLayout *inner = FrameLayout(widget_2, 0);

    headline = new QWidget(widget_2);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setFixedHeight(kTitleHeight);
    headline->setAutoFillBackground(false);
    WindowTitle = new QLabel(headline);
    WindowTitle->setObjectName(QStringLiteral("WindowTitle"));
    WindowTitle->setGeometry(10, 0, 61, 20);
    hideButton = new QPushButton(headline);
    hideButton->setObjectName(QStringLiteral("hideButton"));
    hideButton->setGeometry(310, 0, 24, 19);
    hideButton->setCheckable(true);
    hideButton->setFocusPolicy(Qt::NoFocus);
    closeButton = new QPushButton(headline);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(350, 0, 24, 19);
    closeButton->setFocusPolicy(Qt::NoFocus);

    tabWidgetLegende = new QTabWidget(widget_2);
    tabWidgetLegende->setObjectName(QStringLiteral("tabWidgetLegende"));
    // Created without a parent, because addTab below hands the page to the tab widget, which then
    // owns it.
    tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab"));
    auto *layoutWidget = new QWidget(tab);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(20, 10, 227, 22);
    auto *row = new QHBoxLayout(layoutWidget);
    row->setContentsMargins(0, 0, 0, 0);
    labelLegendeGroesse = new QLabel(layoutWidget);
    labelLegendeGroesse->setObjectName(QStringLiteral("labelLegendeGroesse"));
    scale100p = new QRadioButton(layoutWidget);
    scale100p->setObjectName(QStringLiteral("scale100p"));
    scale50p = new QRadioButton(layoutWidget);
    scale50p->setObjectName(QStringLiteral("scale50p"));
    scale25p = new QRadioButton(layoutWidget);
    scale25p->setObjectName(QStringLiteral("scale25p"));
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from a label and three radio buttons.
    for (QWidget *w : {static_cast<QWidget *>(labelLegendeGroesse), static_cast<QWidget *>(scale100p),
                       static_cast<QWidget *>(scale50p), static_cast<QWidget *>(scale25p)})
        row->addWidget(w);
    graphicsView = new QGraphicsView(tab);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    graphicsView->setGeometry(11, 41, 511, 441);
    graphicsView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    graphicsView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    tabWidgetLegende->addTab(tab, QString());
    inner->addWidget(headline);
    inner->addWidget(tabWidgetLegende);
    // Has to come last: it writes to widgets made above and to tab 0, which exists only after
    // addTab.
    RetranslateUi();
}

CQtLegendeDialog::~CQtLegendeDialog()
{
    // The scene has no parent and setScene takes no ownership, so it is freed here. It deletes its
    // own items, so mItem must not be deleted as well.
    delete mScene;
}

// Sets fixed German captions. As changeEvent calls this too, a Qt language change overwrites what
// SetLanguage wrote until SetLanguage runs again.
void CQtLegendeDialog::RetranslateUi()
{
    setWindowTitle(QStringLiteral("Dialog"));
    WindowTitle->setText(QStringLiteral("Legende"));
    tabWidgetLegende->setTabText(0, QStringLiteral("Legende"));
    labelLegendeGroesse->setText(QStringLiteral("Größe:"));
    scale100p->setText(QStringLiteral("100%"));
    scale50p->setText(QStringLiteral("50%"));
    scale25p->setText(QStringLiteral("25%"));
}

// Meant to run once per dialog: a second call would double the connections, and each click would
// then run its slot twice.
void CQtLegendeDialog::Init()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    if (mParent && mParent->metaObject()->indexOfSlot("SlotLegendeDialogClosed()") >= 0)
        connect(this, SIGNAL(SignalLegendeDialogClosed()), mParent, SLOT(SlotLegendeDialogClosed()));
    connect(scale100p, SIGNAL(clicked(bool)), this, SLOT(SlotClicked100p(bool)));
    connect(scale50p, SIGNAL(clicked(bool)), this, SLOT(SlotClicked50p(bool)));
    connect(scale25p, SIGNAL(clicked(bool)), this, SLOT(SlotClicked25p(bool)));
    connect(hideButton, SIGNAL(clicked()), this, SLOT(SlotThisMinimize()));
    connect(closeButton, SIGNAL(clicked()), this, SLOT(close()));
    widget_2->setStyleSheet(QStringLiteral("QWidget#widget_2 { background-color: rgb(8, 118, 178); }"));
    // setChecked does not emit clicked, so no scaling runs here while there is no picture yet. The
    // button has to agree with the initial mDivisor of 2.
    scale50p->setChecked(true);
}

// For languages other than German and English the window title stays as it was, while the three
// captions still follow the text table.
void CQtLegendeDialog::SetLanguage(ELanguage language)
{
    CQtStandardDialog::SetLanguage(language);
    WindowTitle->setText(QString::fromUtf8(CStr::t(139)));
    tabWidgetLegende->setTabText(0, QString::fromUtf8(CStr::t(139)));
    labelLegendeGroesse->setText(QString::fromUtf8(CStr::t(2401)));
    if (language == ELANGUAGE_GERMAN)
        setWindowTitle(QStringLiteral("Legende"));
    else if (language == ELANGUAGE_ENGLISH)
        setWindowTitle(QStringLiteral("Key"));
}

// Only the scene and its item go; mPicture and mDivisor stay. Both pointers are cleared at once,
// so a later SetBitmapScaled or the destructor does not delete the scene twice.
void CQtLegendeDialog::ShowDialog(const SPos &pos)
{
    delete mScene;
    mScene = nullptr;
    mItem = nullptr;
    graphicsView->setScene(nullptr);
    show(pos);
}

// Bytes that do not decode leave the picture, the window and the stored file untouched. Good ones
// are shown first and then written exactly as received, not encoded again, so a failed write still
// leaves the new picture on screen.
void CQtLegendeDialog::SetBitmap(const QByteArray &bytes, const char *path)
{
    // Decoded first, so bad bytes never cost the picture on show.
    const QImage picture = QImage::fromData(bytes, "JPG");
    if (!picture.isNull()) {
        mPicture = std::make_unique<QPixmap>(QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB888)));
        if (mPicture->isNull()) {
            GlobalShowError(QStringLiteral("QPixmap::fromImage failed (CQtLegendeDialog)"));
            return;
        }
        int width = 0;
        int height = 0;
        GetViewSize(&width, &height);
        SetDialogSizes(width, height);
        SetBitmapScaled();
    } else {
        return;
    }
    // The last legend of each map stays stored in the map's folder.
    QFile file(QFile::decodeName(path ? path : ""));
    // Opening for writing cuts the old content. A short count or -1 from write is reported like a
    // failed open, and so is a null path, which becomes an empty file name that cannot be opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        GlobalShowError(QStringLiteral("Kann Datei nicht schreiben:%1").arg(QFile::decodeName(path ? path : "")));
}

// Gives a null pixmap while there is no picture, which callers measure as 0 x 0. Divisor 1 skips
// resampling. Otherwise whole-number division sets the box: 1001 x 700 at divisor 4 gives 250 x
// 175.
QPixmap CQtLegendeDialog::Scaled() const
{
    if (!mPicture || mPicture->isNull())
        return QPixmap();
    if (mDivisor == 1)
        return *mPicture;
    return mPicture->scaled(mPicture->width() / mDivisor, mPicture->height() / mDivisor, Qt::KeepAspectRatio,
                            Qt::SmoothTransformation);
}

void CQtLegendeDialog::SetScaledView(int divisor)
{
    GlobalDebug1(divisor == 1 ? "CQtLegendeDialog::SlotClicked100p"
                 : divisor == 2 ? "CQtLegendeDialog::SlotClicked50p"
                                : "CQtLegendeDialog::SlotClicked25p",
                 1);
    // Must be set before GetViewSize, which measures through Scaled and so reads it. Without a
    // picture the measure is 32 x 32 and the dialog is asked for its smallest size, 320 x 132.
    mDivisor = divisor;
    int width = 0;
    int height = 0;
    GetViewSize(&width, &height);
    SetDialogSizes(width, height);
    SetBitmapScaled();
}

// Caps the scaled picture at half the window width and two thirds of its height, then adds 32.
// With a 2000 x 1600 picture, divisor 2 and a 1400 x 900 window, 1000 x 800 is cut to 700 x 600
// and the result is 732 x 632.
void CQtLegendeDialog::GetViewSize(int *width, int *height) const
{
    const QPixmap scaled = Scaled();
    *width = std::min(scaled.width(), int(GlobalWindowWidth() * 0.5f)) + 32;
    *height = std::min(scaled.height(), int(GlobalWindowHeightValue() * 2.0f / 3.0f)) + 32;
}

// The same caps as GetViewSize, but for the given picture at its own size, without applying
// mDivisor.
void CQtLegendeDialog::SetViewSize(const QPixmap &picture, int *width, int *height) const
{
    *width = std::min(picture.width(), int(GlobalWindowWidth() * 0.5f)) + 32;
    *height = std::min(picture.height(), int(GlobalWindowHeightValue() * 2.0f / 3.0f)) + 32;
}

// A view of 732 x 632 asks for a dialog of 772 x 732. The width is read back after the request, so
// the tab widget and both title buttons follow the width the window really has; at 772 the close
// button starts at 742 and the hide button at 712.
void CQtLegendeDialog::SetDialogSizes(int viewWidth, int viewHeight)
{
    SetWidgetSize(this, std::max(viewWidth, 280) + 40, viewHeight + 100);
    int width = 0;
    GetWidgetSize(this, &width, nullptr);
    SetWidgetSize(tabWidgetLegende, width, viewHeight + 80);
    SetWidgetPosition(closeButton, width - 30, 0);
    SetWidgetPosition(hideButton, width - 60, 0);
}

// Deleting the old scene also deletes its pixmap item, so mItem dangles until the new item is
// assigned. SetDialogSizes has to run before this, as the last step reads the dialog's size.
void CQtLegendeDialog::SetBitmapScaled()
{
    delete mScene;
    mScene = new QGraphicsScene;
    graphicsView->setScene(mScene);
    mItem = mScene->addPixmap(Scaled());
    SetGraphicsViewSize();
}

void CQtLegendeDialog::SetGraphicsViewSize()
{
    // Takes back the 100 that SetDialogSizes added to the height, so a dialog of 772 x 732 gets a
    // view of 722 x 632. The size is fixed, so it changes only when this runs again.
    graphicsView->setFixedSize(width() - 50, height() - 100);
}

void CQtLegendeDialog::SlotClose(bool)
{
    close(); // the close event tells the main widget
}

// Runs for each way of closing, be it the title button or SlotClose, so the signal and the saving
// of the geometry belong here and not in the slots.
void CQtLegendeDialog::closeEvent(QCloseEvent *event)
{
    emit SignalLegendeDialogClosed();
    SaveGeometry();
    QWidget::closeEvent(event);
}

void CQtLegendeDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
