/*
 * Fills a scroll area with legend rows and keeps them for reuse between lists. setContent trims
 * and resets the old rows, then hands each entry to the row of the same index and closes the
 * column with a stretching spacer. A row's click arrives in slotClicked, which moves the active
 * mark and passes the entry on as the page's own signal. The entries remain the caller's and must
 * outlive their display, since the rows hold pointers to them.
 */
#include "LegendePage.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "FlickCharm.h"
#include "Legendeansicht.h"
#include "MyUI.h"
#include "PsdLayerInfoQt.h"
#include "ui_LegendePage.h"

#include <QSpacerItem>
#include <QVBoxLayout>

LegendePage::LegendePage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LegendePage)
    , m_scalePercent(15.0 * ApplicationServices::currentScale())
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout, ui->horizontalLayout_3});
    connect(ui->btnResize, &QAbstractButton::clicked, this, &LegendePage::signalLegendeResize);
    flickCharm()->activateOn(ui->scrollArea);
    ui->scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QVBoxLayout(ui->scrollAreaWidgetContents);
    m_content->setObjectName(QStringLiteral("vl"));
    m_content->setSpacing(0);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    initUi();
    retranslateUi();
}

LegendePage::~LegendePage()
{
    // The spacer belongs to the layout only while the page shows rows.
    if (m_content->indexOf(m_spacer) < 0)
        delete m_spacer;
    delete ui;
}

FlickCharm *LegendePage::flickCharm()
{
    static FlickCharm *charm = new FlickCharm;
    return charm;
}

// The size factors and the check box setting are copied into the rows here, so a change through
// their setters shows only after the next call.
void LegendePage::setContent(const QList<PsdLayerInfoQt *> *list)
{
    const int n = list ? list->size() : 0;
    if (!m_rows.isEmpty()) {
        // Removes from the end and keeps at least one row: five rows and a list of two lose rows
        // 4, 3 and 2, while an empty list leaves row 0, hidden.
        while (m_rows.size() > qMax(n, 1)) {
            Legendeansicht *surplus = m_rows.take(m_rows.lastKey());
            m_content->removeWidget(surplus);
            surplus->hide();
            // Deferred, so that a row whose own click leads to a new list is not destroyed while
            // it is still emitting.
            surplus->deleteLater();
            // Otherwise the next click would call setActive on a deleted row.
            if (surplus == m_activeRow)
                m_activeRow = nullptr;
        }
        for (Legendeansicht *row : qAsConst(m_rows)) {
            row->hide();
            row->reset();
        }
        // Taken out so that new rows are not added below it. Removing it hands ownership back to
        // the page until addItem gives it to the layout again.
        m_content->removeItem(m_spacer);
    }
    if (n == 0)
        return;

    for (int i = 0; i < n; ++i) {
        PsdLayerInfoQt *entry = list->at(i);
        if (!entry)
            continue;
        Legendeansicht *row = m_rows.value(i, nullptr);
        if (!row) {
            row = new Legendeansicht(ui->scrollAreaWidgetContents);
            // Checked only when a row is made; setting clickable later does not connect rows that
            // are being reused.
            if (clickable)
                connect(row, &Legendeansicht::signalClicked, this, &LegendePage::slotClicked);
            m_content->addWidget(row);
            m_rows.insert(i, row);
        }
        row->setObjectName(QStringLiteral("legende_%1").arg(i));
        // Both factors must be in place before setInfo, which computes the picture size and title
        // style from them.
        row->resizeFactor = m_resizeFactor;
        row->scalePercent = m_scalePercent;
        row->showCheckbox(m_checkboxes);
        row->setInfo(entry);
        row->setVisible(entry->visible);
    }
    m_content->addItem(m_spacer);
}

void LegendePage::slotClicked(const PsdLayerInfoQt *entry, QWidget *row)
{
    // The row is null for entries without a prepared picture and for check box changes. The active
    // mark then stays where it is, but the entry is still reported.
    if (row && m_selection) {
        // The old mark goes first, so a click on the row that is already active leaves it active.
        if (m_activeRow)
            m_activeRow->setActive(false);
        m_activeRow = qobject_cast<Legendeansicht *>(row);
        if (m_activeRow)
            m_activeRow->setActive(true);
    }
    emit signalClicked(entry);
}

QStringList LegendePage::selectedNames() const
{
    QStringList names;
    for (const Legendeansicht *row : m_rows) {
        if (row->isCheckboxChecked())
            names << row->titel();
    }
    return names;
}

// Asks the rows themselves, because m_activeRow can still point to a row that setContent has
// unmarked.
bool LegendePage::hasSelection() const
{
    for (const Legendeansicht *row : m_rows) {
        if (row->isActive())
            return true;
    }
    return false;
}

// The layout has neither spacing nor margins, so rows of 20 and 35 pixels give 55. The spacer is
// not counted.
int LegendePage::contentHeight() const
{
    int height = 0;
    for (const Legendeansicht *row : m_rows) {
        // A row set aside keeps its last entry, which may be gone: it is not asked.
        if (!row->isHidden() && row->isShown())
            height += row->sizeHint().height();
    }
    return height;
}

int LegendePage::contentWidth() const
{
    int width = 0;
    for (const Legendeansicht *row : m_rows) {
        if (!row->isHidden() && row->isShown())
            width = qMax(width, row->sizeHint().width());
    }
    return width;
}

void LegendePage::showFooter(bool show)
{
    ui->footer->setVisible(show);
}

QWidget *LegendePage::contentWidget() const
{
    return ui->scrollAreaWidgetContents;
}

QScrollArea *LegendePage::scrollarea() const
{
    return ui->scrollArea;
}

QAbstractButton *LegendePage::button(int) const
{
    return ui->btnResize;
}

void LegendePage::retranslateUi()
{
    ui->btnResize->setToolTip(tr("Legende vergrößern oder verkleinern"));
    // The text follows the button's checked state at the time of the call, so it must be called
    // again after that state changes.
    ui->btnResize->setText(ui->btnResize->isChecked() ? tr("Legende verkleinern") : tr("Legende vergrößern"));
}

void LegendePage::initUi()
{
    MyUI::instance()->initUi(ui);
}
