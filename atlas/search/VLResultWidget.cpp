#include "VLResultWidget.h"

#include "ApplicationServices.h"
#include "HeaderWidget.h"
#include "KartenbrowserState.h"
#include "MyItemModel.h"
#include "ResultView2.h"
#include "SearchHitClass.h"

#include <QVBoxLayout>

VLResultWidget::VLResultWidget(QWidget *parent)
    : VLWidget(QStringLiteral("suchergebniswidget"), parent)
    , m_header(new HeaderWidget(this))
    , m_model(new MyItemModel(this))
    , m_view(new ResultView2(this))
{
    // The window closes but does not collapse: only the close label shows.
    if (auto *minimize = m_header->findChild<QWidget *>(QStringLiteral("lblMinimize")))
        minimize->hide();
    if (auto *close = m_header->findChild<QWidget *>(QStringLiteral("lblClose")))
        close->show();
    m_header->setTitleVisible(true);
    m_header->setTitel(tr("Suchergebnis"));
    m_header->connectTo(this);
    m_view->setResultModel(m_model);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(m_header);
    layout->addWidget(m_view);
    resize(560, 420);
    connect(m_view, &ResultView2::signalHitActivated, this, &VLResultWidget::slotHitActivated);
}

void VLResultWidget::endHighlight()
{
    emit signalHighlightEnd();
}

void VLResultWidget::slotClickedItem(int id)
{
    if (id == 5)
        hide();
}

void VLResultWidget::setupSearchItems()
{
    ApplicationServices *services = ApplicationServices::instance();
    if (services)
        setProduct(services->productFiles(), services->mapManager());
}

void VLResultWidget::setProduct(const ProduktFileStructure *files, VLMapManager *catalogue)
{
    m_engine.closeDatabase();
    m_files = files;
    m_catalogue = catalogue;
    m_engine.setProduct(files, catalogue);
}

void VLResultWidget::closeDatabase()
{
    m_engine.closeDatabase();
}

int VLResultWidget::suchePhonet(const QString &text)
{
    m_searchText = text;
    if (!m_files)
        setupSearchItems();
    if (!m_engine.isOpen() && m_files)
        m_engine.setupDatabase();
    const DBSuche2::ResultTable *result = m_engine.sucheNach(text, QStringList(), true);
    const int hits = m_model->showSearchResult(result, m_catalogue);
    m_view->layoutRows();
    return hits;
}

void VLResultWidget::sucheNach(const QString &text)
{
    suchePhonet(text);
}

void VLResultWidget::reset()
{
    m_searchText.clear();
    m_engine.reset();
    m_model->showSearchResult(nullptr, nullptr);
}

void VLResultWidget::slotHitActivated(int hitClass, int hitIndex, const QString &mapId)
{
    const QList<QPair<QString, DBEntry>> hits = m_engine.result().value(hitClass);
    if (hitIndex < 0 || hitIndex >= hits.size())
        return;
    if (hitClass <= HitSimilar) {
        const DBEntry hit = hits.at(hitIndex).second;
        emit signalShowLocation(m_engine.queryRegNodeInfo(&hit), true);
    }
    // The chosen map takes the place of the results, which no longer fit it.
    hide();
    emit signalChangeMapView(mapId);
}

void VLResultWidget::saveLastState(KartenbrowserState *state) const
{
    if (!state)
        return;
    state->searchText = m_searchText;
    state->searchScope = m_searchScope;
}

void VLResultWidget::restoreLastState(const KartenbrowserState *state)
{
    if (!state || state->cleared)
        return;
    m_searchText = state->searchText;
    m_searchScope = state->searchScope;
}
