/*
 * Turns clicks on the tool and command cells into actions on the drawing layer and scene of the
 * active view. Both button groups, and the modes chosen in the drawing palette, arrive in
 * slotClickedItem(), which first puts away what the previous tool left open and then branches on
 * the id. The view is looked up anew for each action, so no drawing layer or scene pointer is kept
 * between clicks. drawingActive links the palette to slotRequestConfig(), which reads it to decide
 * whether letting go of an item returns to the pointer. The constructor builds the groups and
 * companion windows; initialize() must follow to set the starting state.
 */
#include "UtilsWidget.h"
#include "ui_UtilsWidget.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "FontUtilsWidget.h"
#include "GraphicsPathItem.h"
#include "MapExt.h"
#include "MessageWidget.h"
#include "MoveZoomScene.h"
#include "MyUI.h"
#include "PaintItemBasis.h"
#include "PaintItemManager.h"
#include "PaletteWidget.h"
#include "SnapShot.h"
#include "TextContent.h"
#include "UtilsItem.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ui_HeaderWidget.h"

#include <QButtonGroup>
#include <QGraphicsItem>
#include <QGraphicsScene>

bool UtilsWidget::palettePlaced = false;

namespace {

// The quiet close of the text tool, as on any change of tool.
constexpr int kTextQuietClose = FontUtilsWidget::QuietCloseId;
constexpr int kMinimizeLabel = 4;
// Removes a shown cut-out frame (sent by the main window's scene loading).
constexpr int kRemoveFrame = 10;
// The maker's own ids: remove the frame, take the cut-out, take a screenshot.
constexpr int kSnapRemoveFrame = 17;
constexpr int kSnapScreenshot = 19;
// At and above this scale denominator measured distances are only approximations.
constexpr int kApproximateScale = 50000000;
// Below this scale denominator distances are labelled with one decimal.
constexpr int kOneDecimalScale = 500000;

// Palette modes that already took effect in the palette and need no Paint click.
bool isPaletteStopMode(int mode)
{
    // Modes 0, 6 and 8 are the ones the Pointer, Text and Messen cells set themselves, so pressing
    // Paint for them would switch to the wrong tool.
    return mode == 0 || mode == 6 || mode == 8 || mode == 10 || mode == 16;
}

void inform(const QString &text)
{
    // Without application services or a message box the text is dropped silently and the caller
    // carries on.
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->information(services->parentWidget(), UtilsWidget::tr("Information"), text);
}

} // namespace

UtilsWidget::UtilsWidget(QWidget *parent)
    : VLWidget(QStringLiteral("werkzeugewidget"), parent)
    , ui(new Ui::UtilsWidget)
    , m_commandGroup(new QButtonGroup(this))
    , m_toolGroup(new QButtonGroup(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("werkzeugewidget"));
    MyUI::adaptLayout(
        {ui->verticalLayout_5, ui->verticalLayout_4, ui->verticalLayout_3, ui->verticalLayout_2, ui->verticalLayout});
    ui->header->connectTo(this);

    // setupUi() has to run first, since the cells found here are created by it.
    for (UtilsItem *item : findChildren<UtilsItem *>()) {
        item->btn()->showLine = true;
        item->btn()->lineAlignment = Qt::AlignBottom;
    }
    ui->Notiz->btn()->showLine = false;
    // These commands run once per click and keep no pressed state. ColoredOverlay is left out and
    // keeps the setting it has from the form.
    for (UtilsItem *item : {ui->Loeschen, ui->Undo, ui->Redo, ui->Snapshot, ui->Screenshot, ui->Notiz})
        item->btn()->setCheckable(false);

    // The groups exist from the start, so that code pressing a cell before the controller
    // initialised the panel finds its buttons; initialize() wires the rest.
    m_toolGroup->setExclusive(true);
    const std::pair<UtilsItem *, int> tools[] = {
        {ui->Pointer, PointerTool}, {ui->Paint, PaintTool}, {ui->Messen, MeasureToolId},
        {ui->Text, TextTool},       {ui->Flag, FlagTool}};
    for (const auto &tool : tools)
        m_toolGroup->addButton(tool.first->btn(), tool.second);
    m_commandGroup->setExclusive(false);
    const std::pair<UtilsItem *, int> commands[] = {
        {ui->Loeschen, DeleteId},  {ui->Undo, UndoId},           {ui->Redo, RedoId},   {ui->Snapshot, SnapshotId},
        {ui->Screenshot, CutOutId}, {ui->ColoredOverlay, GraueKarte}, {ui->Notiz, NotizId}};
    for (const auto &command : commands)
        m_commandGroup->addButton(command.first->btn(), command.second);
    connect(m_toolGroup, &QButtonGroup::idClicked, this, &UtilsWidget::slotClickedItem);
    connect(m_commandGroup, &QButtonGroup::idClicked, this, &UtilsWidget::slotClickedItem);
    // setChecked() does not emit idClicked, so slotClickedItem() does not run here, while
    // textPanel and palette are still null. initialize() makes the real click later.
    ui->Pointer->btn()->setChecked(true);

    // Both companions are created on the panel's parent, not on the panel, so they can lie beside
    // it. Showing and hiding them with the panel is therefore left to setVisible().
    textPanel = new FontUtilsWidget(parent);
    textPanel->hide();
    palette = new PaletteWidget(parent, nullptr);
    palette->hide();
    connectPalette(palette);

    initUi();
    retranslateUi();
}

