/*
 * Ties the relief view's buttons to numeric commands and manages their checked states, tool tips
 * and collapsing. The constructor spreads the buttons over two groups, one free and one exclusive,
 * and both report clicks to slotClickedItem(), which updates the bar and then passes the id on
 * through signalClickedItem. Other methods reach a button through button(id), which searches both
 * groups, so the groups must be filled before reset() or retranslateUi() runs.
 */
#include "Map3DToolbar.h"
#include "ui_Map3DToolbar.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "Map3DManager2.h"
#include "MyUI.h"
#include "UtilsItem.h"
#include "ui_HeaderWidgetV.h"

#include <QButtonGroup>

namespace {

// The checkable toggles and their tool tips while on and while off.
struct Toggle {
    int id;
    const char *on;
    const char *off;
};

// The order matters: resetToolTipps() takes the rotate entry as kToggles[1]. The texts are just
// marked for translation here; localText() translates them on use, in the same Map3DToolbar
// context.
const Toggle kToggles[] = {
    { 3, QT_TRANSLATE_NOOP("Map3DToolbar", "Automatisches Rotieren aus"),
      QT_TRANSLATE_NOOP("Map3DToolbar", "Automatisches Rotieren an") },
    { 4, QT_TRANSLATE_NOOP("Map3DToolbar", "Rotieren aus"), QT_TRANSLATE_NOOP("Map3DToolbar", "Rotieren an") },
    { 5, QT_TRANSLATE_NOOP("Map3DToolbar", "Verschieben aus"), QT_TRANSLATE_NOOP("Map3DToolbar", "Verschieben an") },
    { 9, QT_TRANSLATE_NOOP("Map3DToolbar", "Meeresspiegel aus"), QT_TRANSLATE_NOOP("Map3DToolbar", "Meeresspiegel an") },
};

QString localText(const char *text)
{
    return QCoreApplication::translate("Map3DToolbar", text);
}

} // namespace

Map3DToolbar::Map3DToolbar(QWidget *parent, const Map3DManager2 *manager)
    : VLWidget(QStringLiteral("map3dtoolbar"), parent)
    , ui(new Ui::Map3DToolbar)
    , mManager(manager)
    , mButtonGroup(new QButtonGroup)
    , mModeGroup(new QButtonGroup)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ ui->verticalLayout_3, ui->verticalLayout_2, ui->verticalLayout, ui->horizontalLayout_2,
                        ui->horizontalLayout });
    ui->header->connectTo(this, kCollapseId);

    // Every item is first made non-checkable, then four are switched back below; the opposite
    // order would lose the toggles.
    for (UtilsItem *item : findChildren<UtilsItem *>()) {
        item->btn()->showLine = true;
        item->btn()->lineAlignment = Qt::AlignRight;
        item->btn()->setCheckable(false);
    }
    ui->Map3D_Water_plus->btn()->showLine = false;
    for (UtilsItem *item : { ui->Map3D_Rotate_Ani, ui->Map3D_Rotate, ui->Map3D_Move, ui->Map3D_Water })
        item->btn()->setCheckable(true);

    // A QButtonGroup is exclusive by default, which would make switching on the water switch off
    // automatic rotation.
    mButtonGroup->setExclusive(false);
    const std::pair<UtilsItem *, int> plain[] = {
        { ui->Map3D_Reset, 2 },      { ui->Map3D_Rotate_Ani, 3 }, { ui->Map3D_Uberh1zu1, 6 },
        { ui->Map3D_Uberh_minus, 7 }, { ui->Map3D_Uberh_plus, 8 }, { ui->Map3D_Water, 9 },
        { ui->Map3D_Water_minus, 10 }, { ui->Map3D_Water_plus, 11 }, { ui->Map3D_ZoomIn, 14 },
        { ui->Map3D_ZoomOut, 15 },
    };
    for (const auto &entry : plain)
        mButtonGroup->addButton(entry.first->btn(), entry.second);
    mModeGroup->setExclusive(true);
    mModeGroup->addButton(ui->Map3D_Rotate->btn(), 4);
    mModeGroup->addButton(ui->Map3D_Move->btn(), 5);
    connect(mButtonGroup, &QButtonGroup::idClicked, this, &Map3DToolbar::slotClickedItem);
    connect(mModeGroup, &QButtonGroup::idClicked, this, &Map3DToolbar::slotClickedItem);

    reset();
    initUi();
    retranslateUi();
}

Map3DToolbar::~Map3DToolbar()
{
    // The groups were made without a parent, so they are freed here. ui is just the form struct;
    // the widgets it points to belong to the toolbar.
    delete mButtonGroup;
    delete mModeGroup;
    delete ui;
}

Button *Map3DToolbar::button(int id) const
{
    // The casts rely on the grouped buttons all coming from UtilsItem::btn(). No id is in both
    // groups, so the search order does not affect the result.
    if (QAbstractButton *b = mButtonGroup->button(id))
        return static_cast<Button *>(b);
    return static_cast<Button *>(mModeGroup->button(id));
}

