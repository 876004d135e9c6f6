#include "MainWindowActions.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "Button.h"
#include "CfScene.h"
#include "CoachLink.h"
#include "DesktopFileOpener.h"
#include "GlobeStarter.h"
#include "LegendeManager2.h"
#include "MapAction.h"
#include "MainGraphicsView.h"
#include "MapExt.h"
#include "MessageWidget.h"
#include "NotizWidget.h"
#include "PageDoppelseiten2.h"
#include "PageLookup.h"
#include "ProduktFileStructure.h"
#include "SearchLineEdit.h"
#include "SnapShot.h"
#include "SplitViewPage.h"
#include "Toolbar.h"
#include "UtilsItem.h"
#include "UtilsWidget.h"
#include "ViewsWidgetUi2.h"
#include "VLHomeWidget.h"
#include "VLLocatorWidget2.h"
#include "VLMapManager.h"
#include "VLResultWidget.h"
#include "VLSzeneInputWidget.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "WebLink.h"
#include "WidgetSelection.h"
#include "ZoomWidget.h"
#include "ui_VLMainWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>

MainWindowActions::MainWindowActions(VLSkinManager *window)
    : QObject(window)
    , m_window(window)
{
    connect(DesktopFileOpener::instance(), &DesktopFileOpener::notOpened, this, [this](const QUrl &url) {
        if (!m_helpUrl.isEmpty() && url == m_helpUrl)
            informNoHelpViewer();
    });
}

void MainWindowActions::connectControls()
{
    connect(m_window->helpButtonGroup(), &QButtonGroup::idClicked, this, &MainWindowActions::slotKartenButtonClicked,
            Qt::UniqueConnection);
    connect(m_window->form()->searchLine->lineEdit(), &QLineEdit::returnPressed, this, &MainWindowActions::slotSuchen,
            Qt::UniqueConnection);
    // Home and browser follow their buttons' check state (the window connects that); the
    // map button has no window of its own and acts on its click.
    connect(m_window->topBarButtonGroup(), &QButtonGroup::idClicked, this, &MainWindowActions::slotAfterTopBarClick,
            Qt::UniqueConnection);
}

void MainWindowActions::slotToolbarClicked(int id)
{
    VLViewControl *views = m_window->viewControl();
    switch (id) {
    case MapAction::History:
        // History: the browser switches to its history page, then its top-bar button
        // toggles it.
        if (QAbstractButton *history = m_window->ubersichtenWidget()->buttonGroup()->button(UbersichtenWidget2::HistoryPage); history && !history->isChecked())
            history->click();
        slotTopBarButtonClicked(VLMainWidgetBasis::BrowserButton);
        break;
    case MapAction::SaveScene:
        m_window->showKartenWidgets(false);
        m_window->vlSzenenInputWidget()->show();
        // The dialog takes the keys: left with the main window, Esc asked to end the
        // program instead of closing the dialog.
        m_window->vlSzenenInputWidget()->activateWindow();
        break;
    case MapAction::Favourite:
        toggleFavorit();
        break;
    case MapAction::SplitOn:
        showSplitView();
        break;
    case MapAction::SplitOff:
        showSingleView();
        break;
    case MapAction::SplitVertical:
        setSplitOrientation(1);
        break;
    case MapAction::SplitHorizontal:
        setSplitOrientation(2);
        break;
    case MapAction::Relief3D:
        show3DRelief();
        break;
    case MapAction::Globe:
        showOnGlobe();
        break;
    case MapAction::Website:
        if (views && views->activeView() && views->activeView()->mapRecord()) {
            const QString link = views->activeView()->mapRecord()->link();
            if (!link.isEmpty())
                WebLink::open(link);
        }
        break;
    case MapAction::Coach:
        if (views)
            CoachLink::openForMap(m_window->mapManager(), chosenMapId());
        break;
    case MapAction::WindowLayout:
        if (Button *layout = m_window->toolbarWidget()->button(QStringLiteral("TB_WindowLayout")))
            m_window->showWidgets(!layout->isChecked(), false);
        break;
    case MapAction::PanelChooser:
        placeWidgetSelection();
        break;
    case MapAction::Exercises:
        if (views)
            views->slotShowAufgaben(chosenMapId());
        break;
    default:
        break;
    }
}

namespace {

int inform(const QString &text, Qt::TextFormat format = Qt::AutoText)
{
    ApplicationServices *services = ApplicationServices::instance();
    if (!services)
        return QMessageBox::Ok;
    const QString title = QCoreApplication::translate("VLSkinManager", "Information");
    return format == Qt::PlainText ? services->messageWidget()->plainInformation(services->parentWidget(), title, text)
                                   : services->messageWidget()->information(services->parentWidget(), title, text);
}

const char kReaderDownload[] = "https://get.adobe.com/reader/";

} // namespace

