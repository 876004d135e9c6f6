/*
 * Drives a page of checkboxes that choose which layers, labels and drawn items of a map are shown.
 * setContent builds one row widget per layer and reuses those already there; after that, clicks on
 * rows arrive in slotButtonClicked and clicks on the master and command buttons in
 * slotClickedItem. Both bring the row boxes and master boxes back into agreement, and
 * karteNeuLaden then turns the row boxes into a list of names for the view or the running lesson.
 * Drawings and text items take a shorter path: the paint manager shows or hides them directly,
 * without a new list.
 */
#include "EbenenPage.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "Button.h"
#include "DragAndDropManager2.h"
#include "EbenenInfo.h"
#include "Ebenenansicht.h"
#include "FlickCharm.h"
#include "LektionenManager.h"
#include "MessageWidget.h"
#include "MoveZoomScene.h"
#include "MyUI.h"
#include "PaintItemManager.h"
#include "VLViewObject.h"
#include "ui_EbenenPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QScrollBar>
#include <QStyle>

namespace {

// These are the ids in the button group, and the helpers below look buttons up by them. Reload has
// no button in the group, so it must not be passed to button(), isOn(), setOn() or isEnabled();
// the last three dereference the result unchecked.
enum Id {
    Content = 0,
    Labels = 1,
    Drawings = 2,
    TextItems = 3,
    AllContent = 4,
    AllDrawings = 5,
    Reload = 6,
    Save = 7,
    Load = 8,
    Starter = 9
};

// Appended to a layer's name to form the entry for its labels, so a layer "A" gives "A
// Beschriftung". It is part of the list handed to the view and is therefore not passed through
// tr().
const QString Beschriftung = QStringLiteral(" Beschriftung");

} // namespace

EbenenPage::EbenenPage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::EbenenPage)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("pageEbenen"));
    ui->setupUi(this);
    // Kept because buildRows takes the spacer out of the layout and puts it back below the last
    // row.
    m_spacer = ui->verticalSpacer;

    // A QButtonGroup is exclusive by default, which would let only one of these boxes be on at a
    // time. The group's idClicked signal comes from user clicks and click(), not from
    // setChecked(), so setOn() can adjust boxes without re-entering slotClickedItem.
    m_group->setExclusive(false);
    m_group->addButton(ui->chkBoxEbenen, Content);
    m_group->addButton(ui->chkBoxBeschriftung, Labels);
    m_group->addButton(ui->chkBoxPaintItem, Drawings);
    m_group->addButton(ui->chkBoxTextItem, TextItems);
    m_group->addButton(ui->lblAllContent, AllContent);
    m_group->addButton(ui->lblPaintItemContent, AllDrawings);
    m_group->addButton(ui->btnAuswahlMerken, Save);
    m_group->addButton(ui->btnAuswahlLaden, Load);
    m_group->addButton(ui->btnStarterKarte, Starter);
    connect(m_group, &QButtonGroup::idClicked, this, &EbenenPage::slotClickedItem);

    for (Button *toggle : {ui->lblAllContent, ui->lblPaintItemContent})
        toggle->textAlignment = Qt::AlignLeft | Qt::AlignVCenter;

    // Kinetic scrolling switches the bars off; the rows keep both bars as needed.
    flickCharm()->activateOn(ui->scrollArea);
    ui->scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QScrollBar *bar = ui->scrollArea->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &EbenenPage::slotRangeChanged);
    // A non-zero overlap means the style draws its scroll bars over the content, so the scroll
    // area has to react to range changes as well.
    if (style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap) != 0)
        connect(bar, &QScrollBar::rangeChanged, ui->scrollArea, &ScrollArea::slotRangeChanged);

    MyUI::adaptLayout({ui->verticalLayout, ui->horizontalLayout_6, ui->horizontalLayout_7, ui->horizontalLayout_8,
                       ui->verticalLayout_4, ui->gridLayout});
    initUi();
    retranslateUi();
    // rangeChanged fires only on a change, so the margins are set once by hand for the initial
    // range.
    slotRangeChanged(0, bar->maximum());
    // Starts in the empty state: one placeholder row and the group's buttons disabled. It needs
    // the group and m_spacer, so it must come after both are set.
    setContent(nullptr);
}

