#pragma once

#include <QPointer>
#include <QWidget>

class CfScene;
class KartenTitelWidget3;
class MainGraphicsView;
class PreviewScene;
class ViewSelection;
class VLMapManager;
class VLViewControl;

namespace Ui {
class ViewsWidgetUi2;
}

// The view area of a browser page: a row with the map counter and the view switch, a title
// strip, and one stacked page per view: the cover flow, the map title table and, on the
// double-page page only, the double-page preview. The page reacts to the switch and tells
// the area which view to show.
class ViewsWidgetUi2 : public QWidget
{
    Q_OBJECT

public:
    explicit ViewsWidgetUi2(QWidget *parent = nullptr);
    ~ViewsWidgetUi2() override;

    // The product's catalogue and view control, passed on to the title list, the cover
    // flow and the preview; handed in by the page.
    void setMapManager(VLMapManager *catalogue);
    void setViewControl(VLViewControl *views);

    // Views 0 list, 1 cover flow, 2 double-page preview, 3 detailed preview; others do
    // nothing.
    void showViewSelection(int view);
    // "Karte 3/12", or the number of maps for a current of 0; hidden for a current below 0.
    void setCountText(int current, int total);
    // Clicks the switch button of the view, when there is one, and empties the counter.
    void initialize(int view);
    // Made on the first call; the cover flow and the preview share the title label.
    PreviewScene *previewScene();
    // Adds the preview page, once in the whole program: a second view area gets none.
    void addPreview();

    KartenTitelWidget3 *kartenTitelWidget() const;
    MainGraphicsView *sceneView() const;
    ViewSelection *viewSelection() const;
    // The checked view; -1 while none is.
    int view() const;
    Ui::ViewsWidgetUi2 *form() const { return mUi; }

    void initUi();
    void retranslateUi();

    // Read by the page's shared behaviour.
    CfScene *mCfScene;

signals:
    void signalViewSelection(int view);

public slots:
    // Back to the cover flow.
    void slotBack();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::ViewsWidgetUi2 *mUi;
    PreviewScene *mPreviewScene = nullptr;
    QPointer<VLMapManager> mCatalogue;
    QPointer<VLViewControl> mViewControl;
    int mCurrent = -1;
    int mTotal = -1;
};
