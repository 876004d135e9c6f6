/*
 * Edits the text item selected on the active view: its text, font, colour and transform.
 * initialize() connects the controls, and requestConfig() then loads an item's look and text and
 * places the panel beside it. From there each change goes to the view's paint manager, which is
 * looked up anew each time and may be absent. Typing alters the item at once, with its earlier
 * text kept as saved text, and slotClickedItem() decides whether the result is kept, put back or
 * deleted.
 */
#include "FontUtilsWidget.h"
#include "ui_FontUtilsWidget.h"

#include "ApplicationServices.h"
#include "ColorMap.h"
#include "ColorMenu.h"
#include "MyUI.h"
#include "PaintItemBasis.h"
#include "PaintItemManager.h"
#include "Settings.h"
#include "TextContent.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ui_HeaderWidget.h"

#include <QButtonGroup>
#include <QtMath>

namespace {

constexpr int kTextMode = 6;
// The id under which the tool group has to hold its pointer button, or backToPointer() finds
// nothing to click.
constexpr int kPointerTool = 3157;

} // namespace

FontUtilsWidget::FontUtilsWidget(QWidget *parent)
    : VLWidget(QStringLiteral("textwerkzeugwidget"), parent)
    , ui(new Ui::FontUtilsWidget)
    , m_boundsWidget(parent)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout_2, ui->verticalLayout_4, ui->verticalLayout_3, ui->verticalLayout,
                       ui->gridLayout, ui->horizontalLayout, ui->verticalLayout_6, ui->verticalLayout_5,
                       ui->horizontalLayout_2, ui->horizontalLayout_3});
    ui->header->setTitleVisible(true);
    ui->header->form()->lblClose->show();
    ui->header->form()->lblMinimize->hide();
    ui->header->form()->lblClose->setId(CloseLabelId);
    ui->header->connectTo(this);
    rememberState = false;
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    initUi();
    retranslateUi();
    resize(0, 0);
}

FontUtilsWidget::~FontUtilsWidget()
{
    // Created without a parent, so this class has to delete it.
    delete m_colorMenu;
    delete ui;
}

// Can be called again: unique connections, null tests and `m_stepsConnected` keep a slot from
// being connected twice. The texts and styles are set back to their defaults each time before the
// stored settings are applied.
void FontUtilsWidget::initialize(QButtonGroup *toolGroup, QButtonGroup *otherGroup)
{
    // On a later call the text slot is already connected, but it ignores an empty text, so
    // clearing the edit does not touch the selected item.
    ui->plainTextEdit->clear();
    ui->plainTextEdit->setFocus(Qt::OtherFocusReason);
    connect(ui->plainTextEdit, &QPlainTextEdit::textChanged, this, &FontUtilsWidget::slotItemTextChange,
            Qt::UniqueConnection);

    if (!m_colorMenu) {
        m_colorMenu = new ColorMenu;
        const ColorMap colours;
        m_colorMenu->colors = colours.colorMap();
        m_colorMenu->createColorMenu(ui->text_color, colours.color(QObject::tr("Schwarz")));
        connect(m_colorMenu, &ColorMenu::signalChangePaintColor, this, &FontUtilsWidget::slotChangePaintColor);
    }
    if (PaintItemBasis *paint = paintManager())
        paint->changePaintColor(kTextMode, QColor(0, 0, 0, 255));

    ui->fontComboBox->setEditable(false);
    ui->fontComboBox->setCurrentFont(QFont(QStringLiteral("Verdana"), 20));
    connect(ui->fontComboBox, &QFontComboBox::currentFontChanged, this, &FontUtilsWidget::slotCurrentFontChanged,
            Qt::UniqueConnection);

    ui->text_normal->setCheckable(true);
    ui->text_normal->setChecked(true);
    connect(ui->text_normal, &QAbstractButton::clicked, this, &FontUtilsWidget::slotChangeFontNormal,
            Qt::UniqueConnection);
    for (QAbstractButton *style : {ui->text_fett, ui->text_kursiv}) {
        style->setCheckable(true);
        connect(style, &QAbstractButton::clicked, this, &FontUtilsWidget::slotHandleFontChange, Qt::UniqueConnection);
    }

    // Step buttons and their transform codes; they repeat while held.
    if (!m_stepsConnected) {
        const std::pair<QAbstractButton *, int> steps[] = {
            {ui->btnRotateLeft, 4}, {ui->btnRotateRight, 5}, {ui->btnScale_plus, 6}, {ui->btnScale_minus, 7}};
        for (const auto &step : steps) {
            // Copied for the lambda, which outlives the local array. Qt::UniqueConnection does not
            // work with lambdas, hence the flag around this block.
            const int code = step.second;
            connect(step.first, &QAbstractButton::clicked, this, [this, code] { slotSetItemTransform(code); });
        }
        m_stepsConnected = true;
    }

    if (!m_actionGroup) {
        m_actionGroup = new QButtonGroup(this);
        m_actionGroup->addButton(ui->btnDelete, DeleteId);
        m_actionGroup->addButton(ui->btnOk, OkId);
        m_actionGroup->addButton(ui->btnAbbrechen, CancelId);
        m_actionGroup->addButton(ui->btnApply, ApplyId);
        connect(m_actionGroup, &QButtonGroup::idClicked, this, &FontUtilsWidget::slotClickedItem);
    }
    m_toolGroup = toolGroup;
    m_otherGroup = otherGroup;
    // Comes last so that stored values win over the defaults set above.
    restoreData();
}

