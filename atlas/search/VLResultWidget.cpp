#include "VLResultWidget.h"

#include "KartenbrowserState.h"

VLResultWidget::VLResultWidget(QWidget *parent)
    : VLWidget(QStringLiteral("suchergebniswidget"), parent)
{
}

void VLResultWidget::endHighlight()
{
    emit signalHighlightEnd();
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
