/*
 * Fills the two choice boxes, filters the caller's category rows by exercise kind and hands the
 * user's choice back. Picking a kind, or setCategories(), leads to setCategorieList(), which marks
 * each row visible or not, gives the rows to the page and fits the window to them. A tick on the
 * page switches the start controls on, and a button click closes the window and goes out as a
 * code. setCategoriesInfo() only stores its pointer, and setCategories() reads the current kind,
 * so the rows and the lessons have to be set before it.
 */
#include "LektionenWidget.h"
#include "ui_LektionenWidget.h"

#include "ApplicationServices.h"
#include "ExerciseCodes.h"
#include "MyUI.h"
#include "PsdLayerInfoQt.h"
#include "ui_HeaderWidget.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyledItemDelegate>

namespace {

// Each number serves as both the text and the data of an entry; the first one, 5, is preselected.
constexpr int kTaskCounts[] = {5, 6, 7, 8, 9, 10, 12, 14, 16};

} // namespace

LektionenWidget::LektionenWidget(QWidget *parent)
    : VLWidget(QStringLiteral("lektionenwidget"), parent)
    , ui(new Ui::LektionenWidget)
    , m_buttons(new QButtonGroup(this))
    , m_delegate(new QStyledItemDelegate(this))
{
    // Shown over the map without taking the focus from it, always placed afresh.
    plainVisibility = false;
    rememberState = false;
    centreWhenUnplaced = true;
    setAttribute(Qt::WA_ShowWithoutActivating);

    ui->setupUi(this);
    // The window's name is its settings group; the form gave it the form's name.
    setObjectName(QStringLiteral("LektionenWidget"));
    MyUI::adaptLayout({ui->verticalLayout, ui->verticalLayout_2, ui->verticalLayout_3, ui->verticalLayout_4,
                       ui->gridLayout, ui->horizontalLayout});

    ui->header->form()->lblMinimize->hide();
    ui->header->form()->lblClose->show();
    ui->header->setTitleVisible(true);
    ui->header->connectTo(this);

    // Both boxes share one delegate. A view does not take ownership of its delegate, so the window
    // does, as its parent.
    ui->cbLektion->setItemDelegate(m_delegate);
    ui->cbAnzahlAufgaben->setItemDelegate(m_delegate);
    for (int n : kTaskCounts)
        ui->cbAnzahlAufgaben->addItem(QString::number(n), n);
    ui->cbAnzahlAufgaben->setCurrentIndex(0);
    // activated comes only from a choice by the user, so clearing and filling the box in
    // setLektionen() does not run the filter.
    connect(ui->cbLektion, QOverload<int>::of(&QComboBox::activated), this, &LektionenWidget::slotSetLektion);

    ui->pageAufgaben->setSelection(false);
    ui->pageAufgaben->showFooter(false);
    ui->pageAufgaben->showCheckbox(true);
    ui->pageAufgaben->clickable = true;
    ui->pageAufgaben->initialize();
    // The window grows with its rows, so the list never needs a scroll bar.
    ui->pageAufgaben->scrollarea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ui->pageAufgaben, &LegendePage::signalClicked, this, &LektionenWidget::slotSelectItem);

    m_buttons->setExclusive(false);
    // The button ids are the exercise codes themselves, so idClicked hands slotClickedItem() a
    // code that needs no translation.
    m_buttons->addButton(ui->btnAnleitung, ExerciseCode::End);
    m_buttons->addButton(ui->btnStartAufgabe, ExerciseCode::Start);
    connect(m_buttons, &QButtonGroup::idClicked, this, &LektionenWidget::slotClickedItem);
    enableStart(false);

    sizeGrip = new QSizeGrip(this);
    initUi();
    retranslateUi();
}

// This frees only the form's struct. The widgets go with the window as its children, and the maps
// and rows stay with the caller.
LektionenWidget::~LektionenWidget()
{
    delete ui;
}

