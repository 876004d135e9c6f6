/*
 * Connects the palette's buttons with the drawing controller of the active view, in both
 * directions. A click runs a slot that looks the controller up afresh through paintManager() and
 * passes the choice on, so after a change of view setValues() is needed to bring the new
 * controller up to date. In the other direction requestConfig() reads a selected path and
 * itemPaintUtils() sets the buttons without sending anything back. The button groups and the
 * colour menu exist only after initialize().
 */
#include "PaletteWidget.h"
#include "ui_PaletteWidget.h"

#include "ApplicationServices.h"
#include "ColorMap.h"
#include "ColorMenu.h"
#include "GraphicsPathItem.h"
#include "MyUI.h"
#include "PaintItemBasis.h"
#include "PaintItemManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ui_HeaderWidget.h"

#include <QButtonGroup>
#include <QGraphicsItem>

namespace {

constexpr int kCloseLabel = 5;

// Width id and pen width at scale 1; ids 2 and 5 have no button but name the widths of
// paths drawn with them.
constexpr struct {
    int id;
    double width;
} kWidths[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 9}, {6, 12}};

bool isLineMode(int mode)
{
    return mode == 1 || mode == 2 || mode == 3;
}

// The pointer, text, measuring and stamp modes, and the modes no item is drawn in.
bool isIgnoredMode(int mode)
{
    return mode == -1 || mode == 0 || (mode >= 6 && mode <= 10) || mode == 16;
}

} // namespace

PaletteWidget::PaletteWidget(QWidget *parent, QObject *)
    : VLWidget(QStringLiteral("palettewidget"), parent)
    , ui(new Ui::PaletteWidget)
{
    rememberState = false;
    ui->setupUi(this);
    MyUI::adaptLayout(
        {ui->verticalLayout_5, ui->verticalLayout_4, ui->verticalLayout_3, ui->verticalLayout, ui->gridLayout});

    ui->header->form()->lblMinimize->hide();
    ui->header->form()->lblClose->show();
    ui->header->setTitleVisible(true);
    ui->header->connectTo(this);

    // Together these keep the palette from taking the keyboard from the window the user is working
    // in when it appears or is clicked.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    initUi();
    retranslateUi();
    // The layout gives the window its minimum size only when it runs, which for a hidden
    // window is at the first show. Run it now: the main window places the layer panel below
    // the palette by the height the palette has before it was ever shown.
    ensurePolished();
    layout()->activate();
    // Qt limits a size to the widget's minimum, so asking for 0 by 0 gives the smallest size the
    // layout allows. This works only after activate() has set that minimum.
    resize(0, 0);
}

PaletteWidget::~PaletteWidget()
{
    // The colour menu is created without a parent, so nothing else deletes it. The button groups
    // are children of this widget and go with it.
    delete m_colorMenu;
    delete ui;
}

void PaletteWidget::initialize()
{
    if (!m_modeGroup) {
        m_modeGroup = new QButtonGroup(this);
        m_modeGroup->setExclusive(true);
        const std::pair<QAbstractButton *, int> modes[] = {
            {ui->btnFreehand, 1},    {ui->btnLine, 2},         {ui->btnPolyLine, 3}, {ui->btnFreehandFill, 4},
            {ui->btnPolygonFill, 5}, {ui->btnTriangleFill, 11}, {ui->btnRectFill, 12}, {ui->btnCircleFill, 14}};
        for (const auto &mode : modes)
            m_modeGroup->addButton(mode.first, mode.second);
        connect(m_modeGroup, &QButtonGroup::idClicked, this, &PaletteWidget::slotSetPaintMode);
    }

    if (!m_widthGroup) {
        m_widthGroup = new QButtonGroup(this);
        m_widthGroup->setExclusive(true);
        m_widthGroup->addButton(ui->btnPx1, 1);
        m_widthGroup->addButton(ui->btnPx2, 3);
        m_widthGroup->addButton(ui->btnPx3, 4);
        m_widthGroup->addButton(ui->btnPx4, 6);
        connect(m_widthGroup, &QButtonGroup::idClicked, this, &PaletteWidget::slotChangeLineWidth);
    }
    const double scale = ApplicationServices::currentScale();
    // Rebuilt on every call, unlike the groups and the menu, so a repeated initialize() takes up a
    // changed scale. Widths are cut to whole pixels: at scale 1.25, id 2 gives 3 * 1.25 = 3.75,
    // stored as 3.
    m_widthTable.clear();
    for (const auto &entry : kWidths)
        m_widthTable.insert(entry.id, int(entry.width * scale));

    if (!m_colorMenu) {
        m_colorMenu = new ColorMenu;
        const ColorMap colours;
        m_colorMenu->colors = colours.colorMap();
        m_colorMenu->createColorMenu(ui->btnColor, colours.color(QObject::tr("Schwarz")));
        connect(m_colorMenu, &ColorMenu::signalChangePaintColor, this, &PaletteWidget::slotChangePaintColor);
    }

    // Has to come last, because itemPaintUtils() checks only m_modeGroup and then uses the width
    // group and the colour menu as well.
    itemPaintUtils(1, QColor(0, 0, 0, 255), 4);
}

