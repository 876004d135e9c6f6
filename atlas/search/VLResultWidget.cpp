/*
 * Gives the search form its scope buttons, remembered text, saved state and closing steps.
 * Confirming the search line only emits signalSuchen; the search itself runs when sucheNach is
 * called with a text, which hands the checked scope to the base class. A click on a scope button
 * repeats the remembered text through the same method, and restoring a saved state works by such a
 * click.
 */
#include "VLResultWidget.h"

#include "KartenbrowserState.h"
#include "PathText.h"
#include "ResultLegende.h"
#include "ResultView2.h"
#include "SearchLineEdit.h"
#include "SearchMapHost.h"
#include "ui_ResultWidget5.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QSizeGrip>
#include <QStyle>

namespace {

constexpr int kScopeAllMaps = 1;
constexpr int kScopeCurrentMap = 2;

} // namespace

VLResultWidget::VLResultWidget(QWidget *parent)
    : ResultWidget5(parent)
    , m_scopeButtons(new QButtonGroup(this))
{
    keepPosition = true;
    fullGeometry = true;
    centreWhenUnplaced = true;
    sizeGrip = new QSizeGrip(this);
    connect(ui->btnClose, &QAbstractButton::clicked, this, &VLBasisWidget::slotClose);
    m_scopeButtons->setExclusive(true);
    m_scopeButtons->addButton(ui->btnGesamtRegister, kScopeAllMaps);
    m_scopeButtons->addButton(ui->btnAktuellRegister, kScopeCurrentMap);
    // setChecked does not emit idClicked, so choosing the default scope starts no search.
    ui->btnGesamtRegister->setChecked(true);
    ui->stackedWidget->setCurrentIndex(0);
    connect(m_scopeButtons, &QButtonGroup::idClicked, this,
            &VLResultWidget::slotTopBarSucheButtonClicked);
    connect(ui->btnSucheOk, &QAbstractButton::pressed, this, &VLResultWidget::slotSuchen);
    connect(ui->searchLine->lineEdit(), &QLineEdit::returnPressed, this, &VLResultWidget::slotSuchen);
}

void VLResultWidget::sucheNach(const QString &text)
{
    m_searchText = text;
    ui->searchLine->lineEdit()->setFocus(Qt::OtherFocusReason);
    ui->searchLine->lineEdit()->setText(text);
    // The top bar's line is written only when its text differs, so a search that started there
    // leaves its cursor alone.
    if (m_topBarLine && m_topBarLine->lineEdit()->text() != text)
        m_topBarLine->lineEdit()->setText(text);
    ResultWidget5::sucheNach(searchScope(), text, m_forceSuche);
    // Forcing counts for one search, even if the base class returned early, as it does for a page
    // number.
    m_forceSuche = false;
}

void VLResultWidget::slotTopBarSucheButtonClicked(int id)
{
    if (id == kScopeAllMaps)
        ui->stackedWidget->setCurrentIndex(0);
    else if (id == kScopeCurrentMap)
        ui->stackedWidget->setCurrentIndex(1);
    sucheNach(m_searchText);
}

void VLResultWidget::slotSuchen()
{
    emit signalSuchen(ui->searchLine->lineEdit()->text());
}

void VLResultWidget::endHighlight()
{
    emit signalHighlightEnd();
    SearchMapHost *host = mapHost();
    if (!host)
        return;
    if (PathText *first = host->placeHighlight(0))
        first->slotHighlightEnd();
    if (m_normalView)
        return;
    if (PathText *second = host->placeHighlight(1))
        second->slotHighlightEnd();
}

void VLResultWidget::reset()
{
    // Unlike the base class's reset, this leaves the rows in both tables. The emptied key no
    // longer matches a text, so the next one is searched again.
    if (ResultView2 *view = resultView(kScopeCurrentMap))
        view->setLastSearchKey(QString());
}

void VLResultWidget::schliessen()
{
    // The slot toggles, so it may be called only while the legend is visible; otherwise it would
    // open it.
    if (legendWindow() && legendWindow()->isVisible())
        slotLegendeClicked();
    VLBasisWidget::schliessen();
    emit signalClosed(objectName());
}

void VLResultWidget::centerToParent()
{
    const QRect area = mainRect();
    if (area.isNull())
        return;
    // Half the main window's size, centred: in an area of 1600 x 900 the panel is 800 x 450 and
    // starts 400 right of and 225 below its corner.
    const QSize size(int(area.width() * 0.5), int(area.height() * 0.5));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
}

int VLResultWidget::searchScope() const
{
    return m_scopeButtons->checkedId();
}

void VLResultWidget::setSearchScope(int scope)
{
    if (QAbstractButton *button = m_scopeButtons->button(scope)) {
        button->setChecked(true);
        ui->stackedWidget->setCurrentIndex(scope == kScopeCurrentMap ? 1 : 0);
    }
}

void VLResultWidget::saveLastState(KartenbrowserState *state) const
{
    if (!state)
        return;
    state->searchText = m_searchText;
    state->searchScope = searchScope();
}

void VLResultWidget::restoreLastState(const KartenbrowserState *state)
{
    if (!state || state->searchText.isEmpty())
        return;
    // Flag and text must be set before the click, because the click runs the search at once, also
    // on a button already checked. With an unknown scope id nothing is clicked and the flag waits
    // for the next search.
    m_forceSuche = true;
    m_searchText = state->searchText;
    if (QAbstractButton *button = m_scopeButtons->button(state->searchScope))
        button->click();
}