// Frees only the struct of pointers; the widgets and the button group are children of the page and
// go with it.
EbenenPage::~EbenenPage()
{
    delete ui;
}

// One instance is shared by all pages, created on first use and not deleted here.
FlickCharm *EbenenPage::flickCharm()
{
    static FlickCharm *charm = new FlickCharm;
    return charm;
}

void EbenenPage::retranslateUi()
{
    ui->label_8->setText(tr("Ebenen"));
    ui->label_9->setText(tr("Beschriftung"));
    ui->chkBoxBeschriftung->setText(tr("Beschriftung"));
    ui->lblAllContent->setText(tr("Alle Inhalte"));
    ui->lblPaintItemContent->setText(tr("Zeichnungen"));
    ui->btnAuswahlMerken->setText(tr("Auswahl speichern"));
    ui->btnAuswahlMerken->setToolTip(tr("Ebenenauswahl speichern"));
    ui->btnAuswahlLaden->setText(tr("Auswahl laden"));
    ui->btnAuswahlLaden->setToolTip(tr("Gespeicherte Ebenenauswahl laden"));
    ui->btnStarterKarte->setText(tr("Starterkarte"));
    ui->btnStarterKarte->setToolTip(tr("Starterkarte anzeigen"));
}

void EbenenPage::initUi()
{
    MyUI::instance()->initUi(ui);
}

// Only stores the pointer. The drawing and text boxes are not refreshed until the next setContent,
// slotAddPathItem or slotDeletePathItem.
void EbenenPage::setViewObject(VLViewObject *view)
{
    m_view = view;
}

LektionenManager *EbenenPage::lessonManager() const
{
    return m_lessons;
}

void EbenenPage::setLessonManager(LektionenManager *lessons)
{
    m_lessons = lessons;
}

PaintItemBasis *EbenenPage::paintManager() const
{
    return m_view ? m_view->paintManager() : nullptr;
}

MoveZoomScene *EbenenPage::mainScene() const
{
    return m_view ? m_view->scene() : nullptr;
}

QAbstractButton *EbenenPage::button(int id) const
{
    return m_group->button(id);
}

bool EbenenPage::isOn(int id) const
{
    return m_group->button(id)->isChecked();
}

void EbenenPage::setOn(int id, bool on)
{
    m_group->button(id)->setChecked(on);
}

bool EbenenPage::isEnabled(int id) const
{
    return m_group->button(id)->isEnabled();
}

void EbenenPage::setAllEnabled(bool enabled)
{
    for (QAbstractButton *each : m_group->buttons())
        each->setEnabled(enabled);
}

// Leaves out the placeholder row, which stands for no layer. Code that reads or sets layer states
// goes through this list, so row->info() is non-null there.
QList<Ebenenansicht *> EbenenPage::shownRows() const
{
    QList<Ebenenansicht *> shown;
    for (Ebenenansicht *row : m_rows) {
        if (row->index != -1 && row->info())
            shown.append(row);
    }
    return shown;
}

// Tells whether a row counts towards "everything selected". Exclusive rows other than the default
// are left out, because choosing one of them switches the default off.
bool EbenenPage::isDefaultRadioOrPlain(const EbenenInfo *info) const
{
    return !info->exclusive || info->exclusiveDefault;
}

// Replaces the whole list; null and an empty list are treated alike. m_checkCount serves two
// purposes in turn: first it counts the usable boxes to decide whether the buttons are enabled,
// and at the end it is recomputed as the size of a complete selection for karteNeuLaden.
void EbenenPage::setContent(QList<EbenenInfo *> *rows)
{
    const bool hasRows = rows && !rows->isEmpty();
    m_checkCount = 0;
    m_hasStarter = false;
    if (hasRows) {
        for (const EbenenInfo *info : qAsConst(*rows)) {
            m_checkCount += (info->textOnly ? 0 : 1) + (info->isText() ? 1 : 0);
            m_hasStarter = m_hasStarter || info->starterMap || info->starterText;
        }
    }
    if (hasRows && m_checkCount > 0) {
        setAllEnabled(true);
        // A stored selection is keyed by row index and would mean other layers on a new map, so
        // loading stays off until something is saved again. The stored states themselves are
        // cleared further down.
        button(Load)->setEnabled(false);
    } else {
        setAllEnabled(false);
    }

    // Holds the indices of the rows that act as one radio group; slotButtonClicked uses it to find
    // the rows to switch off.
    m_radioRows.clear();
    if (m_checkCount > 0) {
        for (int i = 0; i < rows->size(); ++i) {
            if (rows->at(i)->exclusive)
                m_radioRows.append(i);
        }
    }

    buildRows(hasRows ? rows : nullptr);
    // Must follow buildRows, since it ends in checkBoxes, which reads the row boxes to set the
    // masters.
    checkPaintBoxes(false);
    checkPaintBoxes(true);
    m_savedSelection.clear();
    checkStarterKarte();

    // The measure of a complete selection. A label-only row counts twice although only
    // its label box can be on, so a map with such a row is never shown as "Alle".
    m_checkCount = 0;
    for (const Ebenenansicht *row : qAsConst(m_rows)) {
        if (row->index == -1 || !row->info())
            continue;
        m_checkCount += 1 + (row->info()->isText() ? 1 : 0);
    }
}

