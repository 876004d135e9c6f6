/*
 * Keeps the view switch, the stacked pages, the title strip and the counter of a view area in
 * step. A press on the switch only leaves as signalViewSelection; the page changes when the owner
 * answers with showViewSelection. The cover-flow scene is made with the area, the preview scene on
 * first demand, and both are deleted here. Catalogue and view control are remembered so that a
 * preview made later gets them too.
 */
#include "ViewsWidgetUi2.h"

#include "CfScene.h"
#include "KartenTitelWidget3.h"
#include "MainGraphicsView.h"
#include "MyUI.h"
#include "PreviewScene.h"
#include "QssSkin.h"
#include "VLMapManager.h"
#include "VLViewControl.h"
#include "ViewSelection.h"
#include "ui_ViewSelection.h"
#include "ui_ViewsWidgetUi2.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QOpenGLWidget>
#include <QVBoxLayout>

namespace {

// The process-wide mark that the one preview page exists.
bool previewAdded = false;

const QString kTitleFont = QStringLiteral("font: \"Lucida Sans Unicode\", %1pt");

} // namespace

ViewsWidgetUi2::ViewsWidgetUi2(QWidget *parent)
    : QWidget(parent)
    , mCfScene(new CfScene)
    , mUi(new Ui::ViewsWidgetUi2)
{
    mUi->setupUi(this);
    MyUI::adaptLayout(
        {mUi->verticalLayout_2, mUi->horizontalLayout, mUi->horizontalLayout_2, mUi->verticalLayout_3, mUi->verticalLayout});
    mUi->wTitel->hide();
    mUi->stackedWidget->setCurrentIndex(0);

    mCfScene->setTitleLabel(mUi->label);
    mUi->label->hide();
    mUi->label->setAutoFillBackground(true);
    mUi->coverFlowView->setScene(mCfScene);

    connect(mUi->viewSelection->buttonGroup(), &QButtonGroup::idClicked, this, &ViewsWidgetUi2::signalViewSelection);

    // Nobody outside can be connected during construction, so the click only checks the button;
    // the direct call after it sets the page.
    mUi->viewSelection->button(1);
    showViewSelection(1);
    initUi();
    mUi->retranslateUi(this);
    mUi->kartenTitel->retranslateUi();
    mUi->viewSelection->retranslateUi();
    setCountText(-1, -1);
}

ViewsWidgetUi2::~ViewsWidgetUi2()
{
    // The scenes outlive no view area: the cover flow's textures go while its view's
    // OpenGL context still exists.
    mUi->coverFlowView->setScene(nullptr);
    // The viewport may be no OpenGL widget, or one that has no context yet. Then there is nothing
    // to make current and the scene is deleted directly.
    if (auto *gl = qobject_cast<QOpenGLWidget *>(mUi->coverFlowView->viewport()); gl && gl->context()) {
        gl->makeCurrent();
        delete mCfScene;
        gl->doneCurrent();
    } else {
        delete mCfScene;
    }
    delete mPreviewScene;
    delete mUi;
}

// View numbers and page indices differ: view 0 is page 1, view 1 is page 0, and views 2 and 3
// share page 2, which addPreview appends. The buttons are set with setChecked, which does not make
// the group emit idClicked, so answering signalViewSelection with this call starts no loop.
void ViewsWidgetUi2::showViewSelection(int view)
{
    Ui::ViewSelection *buttons = mUi->viewSelection->form();
    int page = -1;
    switch (view) {
    case 0:
        mUi->wViewSelection->show();
        buttons->btnShowList->setChecked(true);
        mUi->lblCountText->hide();
        mUi->wTitel->hide();
        page = 1;
        break;
    case 1:
        mUi->wViewSelection->show();
        buttons->btnShowCoverflow->setChecked(true);
        mUi->lblCountText->show();
        mUi->wTitel->show();
        page = 0;
        break;
    case 2:
        buttons->btnShowPreviewLarge->show();
        buttons->btnShowPreviewLarge->setChecked(true);
        mUi->lblCountText->hide();
        mUi->wTitel->show();
        page = 2;
        break;
    case 3:
        buttons->btnShowPreview->show();
        buttons->btnShowPreview->setChecked(true);
        mUi->lblCountText->hide();
        mUi->wTitel->show();
        page = 2;
        break;
    default:
        return;
    }
    if (mUi->stackedWidget->currentIndex() != page)
        mUi->stackedWidget->setCurrentIndex(page);
}