PaintItemBasis *PaletteWidget::paintManager() const
{
    VLViewControl *control = m_views;
    VLViewObject *view = control ? control->activeView() : nullptr;
    return view ? view->paintManager() : nullptr;
}

void PaletteWidget::slotSetPaintMode(int mode)
{
    hideLineWidthItems(!isLineMode(mode));
    if (PaintItemBasis *paint = paintManager())
        paint->setPaintMode(mode);
    emit signalSetPaintMode(mode);
}

void PaletteWidget::slotChangeLineWidth(int widthId)
{
    if (PaintItemBasis *paint = paintManager())
        paint->changeLineWidth(lineWidth(widthId));
}

void PaletteWidget::slotChangePaintColor(QColor colour)
{
    if (PaintItemBasis *paint = paintManager())
        paint->changePaintColor(m_modeGroup ? m_modeGroup->checkedId() : -1, colour);
}

void PaletteWidget::setValues()
{
    if (!m_modeGroup)
        return;
    if (PaintItemBasis *paint = paintManager())
        paint->changePaintColor(m_modeGroup->checkedId(), m_colorMenu->color());
    if (QAbstractButton *mode = m_modeGroup->checkedButton())
        mode->click();
    // click() makes the group emit idClicked again, which reruns the slot. The mode goes first
    // because it enables or disables the width buttons, and click() does nothing on a disabled
    // button: with a filled shape no width is sent.
    if (QAbstractButton *width = m_widthGroup->checkedButton())
        width->click();
}

void PaletteWidget::itemPaintUtils(int mode, QColor colour, int widthId)
{
    if (isIgnoredMode(mode) || !m_modeGroup)
        return;
    m_colorMenu->setColor(colour);
    // 0 stands for a width without an entry in the table; the checked width button then stays as
    // it is.
    if (widthId != 0) {
        QAbstractButton *width = m_widthGroup->button(widthId);
        if (width && width != m_widthGroup->checkedButton())
            width->setChecked(true);
    }
    // setChecked() does not emit idClicked, so showing an item's settings does not change the
    // controller's mode. A mode without a button, such as 13, leaves the checked shape alone.
    QAbstractButton *shape = m_modeGroup->button(mode);
    if (shape && shape != m_modeGroup->checkedButton())
        shape->setChecked(true);
    hideLineWidthItems(!isLineMode(mode));
}

void PaletteWidget::hideLineWidthItems(bool off)
{
    for (QAbstractButton *button : {ui->btnPx1, ui->btnPx2, ui->btnPx3, ui->btnPx4})
        button->setEnabled(!off);
}

void PaletteWidget::requestConfig(const QString &itemId, bool selected)
{
    PaintItemBasis *paint = paintManager();
    QGraphicsItem *item = paint ? paint->getItem(itemId) : nullptr;
    auto *path = item && item->type() == GraphicsPathItem::Type ? static_cast<GraphicsPathItem *>(item) : nullptr;
    if (!path)
        return;
    // Tested before the distance path check, so deselecting a distance path hides the palette too,
    // while selecting one does not open it.
    if (!selected) {
        hide();
        return;
    }
    if (path->isDistancePath())
        return;
    const QPen pen = path->pen();
    // The smallest id of that width: the table is ordered by id.
    const int widthId = m_widthTable.key(pen.width(), 0);
    itemPaintUtils(path->pathType(), pen.color(), widthId);
    if (isHidden())
        show();
}

void PaletteWidget::slotClickedItem(int id)
{
    if (id != kCloseLabel)
        return;
    emit signalPointerWanted();
    close();
}

void PaletteWidget::retranslateUi()
{
    ui->retranslateUi(this);
    ui->header->setTitel(tr("Zeichenwerkzeug"));
}

void PaletteWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void PaletteWidget::setViewControl(VLViewControl *object)
{
    m_views = object;
}