// Returns the row for an index, creating it on demand. The signal is connected only on creation,
// so a reused row does not report a click twice. New widgets go to the end of the layout, so
// callers must ask for indices in ascending order.
Ebenenansicht *EbenenPage::rowWidget(int index)
{
    Ebenenansicht *row = m_rows.value(index, nullptr);
    if (!row) {
        row = new Ebenenansicht(ui->scrollAreaWidgetContents);
        connect(row, &Ebenenansicht::signalButtonClicked, this, &EbenenPage::slotButtonClicked);
        ui->verticalLayout_2->addWidget(row);
        m_rows.insert(index, row);
    }
    return row;
}

void EbenenPage::buildRows(QList<EbenenInfo *> *rows)
{
    // Without layers, one empty row is kept as a placeholder.
    const int n = rows ? rows->size() : 1;
    if (!m_rows.isEmpty()) {
        // The keys run from 0 without gaps, so dropping the highest leaves exactly 0 to n-1. With
        // 5 rows and n = 3, rows 4 and 3 go. A surplus row is hidden at once because deleteLater
        // keeps it alive as a child until the event loop runs.
        while (m_rows.size() > n) {
            Ebenenansicht *surplus = m_rows.take(m_rows.lastKey());
            ui->verticalLayout_2->removeWidget(surplus);
            surplus->hide();
            surplus->deleteLater();
        }
        for (Ebenenansicht *row : qAsConst(m_rows)) {
            row->hide();
            row->reset();
        }
    }
    // removeItem does not delete the spacer, so the same object can be added again after the rows
    // and keeps them pushed together.
    ui->verticalLayout_2->removeItem(m_spacer);

    for (int i = 0; i < n; ++i) {
        Ebenenansicht *row = rowWidget(i);
        if (rows) {
            EbenenInfo *info = rows->at(i);
            row->index = i;
            row->setObjectName(QStringLiteral("ebene_%1").arg(i));
            row->setInfo(info);
            // Of the radio rows, only the default one may start switched on.
            if (info->exclusive && !info->exclusiveDefault) {
                row->setChecked(0, false);
                row->setChecked(1, false);
            }
        } else {
            row->reset();
            row->setObjectName(QStringLiteral("ebene_%1").arg(-1));
        }
        row->show();
    }
    ui->verticalLayout_2->addItem(m_spacer);
}