UtilsWidget::~UtilsWidget()
{
    delete m_snapShot;
    // Companions of a panel without parent have no one else to go with.
    if (!parentWidget()) {
        delete palette;
        delete textPanel;
    }
    delete ui;
}

void UtilsWidget::initialize()
{
    ui->Undo->btn()->setEnabled(false);
    ui->Redo->btn()->setEnabled(false);
    textPanel->initialize(m_toolGroup, m_commandGroup);
    palette->initialize();
    // A click, not just a check: it runs slotClickedItem(3157), which sets paint mode 0 on an
    // active view's drawing layer and emits signalPointerChosen. Receivers that need this first
    // signal must be connected before.
    ui->Pointer->btn()->click();
}

VLViewObject *UtilsWidget::activeView() const
{
    // While a view control exists its answer counts, even when that is null; the fallback view is
    // used only without a control. The QPointer turns null by itself when the control is
    // destroyed.
    if (m_views)
        return m_views->activeView();
    // The cast yields null for an empty fallback as well as for a ViewObject that is not a
    // VLViewObject, so callers have one case to test.
    return qobject_cast<VLViewObject *>(m_fallbackView.data());
}

void UtilsWidget::setViewObject(ViewObject *view)
{
    m_fallbackView = view;
}

PaintItemBasis *UtilsWidget::paintManager() const
{
    VLViewObject *view = activeView();
    return view ? view->paintManager() : nullptr;
}

MoveZoomScene *UtilsWidget::mainScene() const
{
    VLViewObject *view = activeView();
    return view ? view->scene() : nullptr;
}

int UtilsWidget::heightPalette() const
{
    return palette ? palette->geometry().height() : 0;
}

void UtilsWidget::closeSnapShotFrame()
{
    // Tests the member instead of calling snapShot(), which would create a maker just to find that
    // it has no frame.
    if (m_snapShot && m_snapShot->frameShown())
        m_snapShot->slotClickedItem(kSnapRemoveFrame);
}

SnapShot *UtilsWidget::snapShot()
{
    if (!m_snapShot) {
        // Made on first use, so the maker has missed any earlier setViewControl() call and is
        // given the current control here.
        m_snapShot = new SnapShot(this, this);
        m_snapShot->setViewControl(m_views);
    }
    return m_snapShot;
}

QAbstractButton *UtilsWidget::button(int id) const
{
    if (QAbstractButton *tool = m_toolGroup->button(id))
        return tool;
    return m_commandGroup->button(id);
}

