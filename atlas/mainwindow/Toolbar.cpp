/*
 * Runs the toolbar: clicks from three button groups meet in slotClickedItem(), which first adjusts
 * the toolbar itself for splitting and collapsing and then reports every id through
 * signalClickedItem(). mirror() goes the other way and brings the buttons in line with a layout
 * number without emitting that signal. Both share splitOn() and splitOff(), which decide what is
 * enabled while the map view is divided. The favourite state depends on the last map id given to
 * setBookmarked() and is read again at each show.
 */
#include "Toolbar.h"
#include "ui_HeaderWidgetV.h"
#include "ui_Toolbar.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "ClickLabel.h"
#include "GroupTabOrder.h"
#include "MapAction.h"
#include "MyUI.h"
#include "UtilsItem.h"
#include "VLMapManager.h"
#include "VLOptionenManager.h"
#include "VLViewControl.h"

#include <QButtonGroup>

namespace {

struct CellId
{
    const char *name;
    int id;
};

// The action group's cells and their ids.
const CellId kActions[] = {{"TB_Verlauf", MapAction::History},        {"TB_Save", MapAction::SaveScene},
                           {"TB_Bookmark", MapAction::Favourite},      {"TB_SyncMap", MapAction::SyncZoom},
                           {"TB_Aufgaben", MapAction::Exercises},      {"TB_View3D", MapAction::Relief3D},
                           {"TB_Ravave", MapAction::Globe},            {"TB_Website", MapAction::Website},
                           {"TB_Coach", MapAction::Coach},             {"TB_WindowLayout", MapAction::WindowLayout},
                           {"TB_WindowLayoutArrow", MapAction::PanelChooser}};

// Also true when the application services do not exist yet, so the toolbar can be built without
// them.
bool federalStateIsBavaria()
{
    ApplicationServices *services = ApplicationServices::instance();
    VLOptionenManager *options = services ? services->optionenManager() : nullptr;
    // Without options no state was chosen, which counts as Bavaria.
    return !options || options->isBLBayern();
}

} // namespace

Toolbar::Toolbar(QWidget *parent)
    : VLWidget(QStringLiteral("toolbar"), parent)
    , ui(new Ui::Toolbar)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("toolbar"));
    MyUI::adaptLayout({ui->verticalLayout_3, ui->verticalLayout_2, ui->verticalLayout, ui->horizontalLayout_2,
                       ui->horizontalLayout});

    // The id handed over is the one slotClickedItem() answers by folding or unfolding the toolbar.
    ui->header->connectTo(this, MapAction::Collapse);

    // Gives every cell the common defaults. The exceptions below must stay after this loop, which
    // would otherwise overwrite them.
    for (UtilsItem *item : ui->toolbarBody->findChildren<UtilsItem *>()) {
        item->btn()->showLine = true;
        item->btn()->lineAlignment = Qt::AlignRight;
        item->btn()->setCheckable(false);
    }
    ui->TB_WindowLayout->btn()->showLine = false;
    ui->TB_WindowLayout->btn()->setCheckable(true);
    Button *arrow = ui->TB_WindowLayoutArrow->btn();
    arrow->setObjectName(QStringLiteral("WindowLayoutArrow"));
    arrow->showLine = false;
    arrow->setMinimumWidth(ui->TB_WindowLayoutArrow->minimumWidth());
    for (UtilsItem *item : {ui->TB_SyncMap, ui->TB_VerticalView, ui->TB_HorizontalView, ui->TB_Bookmark})
        item->btn()->setCheckable(true);

    m_actionGroup = new QButtonGroup(this);
    // The checkable cells in this group, such as favourite and sync, are independent, so checking
    // one must not uncheck another.
    m_actionGroup->setExclusive(false);
    // button() finds a cell by its object name in the form and gives null for an unknown name, so
    // the names in kActions must follow any renaming in the form.
    for (const CellId &action : kActions)
        m_actionGroup->addButton(button(QLatin1String(action.name)), action.id);
    // Favourite, sync and layout are separate commands: Tab must reach each of them.
    GroupTabOrder::keep(m_actionGroup);
    // These two buttons are not checkable; the group serves only to deliver their ids to
    // slotClickedItem().
    m_splitGroup = new QButtonGroup(this);
    m_splitGroup->addButton(ui->TB_AddMap->btn(), MapAction::SplitOn);
    m_splitGroup->addButton(ui->TB_RemoveMap->btn(), MapAction::SplitOff);
    m_orientationGroup = new QButtonGroup(this);
    m_orientationGroup->setExclusive(true);
    m_orientationGroup->addButton(ui->TB_VerticalView->btn(), MapAction::SplitVertical);
    m_orientationGroup->addButton(ui->TB_HorizontalView->btn(), MapAction::SplitHorizontal);
    for (QButtonGroup *group : {m_actionGroup, m_splitGroup, m_orientationGroup})
        connect(group, &QButtonGroup::idClicked, this, &Toolbar::slotClickedItem);

    // The toolbar starts in the undivided state: splitting is possible, while undoing it, syncing
    // and choosing an orientation are not.
    ui->TB_RemoveMap->btn()->setChecked(false);
    ui->TB_RemoveMap->btn()->setEnabled(false);
    for (UtilsItem *item : {ui->TB_SyncMap, ui->TB_VerticalView, ui->TB_HorizontalView})
        item->btn()->setEnabled(false);
    // Asked once, at construction. Nothing else in this class changes the button's enabled state,
    // so a state chosen later has no effect on an existing toolbar.
    if (federalStateIsBavaria())
        ui->TB_Website->btn()->setEnabled(false);

    initUi();
    retranslateUi();
}