// Carries a change of one box over to the boxes that depend on it. Content is paired with Drawings
// and Labels with TextItems; a master stands for all its rows plus its item box. The caller must
// have set the box already, and must reload the map itself.
void EbenenPage::setButtons(int id)
{
    PaintItemBasis *paint = paintManager();
    switch (id) {
    case Content:
    case Labels: {
        const bool content = id == Content;
        const int master = content ? Content : Labels;
        const int itemBox = content ? Drawings : TextItems;
        if (isEnabled(itemBox)) {
            setOn(itemBox, isOn(master));
            if (paint)
                paint->setItemsVisible(isOn(itemBox), !content);
            // The item box has just been given the master's state, so the nested call cannot
            // change the master back; it only brings AllDrawings into line.
            setButtons(itemBox);
            checkStarterKarte();
        }
        setChecked(content ? 0 : 1, isOn(master));
        if (!isOn(Labels) && !isOn(Content) && isOn(AllContent))
            setOn(AllContent, false);
        if (isOn(master) && !isOn(AllContent))
            setOn(AllContent, true);
        break;
    }
    case Drawings:
    case TextItems: {
        const bool drawings = id == Drawings;
        const int itemBox = id;
        const int master = drawings ? Content : Labels;
        if (!isOn(Drawings) && !isOn(TextItems) && isOn(AllDrawings))
            setOn(AllDrawings, false);
        if (isOn(itemBox) && !isOn(AllDrawings))
            setOn(AllDrawings, true);
        // A master cannot stay on once its item box is off, because it stands for everything in
        // its column.
        if (!isOn(itemBox) && isOn(master)) {
            setOn(master, false);
            if (!isOn(Content) && !isOn(Labels) && isOn(AllContent))
                setOn(AllContent, false);
        }
        // The reverse case: if all rows were on and only the drawings were hidden, switching the
        // drawings on completes the column and Content comes on again.
        if (isOn(itemBox) && !isOn(master) && (drawings ? allKSelected() : allTextSelected())) {
            setOn(master, true);
            if (isOn(Content) && isOn(Labels) && !isOn(AllContent))
                setOn(AllContent, true);
        }
        break;
    }
    default:
        break;
    }
}

// Sets one column in all shown rows: 0 is the content box, 1 the label box. Switching on reaches
// just the default among exclusive rows, while switching off clears them all.
void EbenenPage::setChecked(int column, bool on)
{
    for (Ebenenansicht *row : shownRows()) {
        const EbenenInfo *info = row->info();
        // A box the row does not use stays off: the content box of a labelling-only row,
        // the labelling box of a row without labels.
        if ((column == 0 && info->textOnly) || (column == 1 && !info->isText()))
            continue;
        if (!info->exclusive)
            row->setChecked(column, on);
        else
            row->setChecked(column, on && info->exclusiveDefault);
    }
}

// An enabled but unchecked drawings box is enough to make this false. Rows without a content box
// and non-default radio rows are passed over, so with no rows left to check the answer is true.
bool EbenenPage::allKSelected() const
{
    if (isEnabled(AllDrawings) && isEnabled(Drawings) && !isOn(Drawings))
        return false;
    for (const Ebenenansicht *row : shownRows()) {
        const EbenenInfo *info = row->info();
        if (info->textOnly || !isDefaultRadioOrPlain(info))
            continue;
        if (!row->isChecked(0))
            return false;
    }
    return true;
}

bool EbenenPage::allTextSelected() const
{
    if (isEnabled(AllDrawings) && isEnabled(TextItems) && !isOn(TextItems))
        return false;
    for (const Ebenenansicht *row : shownRows()) {
        const EbenenInfo *info = row->info();
        if (info->isText() && isDefaultRadioOrPlain(info) && !row->isChecked(1))
            return false;
    }
    return true;
}

// Works upwards, from the rows to the masters, where setButtons works downwards. AllContent is
// changed only when both masters agree; while one is on and the other off it keeps its state.
void EbenenPage::checkBoxes()
{
    auto followMasters = [this] {
        if (isOn(Content) && isOn(Labels) && !isOn(AllContent))
            setOn(AllContent, true);
        if (!isOn(Content) && !isOn(Labels) && isOn(AllContent))
            setOn(AllContent, false);
    };
    setOn(Content, allKSelected());
    followMasters();
    setOn(Labels, allTextSelected());
    followMasters();
}

// Brings the boxes for one kind of item into line with the paint manager. AllDrawings is disabled
// only if neither kind exists; if just the other kind exists, it is left as it is.
void EbenenPage::checkPaintBoxes(bool textItems)
{
    PaintItemBasis *paint = paintManager();
    const bool hasDrawings = paint && paint->hasPaintItem();
    const bool hasTexts = paint && paint->hasTextItem();
    const bool hasOwn = textItems ? hasTexts : hasDrawings;
    const bool hasOther = textItems ? hasDrawings : hasTexts;
    // hasOwn is true only with a paint manager, so the pointer is not dereferenced when null.
    const bool visible = hasOwn && paint->isItemsVisible(textItems);
    if (hasOwn) {
        button(AllDrawings)->setEnabled(true);
        setOn(AllDrawings, visible);
    } else if (!hasOther) {
        button(AllDrawings)->setEnabled(false);
        setOn(AllDrawings, false);
    }
    const int box = textItems ? TextItems : Drawings;
    button(box)->setEnabled(hasOwn);
    setOn(box, visible);
    checkBoxes();
}