// The numbers are stored before the early return because retranslateUi passes them in again. (3,
// 12) gives "Karte 3/12", (0, 1) gives "1 Karte" and (0, 12) gives "12 Karten".
void ViewsWidgetUi2::setCountText(int current, int total)
{
    mCurrent = current;
    mTotal = total;
    if (current < 0) {
        mUi->lblCountText->hide();
        return;
    }
    // isHidden tells of an explicit hide, while isVisible would also be false when just the window
    // is not shown yet. On the other pages the text is updated without showing the label.
    if (mUi->lblCountText->isHidden() && mUi->stackedWidget->currentWidget() == mUi->coverFlowPage)
        mUi->lblCountText->show();
    if (current != 0)
        mUi->lblCountText->setText(tr("Karte %1/%2").arg(current).arg(total));
    else if (total == 1)
        mUi->lblCountText->setText(tr("%1 Karte").arg(1));
    else
        mUi->lblCountText->setText(tr("%1 Karten").arg(total));
}

void ViewsWidgetUi2::initialize(int view)
{
    // Clicking a button that is already checked still emits idClicked, so the signal goes out even
    // when the view does not change.
    mUi->viewSelection->button(view);
    mUi->lblCountText->setText(QString());
}

PreviewScene *ViewsWidgetUi2::previewScene()
{
    if (!mPreviewScene) {
        mPreviewScene = new PreviewScene(QString(), nullptr);
        // Takes what is known now; either pointer may still be null, and the two setters pass
        // later values on.
        mPreviewScene->setMapManager(mCatalogue);
        mPreviewScene->setViewControl(mViewControl);
        connect(mPreviewScene, &PreviewScene::signalBack, this, &ViewsWidgetUi2::slotBack);
        mPreviewScene->mTitleLabel = mUi->label;
        mUi->label->hide();
        mUi->label->setStyleSheet(kTitleFont.arg(12));
        mUi->label->setAutoFillBackground(true);
        mPreviewScene->setZoomLevelLimit(0.05f, 1.0f);
    }
    return mPreviewScene;
}

void ViewsWidgetUi2::addPreview()
{
    if (previewAdded)
        return;
    previewAdded = true;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("previewPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QStringLiteral("verticalLayout_30"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new MainGraphicsView(page, nullptr);
    view->setObjectName(QStringLiteral("previewView"));
    view->setAlignment(Qt::AlignCenter);
    view->setMouseTracking(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setFrameShadow(QFrame::Plain);
    layout->addWidget(view);
    auto *separator = new QWidget(page);
    separator->setObjectName(QStringLiteral("wFlowViewTrenner"));
    separator->setFixedHeight(10);
    separator->setStyleSheet(QssSkin::bkg(170));
    layout->addWidget(separator);
    view->setScene(previewScene());
    view->setResizeScene(previewScene());
    // The stack takes ownership of the page and appends it. showViewSelection reaches it as index
    // 2, so exactly two pages must stand before it.
    mUi->stackedWidget->addWidget(page);
    mUi->viewSelection->form()->btnShowPreviewLarge->show();
}

KartenTitelWidget3 *ViewsWidgetUi2::kartenTitelWidget() const
{
    return mUi->kartenTitel;
}

MainGraphicsView *ViewsWidgetUi2::sceneView() const
{
    return mUi->coverFlowView;
}

ViewSelection *ViewsWidgetUi2::viewSelection() const
{
    return mUi->viewSelection;
}

int ViewsWidgetUi2::view() const
{
    return mUi->viewSelection->currentSelection();
}

void ViewsWidgetUi2::initUi()
{
    MyUI::instance()->initUi(mUi);
    if (QLabel *title = mCfScene->titleLabel())
        title->setStyleSheet(kTitleFont.arg(12));
}

void ViewsWidgetUi2::retranslateUi()
{
    mUi->retranslateUi(this);
    mUi->kartenTitel->retranslateUi();
    mUi->viewSelection->retranslateUi();
    // The counter's text is composed at run time, so it is rebuilt in the new language from the
    // stored numbers.
    setCountText(mCurrent, mTotal);
}

void ViewsWidgetUi2::slotBack()
{
    // Goes through a click, so the owner hears of the change by signalViewSelection.
    mUi->viewSelection->button(1);
}

void ViewsWidgetUi2::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void ViewsWidgetUi2::setMapManager(VLMapManager *catalogue)
{
    mCatalogue = catalogue;
    if (mCfScene)
        mCfScene->setMapManager(catalogue);
    kartenTitelWidget()->setMapManager(catalogue);
    if (mPreviewScene)
        mPreviewScene->setMapManager(catalogue);
}

void ViewsWidgetUi2::setViewControl(VLViewControl *views)
{
    mViewControl = views;
    kartenTitelWidget()->setViewControl(views);
    if (mPreviewScene)
        mPreviewScene->setViewControl(views);
}