// A QMap runs in ascending key order, so the lowest key comes first and becomes the current kind.
// The key travels as item data for aufgabe(). A null map leaves the box empty. The rows are not
// filtered again here.
void LektionenWidget::setLektionen(QMap<int, QString> *lessons)
{
    m_lessons = lessons;
    ui->cbLektion->clear();
    if (lessons) {
        for (auto it = lessons->cbegin(); it != lessons->cend(); ++it)
            ui->cbLektion->addItem(it.value(), it.key());
    }
    enableStart(false);
}

void LektionenWidget::setCategories(QMap<int, QStringList> *categories)
{
    m_categories = categories;
    setCategorieList(aufgabe());
}

void LektionenWidget::setCategorieList(int kind)
{
    // A missing map or an unknown kind gives an empty list, which hides every row.
    const QStringList names = m_categories ? m_categories->value(kind) : QStringList();
    if (m_rows) {
        // The list is the caller's; reading it as const keeps the loop from detaching it.
        for (PsdLayerInfoQt *row : qAsConst(*m_rows)) {
            if (row)
                row->visible = names.contains(row->name, Qt::CaseSensitive);
        }
    }
    ui->pageAufgaben->setContent(m_rows);
    ui->pageAufgaben->scrollarea()->verticalScrollBar()->setValue(0);
    // Must follow setContent(), because the height is taken from the page's content.
    resizePage();
    enableStart(false);
}

// Only the width and the 4 extra units are scaled here; the other heights are used as the widgets
// report them. At scale 1.5, parts adding up to 450 give a window of 423 by 456.
void LektionenWidget::resizePage()
{
    const double s = ApplicationServices::currentScale();
    const int h = ui->pageAufgaben->contentHeight();
    const int hh = ui->header->sizeHint().height();
    const int th = ui->tab->sizeHint().height();
    const int fh = ui->footer->sizeHint().height();
    // The page keeps room below its rows: the list takes it too, so that it has nothing to
    // scroll (a list scrolled by that room hid its first row from the next lesson).
    const int page = qMax(h, ui->pageAufgaben->contentWidget()->sizeHint().height());
    resize(int(282 * s), int(4 * s + (page + hh + th + fh)));
}

// An empty box has no data and yields 0, which is also a real kind.
int LektionenWidget::aufgabe() const
{
    return ui->cbLektion->currentData().toInt();
}

int LektionenWidget::count() const
{
    return ui->cbAnzahlAufgaben->currentData().toInt();
}

QStringList LektionenWidget::selectedCategories() const
{
    // The page reports the ticked rows by the text they show; the games want the keys the
    // lesson files are named by.
    QStringList keys;
    const QStringList shown = ui->pageAufgaben->selectedNames();
    for (const QString &text : shown) {
        QString key = text;
        if (m_rows) {
            for (const PsdLayerInfoQt *row : qAsConst(*m_rows)) {
                // Hidden rows are passed over, since a row of another kind may show the same text.
                // A text without a matching row is returned unchanged.
                if (row && row->visible && row->text == text) {
                    key = row->name;
                    break;
                }
            }
        }
        keys << key;
    }
    return keys;
}

void LektionenWidget::slotClickedItem(int code)
{
    // Closing comes before the signal, so the owner's slots run after it. Other codes leave the
    // window open.
    if (code == ExerciseCode::Start || code == ExerciseCode::End)
        close();
    emit signalItemClicked(code);
}

void LektionenWidget::slotSetLektion(int row)
{
    setCategorieList(ui->cbLektion->itemData(row).toInt());
}

void LektionenWidget::slotSelectItem(const PsdLayerInfoQt *)
{
    // Reads the whole selection again instead of the clicked row, so unticking the last row
    // switches the start off.
    enableStart(!ui->pageAufgaben->selectedNames().isEmpty());
}

void LektionenWidget::enableStart(bool enabled)
{
    ui->cbAnzahlAufgaben->setEnabled(enabled);
    ui->btnStartAufgabe->setEnabled(enabled);
}

void LektionenWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void LektionenWidget::retranslateUi()
{
    // The form's own texts are set first; the other way round they would overwrite the two below.
    ui->retranslateUi(this);
    ui->header->setTitel(tr("Aufgaben"));
    ui->btnAnleitung->setText(tr("Beenden"));
}