// The starter button is enabled only if the map defines a starter selection and at least one row
// departs from it. A row with starterMap on and starterText off, for example, enables it as soon
// as its label box is checked. Drawings and text items play no part.
void EbenenPage::checkStarterKarte()
{
    bool differs = false;
    if (m_hasStarter) {
        for (const Ebenenansicht *row : shownRows()) {
            const EbenenInfo *info = row->info();
            if (row->isChecked(0) != info->starterMap || row->isChecked(1) != info->starterText) {
                differs = true;
                break;
            }
        }
    }
    button(Starter)->setEnabled(differs);
}

void EbenenPage::slotClickedItem(int id)
{
    PaintItemBasis *paint = paintManager();
    switch (id) {
    case Content:
    case Labels:
        setButtons(id);
        // Needed again after setButtons, whose own check runs before the row boxes are updated.
        checkStarterKarte();
        karteNeuLaden();
        break;
    // No reload here: the paint manager changes visibility itself, and the list built by
    // karteNeuLaden depends on the row boxes alone.
    case Drawings:
    case TextItems:
        if (paint)
            paint->setItemsVisible(isOn(id), id == TextItems);
        setButtons(id);
        checkStarterKarte();
        break;
    case AllContent:
        // Each master is set before setButtons spreads it to its rows. Setting Content to the
        // state of AllContent leaves AllContent unchanged, so it can still be read for Labels.
        setOn(Content, isOn(AllContent));
        setButtons(Content);
        setOn(Labels, isOn(AllContent));
        setButtons(Labels);
        checkStarterKarte();
        karteNeuLaden();
        break;
    case AllDrawings:
        for (int box : {int(Drawings), int(TextItems)}) {
            if (!isEnabled(box))
                continue;
            setOn(box, isOn(AllDrawings));
            if (paint)
                paint->setItemsVisible(isOn(box), box == TextItems);
            setButtons(box);
            checkStarterKarte();
        }
        checkStarterKarte();
        break;
    case Reload:
        karteNeuLaden();
        break;
    case Save:
        saveSelection();
        break;
    case Load:
        loadSelection();
        break;
    case Starter:
        showStarterSelection();
        break;
    default:
        break;
    }
}

void EbenenPage::saveSelection()
{
    if (!isEnabled(Load))
        button(Load)->setEnabled(true);
    m_savedSelection.clear();
    for (const Ebenenansicht *row : shownRows())
        m_savedSelection.insert(row->index, qMakePair(row->isChecked(0), row->isChecked(1)));
    // Key -1 holds the drawing and text item boxes. It cannot clash with a layer, since shownRows
    // leaves out index -1, and it makes the map non-empty even without rows.
    m_savedSelection.insert(-1, qMakePair(isOn(Drawings), isOn(TextItems)));
}

void EbenenPage::loadSelection()
{
    if (m_savedSelection.isEmpty())
        return;
    for (Ebenenansicht *row : shownRows()) {
        const QPair<bool, bool> states = m_savedSelection.value(row->index, qMakePair(false, false));
        row->setChecked(0, states.first);
        row->setChecked(1, states.second);
    }
    const QPair<bool, bool> items = m_savedSelection.value(-1, qMakePair(false, false));
    if (PaintItemBasis *paint = paintManager()) {
        // The stored state is applied only to kinds of items that exist now; they may have been
        // added or deleted since saving.
        if (paint->hasPaintItem()) {
            paint->setItemsVisible(items.first, false);
            setOn(Drawings, items.first);
        }
        if (paint->hasTextItem()) {
            paint->setItemsVisible(items.second, true);
            setOn(TextItems, items.second);
        }
    }
    checkBoxes();
    checkStarterKarte();
    karteNeuLaden();
}