Toolbar::~Toolbar()
{
    delete ui;
}

void Toolbar::initUi()
{
    MyUI::instance()->initUi(ui);
}

void Toolbar::retranslateUi()
{
    ui->TB_Verlauf->btn()->setToolTip(tr("Bisherigen Verlauf aufrufen"));
    ui->TB_Save->btn()->setToolTip(tr("Aktuelle Szene speichern"));
    // The text depends on the checked state, so setBookmarkedIntern() sets the same two texts
    // whenever that state changes. Both places have to be kept in step.
    ui->TB_Bookmark->btn()->setToolTip(ui->TB_Bookmark->btn()->isChecked()
                                           ? tr("Aktuelle Karte aus Ihren Favoriten entfernen")
                                           : tr("Aktuelle Karte zu Ihren Favoriten hinzufügen"));
    ui->TB_AddMap->btn()->setToolTip(tr("Geteilte Kartenansicht"));
    ui->TB_RemoveMap->btn()->setToolTip(tr("Geteilte Kartenansicht aufheben"));
    ui->TB_SyncMap->btn()->setToolTip(tr("Geteilte Kartenansicht synchronisieren"));
    ui->TB_VerticalView->btn()->setToolTip(tr("Kartenansicht vertikal teilen"));
    ui->TB_HorizontalView->btn()->setToolTip(tr("Kartenansicht horizontal teilen"));
    ui->TB_Aufgaben->btn()->setToolTip(tr("Aufgaben"));
    ui->TB_View3D->btn()->setToolTip(tr("3D-Relief-Ansicht"));
    ui->TB_Ravave->btn()->setToolTip(tr("Aktuelle Karte auf dem Velmora Ravave Online anzeigen"));
    ui->TB_Website->btn()->setToolTip(tr("Velmora-Webseite mit weiteren Informationen zur aktuellen Karte anzeigen"));
    ui->TB_Coach->btn()->setToolTip(tr("Velmora Coach für die aktuelle Karte aufrufen"));
    ui->TB_WindowLayout->btn()->setToolTip(tr("Palettenauswahl einblenden/ausblenden"));
    ui->TB_WindowLayoutArrow->btn()->setToolTip(tr("Auswahl der anzuzeigenden Paletten"));
    ui->header->form()->lblMinimize->setToolTip(collapsed ? tr("Maximieren") : tr("Minimieren"));
    ui->header->setToolTip(tr("Zusatzfunktionen"));
}

UtilsItem *Toolbar::cell(const QString &name) const
{
    return ui->toolbarBody->findChild<UtilsItem *>(name);
}

Button *Toolbar::button(const QString &name) const
{
    UtilsItem *item = cell(name);
    return item ? item->btn() : nullptr;
}

void Toolbar::splitOn()
{
    ui->TB_AddMap->btn()->setEnabled(false);
    ui->TB_RemoveMap->btn()->setEnabled(true);
    // splitOff() left the group non-exclusive. Without this the user could have both orientations
    // checked at once.
    m_orientationGroup->setExclusive(true);
    ui->TB_SyncMap->btn()->setEnabled(true);
    ui->TB_SyncMap->btn()->setChecked(false);
    ui->TB_VerticalView->btn()->setEnabled(true);
    ui->TB_VerticalView->btn()->setChecked(true);
    ui->TB_HorizontalView->btn()->setEnabled(true);
    ui->TB_HorizontalView->btn()->setChecked(false);
    // Exercises are not offered while the view is divided; splitOff() enables the button again.
    ui->TB_Aufgaben->btn()->setEnabled(false);
}

void Toolbar::splitOff()
{
    ui->TB_AddMap->btn()->setEnabled(true);
    ui->TB_RemoveMap->btn()->setEnabled(false);
    // Not exclusive, so that neither orientation stays checked.
    m_orientationGroup->setExclusive(false);
    Button *sync = ui->TB_SyncMap->btn();
    sync->setEnabled(false);
    sync->setChecked(false);
    sync->setDown(false);
    // Unchecking the button by code emits no click, so the view control has to be told directly
    // that the common zoom has ended.
    if (VLViewControl *views = m_views; views && views->isSimilarZoom())
        views->setSimilarZoom(false);
    for (UtilsItem *item : {ui->TB_VerticalView, ui->TB_HorizontalView}) {
        item->btn()->setEnabled(false);
        item->btn()->setChecked(false);
        item->btn()->setDown(false);
    }
    ui->TB_Aufgaben->btn()->setEnabled(true);
}