void FontUtilsWidget::restoreData()
{
    if (!settings)
        return;
    const QString family = settings->value(QStringLiteral("font")).toString();
    // No stored family counts as nothing stored: the other three keys are not read and the style
    // goes back to normal.
    if (family.isEmpty()) {
        ui->text_normal->setChecked(true);
        ui->text_fett->setChecked(false);
        ui->text_kursiv->setChecked(false);
        return;
    }
    ui->fontComboBox->setCurrentFont(QFont(family));
    ui->text_normal->setChecked(settings->value(QStringLiteral("normal")).toBool());
    ui->text_fett->setChecked(settings->value(QStringLiteral("bold")).toBool());
    ui->text_kursiv->setChecked(settings->value(QStringLiteral("italic")).toBool());
}

// Writes the four keys that restoreData() reads; the names in both have to match.
void FontUtilsWidget::saveData()
{
    if (!settings)
        return;
    settings->setValue(QStringLiteral("font"), ui->fontComboBox->currentFont().family());
    settings->setValue(QStringLiteral("normal"), ui->text_normal->isChecked());
    settings->setValue(QStringLiteral("bold"), ui->text_fett->isChecked());
    settings->setValue(QStringLiteral("italic"), ui->text_kursiv->isChecked());
}

PaintItemBasis *FontUtilsWidget::paintManager() const
{
    VLViewControl *control = m_views;
    VLViewObject *view = control ? control->activeView() : nullptr;
    return view ? view->paintManager() : nullptr;
}

PlainTextEdit *FontUtilsWidget::textEdit() const
{
    return ui->plainTextEdit;
}

TextContent *FontUtilsWidget::selectedText() const
{
    PaintItemBasis *paint = paintManager();
    QGraphicsItem *item = paint ? paint->hasSelectedItem() : nullptr;
    // The static_cast checks nothing itself, so the type test has to come first. A result that is
    // not null also means there is a paint manager, which callers rely on when they use
    // paintManager() untested.
    return PaintItemBasis::isTextItem(item) ? static_cast<TextContent *>(item) : nullptr;
}

void FontUtilsWidget::slotItemTextChange()
{
    const QString text = ui->plainTextEdit->toPlainText();
    // An emptied edit is not passed on, so the item keeps its last text: deleting "AB" letter by
    // letter leaves "A" on the map.
    if (text.isEmpty())
        return;
    TextContent *item = selectedText();
    if (!item)
        return;
    // Only the first change stores the text, before it is overwritten. If "Hello" becomes "Hell"
    // and then "Help", the saved text remains "Hello", which is what dropEditing() puts back.
    if (item->savedText().isEmpty())
        item->setSavedText(item->getText());
    paintManager()->setItemTextChange(item->name, text);
}