void MainWindowActions::slotAfterTopBarClick(int id)
{
    if (id == VLMainWidgetBasis::MapButton) {
        slotTopBarButtonClicked(VLMainWidgetBasis::MapButton);
        return;
    }
    const QAbstractButton *button = m_window->topBarButtonGroup()->button(id);
    if (!button)
        return;
    // The toggle has shown or hidden the panel already; what is left is the map page
    // around it: a large panel opening covers the map panels, and the last one closing
    // brings them back.
    if (button->isChecked()) {
        m_window->showKartenWidgets(false);
        if (id == VLMainWidgetBasis::BrowserButton && m_window->vlResultWidget()->isVisible())
            m_window->vlResultWidget()->hide();
    } else {
        m_window->closeWidget(QString());
    }
}

void MainWindowActions::slotTopBarButtonClicked(int id)
{
    if (id == VLMainWidgetBasis::MapButton) {
        if (chosenMapId() != QLatin1String("default"))
            m_window->showKartenWidgets(true);
        return;
    }
    m_window->showKartenWidgets(false);
    QAbstractButton *button = m_window->topBarButtonGroup()->button(id);
    if (id == VLMainWidgetBasis::BrowserButton) {
        VLUbersichtenWidget2 *browser = m_window->ubersichtenWidget();
        if (browser->isVisible()) {
            browser->schliessen();
            return;
        }
        showBrowser();
        if (m_window->vlResultWidget()->isVisible())
            m_window->vlResultWidget()->hide();
    } else if (id == VLMainWidgetBasis::HomeButton) {
        VLHomeWidget *home = m_window->homeWidget();
        if (home->isVisible()) {
            home->schliessen();
            return;
        }
        if (button && !button->isChecked())
            button->setChecked(true);
        else
            home->zeige();
    }
}

void MainWindowActions::slotKartenButtonClicked(int id)
{
    if (id != VLMainWidgetBasis::HelpButton)
        return;
    ApplicationServices *services = ApplicationServices::instance();
    ProduktFileStructure *files = services ? services->productFiles() : nullptr;
    if (!files)
        return;
    const QString path = QDir::toNativeSeparators(files->path(QStringLiteral("Ressourcen")) + QDir::separator()
                                                  + BasisApplication::internApplicationName() + QStringLiteral("_Hilfe.pdf"));
    const QFileInfo help(path);
    if (!help.isFile()) {
        // Said here, before the desktop is asked: its opener's own complaint never
        // reaches the user.
        inform(QCoreApplication::translate("VLSkinManager", "Die Hilfedatei wurde nicht gefunden:<br>%1")
                   .arg(path.toHtmlEscaped()));
        return;
    }
    m_helpUrl = QUrl::fromLocalFile(help.absoluteFilePath());
    // A desktop opener that ends without opening the file answers later (notOpened).
    if (!QDesktopServices::openUrl(m_helpUrl))
        informNoHelpViewer();
}

void MainWindowActions::informNoHelpViewer()
{
    const QString link = QString::fromLatin1(kReaderDownload);
    inform(QCoreApplication::translate("VLSkinManager",
                                       "<html><b>Fehlendes Programm zur Anzeige der Hilfe: Bitte laden Sie das Programm </b> "
                                       "Acrobat Reader <br><br> herunter und installieren Sie es.<br><br> ")
           + QStringLiteral("<a href=\"%1\">%1</a>").arg(link) + QStringLiteral("  <br></html>"));
}

void MainWindowActions::slotSuchen()
{
    suchen(m_window->form()->searchLine->lineEdit()->text());
}

void MainWindowActions::suchen(const QString &text)
{
    if (text.isEmpty()) {
        inform(QCoreApplication::translate("VLSkinManager", "Bitte geben Sie einen Suchbegriff oder eine Seitenzahl ein."));
        return;
    }
    m_window->showKartenWidgets(false);
    VLResultWidget *results = m_window->vlResultWidget();
    if (PageLookup::isPageNumber(text)) {
        if (showDoppelseite(text).isEmpty())
            return;
        if (results->isVisible())
            results->reset();
        showBrowser();
        return;
    }
    results->sucheNach(text);
    if (!results->isVisible())
        results->show();
    // The window's search line holds the keyboard focus only in the active window: typed from
    // the top bar, Esc then went to the main window and asked to end the program.
    results->activateWindow();
    if (m_window->hasHomeWidget() && m_window->homeWidget()->isVisible())
        m_window->homeWidget()->schliessen();
    if (m_window->ubersichtenWidget()->isVisible())
        m_window->ubersichtenWidget()->schliessen();
}

