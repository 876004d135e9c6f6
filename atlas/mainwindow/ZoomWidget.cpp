#include "ZoomWidget.h"

#include <QButtonGroup>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The slider counts hundredths of a zoom level.
constexpr int kMinimum = 5;
constexpr int kMaximum = 200;

} // namespace

ZoomWidget::ZoomWidget(QWidget *parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Vertical, this))
    , m_buttons(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("zoomwidget"));
    m_slider->setRange(kMinimum, kMaximum);
    auto *fit = new QToolButton(this);
    fit->setObjectName(QStringLiteral("btnZoomToScreen"));
    fit->setToolTip(tr("Karte an Bildschirm anpassen"));
    m_buttons->addButton(fit, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fit);
    layout->addWidget(m_slider);
}

QAbstractButton *ZoomWidget::button(int id) const
{
    return m_buttons->button(id);
}

float ZoomWidget::zoomLevel() const
{
    return m_slider->value() / 100.0f;
}

void ZoomWidget::slotZoomLevel(float zoom)
{
    m_slider->setValue(qBound(kMinimum, qRound(zoom * 100), kMaximum));
}