void Map3DToolbar::reset()
{
    for (QAbstractButton *b : mButtonGroup->buttons())
        b->setChecked(false);
    // Checking 4 unchecks 5 through the exclusive group. setChecked() does not raise idClicked, so
    // a reset from code sends no commands.
    button(4)->setChecked(true);
    resetToolTipps();
}

void Map3DToolbar::resetToolTipps()
{
    for (const Toggle &t : kToggles)
        button(t.id)->setToolTip(localText(t.off));
    // Rotate mode is on in the reset state.
    button(4)->setToolTip(localText(kToggles[1].on));
}

void Map3DToolbar::slotClickedItem(int id)
{
    switch (id) {
    case 2:
        reset();
        break;
    case 3:
    case 4:
    case 5:
    case 9:
        // idClicked arrives after the check state has changed, so a toggle that was just switched
        // on gets the text for switching it off.
        for (const Toggle &t : kToggles)
            if (t.id == id)
                button(id)->setToolTip(localText(button(id)->isChecked() ? t.on : t.off));
        break;
    case 10:
    case 11:
        // The engine shows the water when the level changes.
        if (!button(id)->isChecked())
            button(9)->setChecked(true);
        break;
    case 12:
        if (Button *light = button(12))
            light->setToolTip(light->isChecked() ? tr("Beleuchtung aus") : tr("Beleuchtung an"));
        break;
    case kCollapseId:
        minMaxWidget();
        break;
    default:
        break;
    }
    // Sent last, so listeners find the bar's own changes for this click already made.
    emit signalClickedItem(id);
}

void Map3DToolbar::minMaxWidget()
{
    minWidget(!collapsed);
}

void Map3DToolbar::minWidget(bool collapse)
{
    // A second collapse would overwrite the saved size with the shrunken one, so a call that
    // changes nothing has to end here.
    if (collapse == collapsed)
        return;
    if (collapse) {
        collapsed = true;
        ui->header->setMinimized(true);
        savedWidth = width();
        savedHeight = height();
        // savedMinimumHeight holds the minimum width here, and the expanding branch hands it back
        // to setMinimumWidth().
        savedMinimumHeight = minimumWidth();
        mSavedMaximum = maximumSize();
        setMinimumWidth(int(ui->header->width() + 4 * ApplicationServices::currentScale()));
        // The manager fixes the bar's size: it may shrink to its header while collapsed.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Qt keeps a resize within the minimum size, so the minimum width set above is the lower
        // bound: a header 20 wide at scale 1 gives 24.
        resize(0, 0);
        ui->toolbarBody->hide();
    } else {
        collapsed = false;
        ui->header->setMinimized(false);
        resize(savedWidth.value_or(width()), savedHeight.value_or(height()));
        setMinimumWidth(savedMinimumHeight);
        setMaximumSize(mSavedMaximum);
        updateGeometry();
        ui->toolbarBody->show();
    }
}

void Map3DToolbar::retranslateUi()
{
    ui->header->setToolTip(tr("Zusatzfunktionen"));
    const std::pair<int, const char *> tips[] = {
        { 2, QT_TR_NOOP("Modell zurücksetzen") },
        { 3, QT_TR_NOOP("Automatisches Rotieren an") },
        { 4, QT_TR_NOOP("Rotieren an") },
        { 5, QT_TR_NOOP("Verschieben an") },
        { 15, QT_TR_NOOP("Herauszoomen") },
        { 14, QT_TR_NOOP("Hineinzoomen") },
        { 6, QT_TR_NOOP("Überhöhung zurücksetzen") },
        { 7, QT_TR_NOOP("Überhöhung verringern") },
        { 8, QT_TR_NOOP("Überhöhung vergrößern") },
        { 9, QT_TR_NOOP("Meeresspiegel an") },
        { 10, QT_TR_NOOP("Meeresspiegel absenken") },
        { 11, QT_TR_NOOP("Meeresspiegel erhöhen") },
    };
    // The result of button() is used unchecked, so an id added to this table must already be in
    // one of the groups.
    for (const auto &tip : tips)
        button(tip.first)->setToolTip(tr(tip.second));
    ui->header->form()->lblMinimize->setToolTip(collapsed ? tr("Maximieren") : tr("Minimieren"));
}

void Map3DToolbar::initUi()
{
    MyUI::instance()->initUi(ui);
}

QRect Map3DToolbar::mainRect() const
{
    return mManager ? mManager->mainRect() : VLWidget::mainRect();
}

int Map3DToolbar::mainHeaderHeight() const
{
    return mManager ? mManager->mainHeaderHeight() : VLWidget::mainHeaderHeight();
}

void Map3DToolbar::showEvent(QShowEvent *event)
{
    VLWidget::showEvent(event);
}