void FontUtilsWidget::backToPointer()
{
    if (!m_toolGroup)
        return;
    // A real click rather than setChecked(), so whatever listens to the button's clicks runs too.
    if (QAbstractButton *pointer = m_toolGroup->button(kPointerTool))
        pointer->click();
}

// `item` has to be the selected item, because deleteCurrentItem() is not told which one to delete.
// An item that is not yet `undoable` is removed entirely; OK sets that flag, so a later cancel
// only restores the text.
void FontUtilsWidget::dropEditing(TextContent *item, bool clearSaved)
{
    if (!item->undoable) {
        paintManager()->deleteCurrentItem();
        return;
    }
    // A confirmed item whose editing never stored a text keeps what it shows.
    const QString saved = item->savedText();
    // An emptied edit also differs from the saved text, which matters because the item then still
    // shows the last text typed.
    if (!saved.isEmpty() && ui->plainTextEdit->toPlainText() != saved)
        paintManager()->setItemTextChange(item->name, saved);
    if (clearSaved)
        item->setSavedText(QString());
}

void FontUtilsWidget::slotClickedItem(int id)
{
    // Fetched once before the branches, so the work after close() is done on the item that was
    // selected when the button was pressed.
    TextContent *item = selectedText();
    switch (id) {
    case OkId:
        if (item && !item->undoable)
            item->undoable = true;
        if (item && !ui->plainTextEdit->toPlainText().isEmpty())
            paintManager()->textChange(ui->plainTextEdit->toPlainText(), QString());
        close();
        backToPointer();
        break;
    case CancelId:
    case CloseLabelId:
        close();
        if (item)
            dropEditing(item, true);
        backToPointer();
        break;
    // Unlike cancel, this keeps the saved text and leaves the current tool selected.
    case QuietCloseId:
        close();
        if (item)
            dropEditing(item, false);
        break;
    case DeleteId:
        if (PaintItemBasis *paint = paintManager())
            paint->deleteCurrentItem();
        close();
        backToPointer();
        break;
    default:
        return;
    }
    // Forgetting the id makes the next requestConfig() fill the edit again, even for the same
    // item.
    m_editedId.clear();
}

void FontUtilsWidget::slotCurrentFontChanged(const QFont &)
{
    ui->plainTextEdit->setFocus(Qt::OtherFocusReason);
    // A change made by itemPaintUtils() must not be written back: at that moment the style buttons
    // still show the previous state, which would be applied to the item. The guard covers one
    // signal and is then lowered.
    if (!m_fontSyncGuard)
        slotHandleFontChange();
    m_fontSyncGuard = false;
}

void FontUtilsWidget::slotHandleFontChange()
{
    QFont font = ui->fontComboBox->currentFont();
    const bool bold = ui->text_fett->isChecked();
    const bool italic = ui->text_kursiv->isChecked();
    ui->text_normal->setChecked(!bold && !italic);
    // itemPaintUtils() compares with the same two weights, so they have to be changed together.
    font.setWeight(bold ? 75 : 50);
    font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    if (PaintItemBasis *paint = paintManager())
        paint->setTextFont(font);
}

// A click on the checked normal button first unchecks it. With bold and italic off,
// slotHandleFontChange() checks it again, so one style is always shown.
void FontUtilsWidget::slotChangeFontNormal()
{
    ui->text_fett->setChecked(false);
    ui->text_kursiv->setChecked(false);
    slotHandleFontChange();
}

void FontUtilsWidget::slotSetItemTransform(int code)
{
    if (PaintItemBasis *paint = paintManager())
        paint->setItemTransform(code);
}

void FontUtilsWidget::slotChangePaintColor(QColor colour)
{
    if (PaintItemBasis *paint = paintManager())
        paint->changePaintColor(kTextMode, colour);
}