void UtilsWidget::buttonClick(int id)
{
    QAbstractButton *target = nullptr;
    if (id >= PointerTool && id <= FlagTool)
        target = m_toolGroup->button(id);
    else if (id == DeleteId || id == RedoId || id == UndoId || id == CutOutId || id == GraueKarte)
        target = m_commandGroup->button(id);
    else if (id == kRemoveFrame)
        slotClickedItem(id);
    if (!target)
        return;
    // In the exclusive tool group the click cannot uncheck a cell that is already checked, so a
    // tool cell stays pressed. A disabled button ignores click(), so Undo does nothing from here
    // while it is disabled.
    target->setChecked(true);
    target->click();
}

void UtilsWidget::setEnabled(int id, bool on)
{
    if ((id < PointerTool || id > UndoId) && id != CutOutId)
        return;
    if (QAbstractButton *target = button(id))
        target->setEnabled(on);
}

void UtilsWidget::setVisible(bool visible)
{
    if (!visible && textPanel && textPanel->isVisible())
        textPanel->slotClickedItem(kTextQuietClose);
    // Hiding the panel leaves the Paint cell checked, and that is what brings the palette back
    // when the panel is shown again.
    if (palette) {
        if (visible && ui->Paint->btn()->isChecked())
            palette->show();
        else if (!visible && palette->isVisible())
            palette->hide();
    }
    VLWidget::setVisible(visible);
}

void UtilsWidget::closeTextPanelQuietly()
{
    if (textPanel && textPanel->isVisible())
        textPanel->slotClickedItem(kTextQuietClose);
}

void UtilsWidget::hideSignaturePanel()
{
    emit signalHideSignatures();
}

void UtilsWidget::slotClickedItem(int id)
{
    PaintItemBasis *paint = paintManager();
    // Delete keeps the selection and the open text panel, because deleteDrawings() asks for a
    // selected item. Clearing the selection here would turn deleting one item into deleting all of
    // them.
    if (id != DeleteId) {
        closeTextPanelQuietly();
        if (paint && paint->scene())
            paint->scene()->clearSelection();
    }

    // Palette modes and cell ids share this slot and are told apart by the sender's object name.
    // Without this branch palette mode 10 would be read as kRemoveFrame, which is also 10.
    if (sender() && sender()->objectName() == QLatin1String("palettewidget")) {
        // The palette applied the mode itself; a drawing mode only needs the Paint cell.
        if (!isPaletteStopMode(id) && !ui->Paint->btn()->isChecked())
            ui->Paint->btn()->click();
        return;
    }

    // The nested click completes a full pointer change, with paint mode 0 and the palette hidden,
    // before this call goes on with its own id.
    if ((id == SnapshotId || id == CutOutId) && m_toolGroup->checkedId() != PointerTool)
        ui->Pointer->btn()->click();

    if (id == PaintTool) {
        drawingActive = false;
    } else {
        // Applies to commands as well as tools: Undo, for example, also hides the palette. For the
        // flag tool the signatures are first hidden and then shown again by its case below.
        if (palette && palette->isVisible())
            palette->hide();
        hideSignaturePanel();
        drawingActive = false;
    }

    switch (id) {
    case PointerTool:
        if (paint)
            paint->setPaintMode(0);
        emit signalPointerChosen();
        break;
    case PaintTool:
        showPalette();
        break;
    case MeasureToolId:
        measure();
        break;
    case TextTool:
        if (paint)
            paint->setPaintMode(6);
        break;
    case FlagTool:
        emit signalShowSignatures();
        break;
    case DeleteId:
        deleteDrawings();
        break;
    case RedoId:
        if (paint)
            paint->redo();
        break;
    case UndoId:
        if (paint)
            paint->undo();
        break;
    case SnapshotId:
        // The maker takes the screenshot of the current view and reports 19 back.
        snapShot()->slotClickedItem(kSnapScreenshot);
        break;
    case CutOutId:
    // The cut-out cell works as a switch: the first 3166 puts up the frame, a second one removes
    // it. Id 10 only removes, and does nothing to the view when no frame is shown.
    case kRemoveFrame: {
        SnapShot *maker = snapShot();
        if (maker->frameShown())
            maker->slotClickedItem(kSnapRemoveFrame);
        else if (id == CutOutId)
            maker->setSnapShotFrame();
        break;
    }
    case GraueKarte:
        toggleNeutralBackground();
        break;
    case NotizId:
        if (paint)
            paint->insertNotizFcn();
        break;
    case kMinimizeLabel:
        minMaxWidget(ui->header, ui->utilsBody, ui->header->height(), false);
        break;
    default:
        emit signalUtil(id);
        break;
    }
}