void Toolbar::slotClickedItem(int id)
{
    switch (id) {
    case MapAction::SplitOn:
        splitOn();
        break;
    case MapAction::SplitOff:
        splitOff();
        break;
    case MapAction::Collapse:
        minWidget(!collapsed);
        break;
    default:
        break;
    }
    // Emitted after the toolbar has changed its own state, so receivers already find the new
    // button and collapse states. Ids without a case above are passed on as well.
    emit signalClickedItem(id);
}

// The numbers name layout changes: 3 divides the view, 4 and 16 undo it, 6 concerns syncing, 8 and
// 9 choose the orientation. Other numbers change nothing.
void Toolbar::mirror(int layout)
{
    switch (layout) {
    case 3:
        splitOn();
        break;
    case 4:
    case 16:
        splitOff();
        break;
    case 6: {
        Button *sync = ui->TB_SyncMap->btn();
        if (!sync->isEnabled())
            sync->setEnabled(true);
        // Switches over and does not set a fixed state, so this must be called exactly once per
        // change; a second call undoes the first.
        sync->setChecked(!sync->isChecked());
        break;
    }
    case 8:
        // While the group is exclusive Qt refuses to uncheck its checked button, and checking the
        // other one clears it. When the group is not exclusive both calls are needed.
        ui->TB_HorizontalView->btn()->setChecked(false);
        ui->TB_VerticalView->btn()->setChecked(true);
        break;
    case 9:
        ui->TB_VerticalView->btn()->setChecked(false);
        ui->TB_HorizontalView->btn()->setChecked(true);
        break;
    case 14:
        mirror(3);
        mirror(8);
        break;
    case 15:
        // The order matters: splitOn() checks the vertical button, so the horizontal one can be
        // chosen only afterwards.
        mirror(3);
        mirror(9);
        break;
    default:
        break;
    }
}

QList<UtilsItem *> Toolbar::collapsingCells() const
{
    // Leaves out TB_WindowLayout and TB_WindowLayoutArrow, which stay visible on the folded
    // toolbar. A new cell that should disappear on folding has to be added here.
    return {ui->TB_Verlauf,  ui->TB_Save,     ui->TB_Bookmark, ui->TB_AddMap,  ui->TB_RemoveMap,
            ui->TB_SyncMap,  ui->TB_VerticalView, ui->TB_HorizontalView, ui->TB_Aufgaben,
            ui->TB_View3D,   ui->TB_Ravave,   ui->TB_Website,  ui->TB_Coach};
}

void Toolbar::minWidget(bool minimise)
{
    // Folding twice would otherwise overwrite the saved size with the folded one, and the toolbar
    // could not get its old size back.
    if (minimise == collapsed)
        return;
    if (minimise) {
        collapsed = true;
        ui->header->setMinimized(true);
        savedWidth = width();
        savedHeight = height();
        const int layoutWidth = ui->TB_WindowLayout->width();
        const int arrowWidth = ui->TB_WindowLayoutArrow->width();
        ui->widget_2->setMinimumWidth(layoutWidth + arrowWidth);
        m_savedMinimumWidth = minimumWidth();
        // Leaves room for the header, the two remaining cells and a gap that grows with the scale:
        // widths of 24, 40 and 16 at scale 1.5 give 24 + 40 + 16 + 6 = 86.
        setMinimumWidth(
            int(ui->header->width() + layoutWidth + arrowWidth + 4 * ApplicationServices::currentScale()));
        // Shrinks the toolbar to the minimum just set, since Qt does not go below it.
        resize(0, 0);
        for (UtilsItem *item : collapsingCells())
            item->hide();
        return;
    }
    collapsed = false;
    ui->header->setMinimized(false);
    // Falls back to the present width or height when none was saved.
    resize(savedWidth.value_or(width()), savedHeight.value_or(height()));
    setMinimumWidth(m_savedMinimumWidth);
    updateGeometry();
    for (UtilsItem *item : collapsingCells())
        item->show();
}

void Toolbar::setBookmarked(const QString &mapId)
{
    m_mapId = mapId;
    setBookmarkedIntern();
}

void Toolbar::setBookmarkedIntern()
{
    // Before the first map is known the button keeps its state and text.
    if (m_mapId.isEmpty())
        return;
    VLMapManager *catalogue = m_catalogue;
    Button *bookmark = ui->TB_Bookmark->btn();
    // Without a catalogue no map counts as a favourite. setChecked() emits no idClicked, so
    // showing the state does not trigger the favourite command.
    bookmark->setChecked(catalogue && catalogue->isFavorit(m_mapId));
    bookmark->setToolTip(bookmark->isChecked() ? tr("Aktuelle Karte aus Ihren Favoriten entfernen")
                                               : tr("Aktuelle Karte zu Ihren Favoriten hinzufügen"));
}

void Toolbar::showEvent(QShowEvent *event)
{
    // The favourites may have changed while the toolbar was hidden, so the button is brought up to
    // date before it is seen.
    setBookmarkedIntern();
    VLWidget::showEvent(event);
}

void Toolbar::setViewControl(VLViewControl *object)
{
    m_views = object;
}

void Toolbar::setMapManager(VLMapManager *object)
{
    m_catalogue = object;
}