QString MainWindowActions::showDoppelseite(const QString &number)
{
    if (!PageLookup::isPageNumber(number))
        return QString();
    ApplicationServices *services = ApplicationServices::instance();
    const VLMapManager *maps = m_window->mapManager();
    const QString pageId = maps && services ? PageLookup::find(maps->seitenIdList(), services->productAtlasId(), number) : QString();
    if (pageId.isEmpty()) {
        // The number goes into the message as typed; a box of plain text shows it as such.
        inform(QCoreApplication::translate("VLSkinManager", "Die Seite %1 ist nicht vorhanden.").arg(number),
               Qt::PlainText);
        return QString();
    }
    VLUbersichtenWidget2 *browser = m_window->ubersichtenWidget();
    if (QAbstractButton *pages = browser->buttonGroup()->button(UbersichtenWidget2::DoublePagesPage); pages && !pages->isChecked())
        pages->click();
    PageDoppelseiten2 *page = browser->pageDoppelseiten();
    if (page) {
        if (page->views() && page->views()->view() != 2 && page->views()->view() != 3)
            page->showViewSelection(3);
        if (CfScene *scene = page->scene()) {
            emit scene->signalFrontFrame(pageId);
            emit scene->signalChangeMapView(pageId);
            scene->goToFrame(pageId);
        }
    }
    return pageId;
}