void UtilsWidget::showPalette()
{
    // With the panel hidden the palette stays closed; setVisible() shows it later if Paint is
    // still checked.
    if (!isVisible() || !palette)
        return;
    // Set before the items are deselected, so that slotRequestConfig(), if told of the release,
    // does not press Pointer and undo the choice of Paint.
    drawingActive = true;
    if (MoveZoomScene *scene = mainScene()) {
        for (QGraphicsItem *item : scene->selectedItems())
            item->setSelected(false);
    }
    if (palette->isVisible()) {
        palette->setValues();
        return;
    }
    if (!palettePlaced) {
        // Panel and palette share a parent, so the coordinates match. A panel at x 100, y 200 and
        // 60 wide has right() 159, which puts the palette at x 165, y 260, with five free columns
        // between them.
        palettePlaced = true;
        // QRect::right() is the last pixel column: the gap is counted from it.
        palette->move(geometry().right() + 6, geometry().top() + width());
    }
    palette->setValues();
    palette->show();
}

void UtilsWidget::measure()
{
    VLViewObject *view = activeView();
    PaintItemBasis *paint = paintManager();
    MapExt *map = view ? view->mapRecord() : nullptr;
    if (!paint || !map)
        return;
    // At 1:60000000 the notice appears and measuring still starts. At 1:250000 the second argument
    // below is true and gives one decimal; at exactly 1:500000 it is false.
    const int scale = map->massstab();
    if (scale >= kApproximateScale)
        inform(tr("Das Messen von Entfernungen in Karten dieses Maßstabes führt nur zu Näherungswerten."));
    paint->setPaintMode(8);
    paint->doDistanzBerechnung(map->onePixelToMeter(), scale < kOneDecimalScale);
}

void UtilsWidget::deleteDrawings()
{
    if (PaintItemBasis *paint = paintManager()) {
        // A selected item is deleted alone. Otherwise the undo and redo queries decide whether
        // there is anything to clear, and the notice appears only when both say no.
        if (paint->hasSelectedItem())
            paint->deleteCurrentItem();
        else if (paint->canRedoChanged() || paint->canUndoChanged())
            paint->deleteAllItems(true);
        else
            inform(tr("Keine Elemente zum Löschen vorhanden."));
    }
    // slotClickedItem() skipped this step for Delete, so it is made up for here, after the
    // deletion.
    closeTextPanelQuietly();
    ui->Pointer->btn()->setChecked(true);
    ui->Pointer->btn()->click();
}

void UtilsWidget::toggleNeutralBackground()
{
    MoveZoomScene *scene = mainScene();
    if (!scene)
        return;
    // The new state is derived from the scene and not from the button, so each view of a split
    // screen toggles from its own state.
    scene->setColoredOverlay(!scene->isColoredOverlay(), QColor());
    scene->update();
}

void UtilsWidget::slotCanUndoChanged(bool canUndo)
{
    ui->Undo->btn()->setEnabled(canUndo);
}

void UtilsWidget::slotCanRedoChanged(bool canRedo)
{
    ui->Redo->btn()->setEnabled(canRedo);
}

void UtilsWidget::slotCleanChanged(bool clean)
{
    // Only the change to clean acts here; Redo is enabled again through slotCanRedoChanged().
    if (clean)
        ui->Redo->btn()->setEnabled(false);
}