void FontUtilsWidget::itemPaintUtils(int mode, QColor colour, const QFont &font, bool applyFont)
{
    if (mode != kTextMode)
        return;
    if (m_colorMenu)
        m_colorMenu->setColor(colour);
    if (!applyFont)
        return;
    // The guard is raised only when the font differs. For an equal font no signal would come to
    // lower it, and the user's next choice would be swallowed.
    if (ui->fontComboBox->currentFont() != font) {
        m_fontSyncGuard = true;
        ui->fontComboBox->setCurrentFont(font);
    }
    ui->text_normal->setChecked(font.weight() == 50 && font.style() == QFont::StyleNormal && !font.underline());
    // Other weights leave the bold button as it was: 63 turns normal off but does not touch bold.
    if (font.weight() == 75 || font.weight() == 50)
        ui->text_fett->setChecked(font.weight() == 75);
    ui->text_kursiv->setChecked(font.style() != QFont::StyleNormal);
}

void FontUtilsWidget::requestConfig(const QString &itemId, bool selected)
{
    PaintItemBasis *paint = paintManager();
    QGraphicsItem *found = paint ? paint->getItem(itemId) : nullptr;
    if (!PaintItemBasis::isTextItem(found))
        return;
    if (!selected) {
        hide();
        return;
    }
    auto *item = static_cast<TextContent *>(found);
    // An item still showing the placeholder passes on its colour but not its font, so the font
    // chosen in the panel stays.
    itemPaintUtils(kTextMode, item->getTextColor(), item->font(),
                   item->getText() != TextContent::getTextPlaceHolder());

    // Below the item, inside the bounds widget.
    // The size the window takes once laid out: it is made at (0, 0) to take its minimum.
    const QSize panelSize = size().expandedTo(minimumSizeHint());
    const QRect place = placeBelow(item->scenePos(), item->boundingRect().size(), panelSize,
                                   m_boundsWidget ? m_boundsWidget->geometry() : QRect());
    setGeometry(place);
    update();

    // Fill the edit on first show, and whenever another item is configured.
    if (!isVisible() || m_editedId != item->name) {
        const bool wasVisible = isVisible();
        m_editedId = item->name;
        if (!wasVisible)
            show();
        ui->plainTextEdit->setPlainText(item->getText());
    }
    // Shown without activation, the panel would leave the keys with the map: what the user
    // types for the new text would go nowhere until a click into the edit.
    activateWindow();
    ui->plainTextEdit->setFocus(Qt::OtherFocusReason);
}

// Takes the point 44 below `scenePos` as the item's middle and centres the panel's left-right
// position on nothing but the item's left edge. With position (100, 200), item 80 by 20 and panel
// 200 by 150, the place starts at (60, 269).
QRect FontUtilsWidget::placeBelow(QPointF scenePos, QSizeF itemSize, QSize panelSize, QRect bounds)
{
    const QPoint pos = scenePos.toPoint();
    constexpr int gap = 15;
    QRect place(int(pos.x() - 0.5 * itemSize.width()), int((pos.y() + 44) + 0.5 * itemSize.height() + gap),
                panelSize.width(), panelSize.height());
    // Without room below, pulled up into the bounds it would lie over the text the user
    // is writing: it goes above the item instead, where there is room.
    if (bounds.isValid() && place.bottom() > bounds.bottom()) {
        // The shift spans the panel, the item and a gap on both sides. In bounds 300 high from 0,
        // a 150 high panel at 269 moves up by 200 to 69, ending 15 above a 20 high item.
        const QRect above = place.translated(0, -int(panelSize.height() + itemSize.height() + 2 * gap));
        if (above.top() >= bounds.top())
            place = above;
    }
    if (bounds.isValid() && !bounds.contains(place)) {
        // The outer qMax lets the left and top edges win when the panel is larger than the bounds,
        // so its upper left corner stays in view.
        place.moveTo(qMax(bounds.left(), qMin(bounds.right() - place.width(), place.left())),
                     qMax(bounds.top(), qMin(bounds.bottom() - place.height(), place.top())));
    }
    return place;
}

void FontUtilsWidget::retranslateUi()
{
    ui->retranslateUi(this);
    ui->header->setTitel(tr("Textwerkzeug"));
}

void FontUtilsWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void FontUtilsWidget::setViewControl(VLViewControl *object)
{
    // Until this is set, paintManager() returns null and the controls change nothing on a map.
    m_views = object;
}