void EbenenPage::showStarterSelection()
{
    if (ApplicationServices *services = ApplicationServices::instance()) {
        const int answer = services->messageWidget()->question(
            services->parentWidget(), tr("Ebenenauswahl"), tr("Möchten Sie die aktuelle Ebenenauswahl speichern?"),
            QMessageBox::Yes | QMessageBox::No);
        // Has to happen before the rows are overwritten below. The click runs through
        // slotClickedItem to saveSelection, which also enables the load button. Either answer goes
        // on to show the starter selection.
        if (answer == QMessageBox::Yes)
            button(Save)->click();
    }
    for (Ebenenansicht *row : shownRows()) {
        row->setChecked(0, row->info()->starterMap);
        row->setChecked(1, row->info()->starterText);
    }
    checkBoxes();
    if (isEnabled(Starter))
        button(Starter)->setEnabled(false);
    karteNeuLaden();
}

// Rows flagged exclusive behave like radio buttons across rows. If rows 1 and 2 are exclusive and
// row 0 is not, a click in row 2 clears both boxes of row 1 and leaves row 0 alone. The clicked
// row may keep content and labels on together.
void EbenenPage::slotButtonClicked(int index, int)
{
    if (m_radioRows.contains(index)) {
        for (Ebenenansicht *row : shownRows()) {
            if (row->index == index || !m_radioRows.contains(row->index))
                continue;
            if (row->isChecked(0))
                row->setChecked(0, false);
            if (row->info()->isText() && row->isChecked(1))
                row->setChecked(1, false);
        }
    }
    checkBoxes();
    checkStarterKarte();
    karteNeuLaden();
}

// Builds the list of names from the row boxes and sends it to exactly one receiver: the lesson's
// drag and drop manager while a lesson runs in tutor mode, otherwise the view if there is one.
void EbenenPage::karteNeuLaden()
{
    if (MoveZoomScene *scene = mainScene()) {
        if (scene->isColoredOverlay())
            emit signalGreyMapOff();
    }

    QStringList selection;
    for (const Ebenenansicht *row : shownRows()) {
        const EbenenInfo *info = row->info();
        if (row->isChecked(0))
            selection << info->name;
        if (info->isText() && row->isChecked(1))
            selection << info->name + Beschriftung;
    }
    // Three layers, two of them with labels, give m_checkCount = 5, so five entries become "Alle".
    // This test comes before the one for an empty list, so with no shown rows (0 == 0) the result
    // is "Alle" and not "Stumme Karte".
    if (selection.size() == m_checkCount)
        selection = QStringList{QStringLiteral("Alle")};
    if (selection.isEmpty())
        selection = QStringList{QStringLiteral("Stumme Karte")};

    if (BasisApplication::isTutorMode() && m_lessons && m_lessons->isStarted()) {
        m_lessons->dragAndDropManager()->viewEbenen(selection);
        return;
    }
    if (m_view)
        m_view->viewEbene(selection);
}

void EbenenPage::slotRangeChanged(int, int max)
{
    const double s = ApplicationServices::currentScale();
    // A maximum of 0 means there is nothing to scroll. At scale 1 the margin is 25 with a scroll
    // range and 15 without. The inner int() truncates on its own: at 1.25 the sums are 6.25 + 12.5
    // + 12 = 30.75, giving 30, and 6.25 + 12 = 18.25, giving 18.
    const int right = max != 0 ? int(5 * s + 10 * s + int(10 * s)) : int(5 * s + int(10 * s));
    for (QLayout *layout : {ui->horizontalLayout_7, ui->horizontalLayout_8}) {
        QMargins margins = layout->contentsMargins();
        margins.setRight(right);
        layout->setContentsMargins(margins);
    }
}

// Adding and deleting are handled alike: the paint manager is asked afresh what exists, so it must
// already reflect the change when the signal arrives.
void EbenenPage::slotAddPathItem(bool textItem, bool)
{
    checkPaintBoxes(textItem);
}

void EbenenPage::slotDeletePathItem(bool textItem, bool)
{
    checkPaintBoxes(textItem);
}

// Adds up the size hints of all row widgets, the placeholder included; layout spacing and margins
// are not part of the sum.
int EbenenPage::contentHeight() const
{
    int height = 0;
    for (const Ebenenansicht *row : m_rows)
        height += row->sizeHint().height();
    return height;
}

int EbenenPage::contentWidth() const
{
    int width = 0;
    for (const Ebenenansicht *row : m_rows)
        width = qMax(width, row->sizeHint().width());
    return width;
}