void UtilsWidget::slotRequestConfig(const QString &itemId, bool selected)
{
    PaintItemBasis *paint = paintManager();
    QGraphicsItem *item = paint ? paint->getItem(itemId) : nullptr;
    if (!item)
        return;
    const int tool = m_toolGroup->checkedId();
    // Letting go of an item returns to the pointer unless measuring, text, signatures or a palette
    // drawing mode is in use, which would be broken off by it.
    const bool backToPointer =
        !selected && tool != MeasureToolId && tool != TextTool && tool != FlagTool && !drawingActive;
    if (item->type() == GraphicsPathItem::Type) {
        if (selected)
            palette->requestConfig(itemId, true);
        else if (backToPointer)
            ui->Pointer->btn()->click();
    } else if (item->type() == TextContent::Type) {
        // The pointer click closes the text panel quietly before it hears of the release. Unlike
        // the palette, the text panel is told of both selection and release.
        if (backToPointer)
            ui->Pointer->btn()->click();
        textPanel->requestConfig(itemId, selected);
    }
}

void UtilsWidget::retranslateUi()
{
    // QT_TR_NOOP only marks the texts for translation; tr() in the loop looks them up at each
    // call, so calling this again after a language change renews the tips.
    const std::pair<UtilsItem *, const char *> tips[] = {
        {ui->Pointer, QT_TR_NOOP("Verschieben und Zoomen")},
        {ui->Paint, QT_TR_NOOP("Zeichenwerkzeug")},
        {ui->Messen, QT_TR_NOOP("Entfernungsmessung")},
        {ui->Text, QT_TR_NOOP("Textwerkzeug")},
        {ui->Flag, QT_TR_NOOP("Signaturen hinzufügen")},
        {ui->Loeschen, QT_TR_NOOP("Alle eingefügten Zeichnungen, Texte, Signaturen und Notizen löschen")},
        {ui->Undo, QT_TR_NOOP("Aktion rückgängig")},
        {ui->Redo, QT_TR_NOOP("Aktion wiederherstellen")},
        {ui->Snapshot, QT_TR_NOOP("Screenshot der aktuellen Szene")},
        {ui->Screenshot, QT_TR_NOOP("Kartenausschnitt erstellen")},
        {ui->ColoredOverlay, QT_TR_NOOP("Neutraler Hintergrund")},
        {ui->Notiz, QT_TR_NOOP("Notiz einfügen")},
    };
    for (const auto &tip : tips)
        tip.first->btn()->setToolTip(tr(tip.second));
    ui->header->setToolTip(tr("Kartenwerkzeuge"));
    ui->header->form()->lblMinimize->setToolTip(collapsed ? tr("Maximieren") : tr("Minimieren"));
    if (m_snapShot)
        m_snapShot->retranslateUi();
    if (textPanel)
        textPanel->retranslateUi();
}

void UtilsWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void UtilsWidget::setViewControl(VLViewControl *object)
{
    m_views = object;
    // Palette and text panel are used unchecked because the constructor creates both; the
    // screenshot maker may not exist yet.
    palette->setViewControl(object);
    textPanel->setViewControl(object);
    if (m_snapShot)
        m_snapShot->setViewControl(object);
}

void UtilsWidget::connectPalette(PaletteWidget *panel)
{
    // A drawing mode chosen in the palette is in force until another tool is chosen: set
    // after the panel has handled the mode, whose click on the Paint cell would clear it.
    // The palette's close label goes back to the pointer.
    connect(panel, &PaletteWidget::signalSetPaintMode, this, &UtilsWidget::slotClickedItem);
    // Qt runs slots in the order they were connected, so this connection must stay below the one
    // to slotClickedItem().
    connect(panel, &PaletteWidget::signalSetPaintMode, this, [this] { drawingActive = true; });
    connect(panel, &PaletteWidget::signalPointerWanted, this, [this] { buttonClick(PointerTool); });
}
