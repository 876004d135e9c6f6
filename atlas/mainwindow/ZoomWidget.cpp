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

ZoomWidget::ZoomWidget(QWidget *parent, QObject *owner)
    : VLWidget(QStringLiteral("zoomwidget"), parent)
    , m_slider(new QSlider(Qt::Vertical, this))
    , m_buttons(new QButtonGroup(this))
    , m_owner(owner)
{
    m_slider->setRange(kMinimum, kMaximum);
    auto *fit = new QToolButton(this);
    fit->setObjectName(QStringLiteral("btnZoomToScreen"));
    m_buttons->addButton(fit, 0);
    retranslateUi();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fit);
    layout->addWidget(m_slider);
}

void ZoomWidget::retranslateUi()
{
    m_buttons->button(0)->setToolTip(tr("Karte an Bildschirm anpassen"));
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
