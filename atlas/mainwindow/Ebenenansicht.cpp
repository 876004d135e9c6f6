/*
 * Binds one layer record to two check boxes and a title. A box has already changed when its click
 * is reported, while a title click is caught by the event filter and switches the boxes first.
 * Only `clicked` is connected, so setting a box from code emits nothing and a receiver of
 * signalButtonClicked can call setChecked without causing a loop. The row keeps a bare pointer to
 * the record, so setInfo or reset has to replace it before the record goes away.
 */
#include "Ebenenansicht.h"

#include "ApplicationServices.h"
#include "EbenenInfo.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// A radio layer excludes the other radio layers of the map: its box is drawn round.
QString radioIndicator(double s)
{
    // At scale 1.5 the indicator is 21 pixels wide with a radius of 10, half the width rounded
    // down.
    const int size = int(14 * s);
    return QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; border-radius: %2px;"
                          " border: 1px solid rgb(110, 110, 110); background: white; }"
                          " QCheckBox::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5,"
                          " radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 rgb(40, 40, 40), stop: 0.45 rgb(40, 40, 40),"
                          " stop: 0.55 white, stop: 1 white); }"
                          " QCheckBox::indicator:disabled { border-color: rgb(190, 190, 190); }")
        .arg(size)
        .arg(size / 2);
}

} // namespace

Ebenenansicht::Ebenenansicht(QWidget *parent)
    : QWidget(parent)
    , m_content(new QCheckBox(this))
    , m_title(new QLabel(this))
    , m_label(new QCheckBox(this))
{
    const double s = ApplicationServices::currentScale();
    m_content->setObjectName(QStringLiteral("chk_K"));
    m_label->setObjectName(QStringLiteral("chk_T"));
    m_title->setObjectName(QStringLiteral("titel"));
    m_title->setWordWrap(true);
    // A QLabel has no click signal, so its mouse events are watched in eventFilter.
    m_title->installEventFilter(this);
    m_title->setCursor(Qt::PointingHandCursor);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(int(10 * s), int(3 * s), int(10 * s), int(3 * s));
    layout->setSpacing(int(8 * s));
    layout->addWidget(m_content);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_content, &QCheckBox::clicked, this, [this] { emit signalButtonClicked(index, 0); });
    connect(m_label, &QCheckBox::clicked, this, [this] { emit signalButtonClicked(index, 1); });
    reset();
}

void Ebenenansicht::setInfo(EbenenInfo *info)
{
    m_info = info;
    if (!info) {
        reset();
        return;
    }
    // With a record, `index` is left as it was: the caller sets it, or clicks report the previous
    // place. Only the path through reset() changes it.
    setRadioStyle(info->exclusive);
    m_content->show();
    m_content->setEnabled(true);
    m_content->setChecked(info->mapChecked);
    m_label->setVisible(info->hasText);
    m_label->setEnabled(info->hasText);
    m_label->setChecked(info->hasText && info->textChecked);
    // Overrides the states set above: the map box stays visible but greyed and off, and the label
    // box is shown whatever `hasText` says.
    if (info->textOnly) {
        m_content->setEnabled(false);
        m_content->setChecked(false);
        m_label->show();
        m_label->setEnabled(true);
        m_label->setChecked(info->textChecked);
    }
    m_title->setText(info->name);
}

void Ebenenansicht::reset()
{
    m_info = nullptr;
    index = -1;
    setRadioStyle(false);
    for (QCheckBox *box : {m_content, m_label}) {
        box->setChecked(false);
        box->setEnabled(true);
        box->hide();
    }
    m_title->setText(QStringLiteral("..."));
}

void Ebenenansicht::setChecked(int which, bool on)
{
    if (which == 0)
        m_content->setChecked(on && !(m_info && m_info->textOnly));
    else if (which == 1)
        m_label->setChecked(on && m_info && m_info->isText());
}

bool Ebenenansicht::isChecked(int which) const
{
    if (which == 0)
        return m_content->isChecked();
    if (which == 1)
        return m_label->isChecked();
    return false;
}

QString Ebenenansicht::titel() const
{
    return m_title->text();
}

QCheckBox *Ebenenansicht::box(int which) const
{
    return which == 0 ? m_content : which == 1 ? m_label : nullptr;
}

bool Ebenenansicht::eventFilter(QObject *watched, QEvent *event)
{
    // titleClicked() uses the record without testing it, so the `m_info` test here must stay. On
    // an empty row the event goes on to the label as usual.
    if (watched == m_title && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_info) {
        titleClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Ebenenansicht::titleClicked()
{
    if (m_info->textOnly) {
        m_label->setChecked(!m_label->isChecked());
    } else {
        // The map box leads and the label box follows it rather than toggling by itself. With map
        // off and labels on, a click turns both on; with map on and labels off, it turns both off.
        m_content->setChecked(!m_content->isChecked());
        setChecked(1, m_content->isChecked());
    }
    emit signalButtonClicked(index, 2);
}

void Ebenenansicht::setRadioStyle(bool radio)
{
    // An empty style sheet removes the round look, so a row can be reused for a layer that is not
    // exclusive.
    m_content->setStyleSheet(radio ? radioIndicator(ApplicationServices::currentScale()) : QString());
    m_content->setProperty("radio", radio);
}