void MainWindowActions::toggleFavorit()
{
    ApplicationServices *services = ApplicationServices::instance();
    VLViewControl *views = m_window->viewControl();
    VLMapManager *maps = m_window->mapManager();
    Button *bookmark = m_window->toolbarWidget()->button(QStringLiteral("TB_Bookmark"));
    if (!services || !views || !maps || !bookmark)
        return;
    const QString mapId = chosenMapId();
    const QString remove = QCoreApplication::translate("VLSkinManager", "Aktuelle Karte aus Ihren Favoriten entfernen");
    if (bookmark->isChecked()) {
        maps->addToFavoriten(mapId);
        bookmark->setToolTip(remove);
        return;
    }
    const int answer = services->messageWidget()->question(
        services->parentWidget(), QCoreApplication::translate("VLSkinManager", "Achtung"),
        QCoreApplication::translate("VLSkinManager", "Möchten Sie diese Karte aus Ihren Favoriten entfernen?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        maps->removeFromFavoriten(mapId);
        bookmark->setToolTip(QCoreApplication::translate("VLSkinManager", "Aktuelle Karte zu Ihren Favoriten hinzufügen"));
    } else {
        bookmark->setChecked(true);
        bookmark->setToolTip(remove);
    }
}

void MainWindowActions::moveNotizWidgets(const QList<NotizWidget *> &notes, QWidget *view)
{
    for (NotizWidget *note : notes) {
        const QPoint place = note->pos();
        note->setParent(view, note->windowFlags());
        note->move(place);
        note->show();
    }
}

void MainWindowActions::cancelSnapShotFrame()
{
    if (!m_window->hasUtilsWidget())
        return;
    if (SnapShot *snapShot = m_window->utilsWidget()->snapShot(); snapShot && snapShot->frameShown())
        snapShot->slotClickedItem(17);
}

void MainWindowActions::postRepositionItems()
{
    QPointer<VLViewControl> views(m_window->viewControl());
    QTimer::singleShot(100, [views] {
        if (views)
            views->repositionItems();
    });
}

void MainWindowActions::showSplitView()
{
    VLViewControl *views = m_window->viewControl();
    if (!views || !m_window->isNormalView() || !views->activeView())
        return;
    // The view on the single-map page: after a return to one view with the first view
    // chosen that is the second view object, so "first" and "second" are the views' roles
    // here, not the objects' names.
    VLViewObject *first = views->activeView();
    const QString mapId = chosenMapId();
    const QList<NotizWidget *> notes = SnapShot::notizWidgets(first->scene());
    cancelSnapShotFrame();
    views->setOrientation(1);
    m_window->splitterPage()->setOrientation(Qt::Horizontal, {});
    m_window->setNormalView(false);
    views->interactiveChange = false;
    VLViewObject *second = views->inactiveView();
    if (second)
        views->changeMapView(second, mapId, false);
    if (first->scene())
        first->scene()->reloadCurrentView();
    m_window->vlLocatorWidget()->setOrientation(1);
    if (second)
        second->setMassstab();
    // The new view becomes the chosen one, for the map the browser opens next.
    views->activateView(-1);
    if (!m_window->ubersichtenWidget()->isVisible())
        slotTopBarButtonClicked(VLMainWidgetBasis::BrowserButton);
    // The notes stay over the map they were written on, whose view now stands beside the
    // new one; over the new view they would sit on the next map chosen there.
    if (first->view())
        moveNotizWidgets(notes, first->view());
    postRepositionItems();
}

void MainWindowActions::showSingleView()
{
    VLViewControl *views = m_window->viewControl();
    if (!views)
        return;
    // The view that was not chosen stays on the single-map page, with its notes.
    VLViewObject *staying = views->inactiveView();
    QList<NotizWidget *> notes = staying ? SnapShot::notizWidgets(staying->scene()) : QList<NotizWidget *>();
    cancelSnapShotFrame();
    views->activateView(-1);
    views->setOrientation(-1);
    m_window->slotButtonClickPointer();
    if (QAbstractButton *fit = m_window->zoomWidget()->button(0))
        fit->setEnabled(true);
    m_window->setNormalView(true);
    m_window->vlLocatorWidget()->setOrientation(-1);
    // The notes go to the single-map page, which shows the map that was not chosen, view 1's
    // or view 2's; any other note of that map comes along from the split page: left there,
    // it vanished with that page.
    QGraphicsView *single = m_window->mapView();
    for (NotizWidget *note : SnapShot::notizWidgets(single->scene())) {
        if (note->parentWidget() != single && !notes.contains(note))
            notes << note;
    }
    moveNotizWidgets(notes, single);
    postRepositionItems();
    QPointer<VLSkinManager> self(m_window);
    QTimer::singleShot(100, [self] {
        if (self)
            self->update();
    });
}

void MainWindowActions::setSplitOrientation(int orientation)
{
    VLViewControl *views = m_window->viewControl();
    if (!views)
        return;
    views->setOrientation(orientation);
    m_window->splitterPage()->setOrientation(orientation == 1 ? Qt::Horizontal : Qt::Vertical, {});
    m_window->vlLocatorWidget()->setOrientation(orientation);
    postRepositionItems();
}

void MainWindowActions::show3DRelief()
{
    VLViewControl *views = m_window->viewControl();
    VLViewObject *first = views ? views->activeView() : nullptr;
    if (!first)
        return;
    views->interactiveChange = false;
    QPointer<VLViewControl> control(views);
    MapExt *record = first->mapRecord();
    if (record && record->hasVarianten() && first->legendeManager()) {
        // The variant on show, captured now: the click has to end before the 3D view opens.
        const QString variantId = first->legendeManager()->legendCode();
        QTimer::singleShot(0, [control, variantId] {
            if (control)
                control->show3DViewVarianten(variantId);
        });
        return;
    }
    const QString mapId = chosenMapId();
    QTimer::singleShot(0, [control, mapId] {
        if (control)
            control->show3DView(mapId);
    });
}

void MainWindowActions::showOnGlobe()
{
    VLViewControl *views = m_window->viewControl();
    VLViewObject *first = views ? views->activeView() : nullptr;
    if (!first || !first->mapRecord())
        return;
    GlobeStarter(m_programFolder).start(chosenMapId(), first->mapRecord()->variantenCount(),
                                        ApplicationServices::standalone(), m_window);
}

QString MainWindowActions::chosenMapId() const
{
    const VLViewControl *views = m_window->viewControl();
    if (!views)
        return QStringLiteral("default");
    return views->mapId(views->activeView() == views->viewObject1());
}

void MainWindowActions::placeWidgetSelection()
{
    Toolbar *toolbar = m_window->toolbarWidget();
    WidgetSelection *chooser = m_window->widgetSelection();
    UtilsItem *layout = toolbar->cell(QStringLiteral("TB_WindowLayout"));
    if (!layout)
        return;
    // Global coordinates: the chooser is a window of its own.
    const QRect bar(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size());
    const QPoint place(bar.right() - (layout->width() - 1) - 1, bar.bottom() + 6);
    if (chooser->isWindow() || !chooser->parentWidget())
        chooser->move(place);
    else
        chooser->move(chooser->parentWidget()->mapFromGlobal(place));
    if (!chooser->isVisible()) {
        chooser->raise();
        chooser->show();
    }
}

void MainWindowActions::showBrowser()
{
    VLUbersichtenWidget2 *browser = m_window->ubersichtenWidget();
    // The browser follows its top-bar button's check state; without the button it is
    // shown directly.
    if (QAbstractButton *button = m_window->topBarButtonGroup()->button(VLMainWidgetBasis::BrowserButton); button && !button->isChecked())
        button->setChecked(true);
    if (!browser->isVisible())
        browser->zeige();
}
