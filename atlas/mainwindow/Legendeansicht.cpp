/*
 * Shows one legend entry as a row: a checkbox, a picture and a title between two optional rules.
 * setInfo fills the row from a PsdLayerInfoQt and keeps the pointer, which later accompanies
 * signalClicked on a click or a checkbox toggle. The row does not own the entry, so reset must run
 * before the entry is deleted.
 */
#include "Legendeansicht.h"

#include "ApplicationServices.h"
#include "PsdLayerInfoQt.h"
#include "QssSkin.h"
#include "SCol.h"
#include "VLPsdManager.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kMagnifierIcon = 21;

// The line starts hidden; setInfo decides for each entry whether it appears.
QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("color: rgb(160, 160, 160);"));
    line->hide();
    return line;
}

} // namespace

Legendeansicht::Legendeansicht(QWidget *parent)
    : QWidget(parent)
    , m_ruleTop(rule(this))
    , m_ruleBottom(rule(this))
    , m_row(new QHBoxLayout)
    , m_checkbox(new QCheckBox(this))
    , m_picture(new QLabel(this))
    , m_title(new QLabel(this))
{
    setAttribute(Qt::WA_StyledBackground, true);
    // The palette's window colour fills the row, which is how setBackground takes effect.
    setAutoFillBackground(true);
    m_title->setWordWrap(true);
    m_title->setObjectName(QStringLiteral("titel"));
    m_picture->setObjectName(QStringLiteral("bild"));
    m_checkbox->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_ruleTop);
    // m_row was created without a parent; adding it here gives it to the column.
    column->addLayout(m_row);
    column->addWidget(m_ruleBottom);
    m_row->addWidget(m_checkbox);
    m_row->addWidget(m_picture);
    // The stretch of 1 gives the title all the width the checkbox and the picture leave over.
    m_row->addWidget(m_title, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Checking and unchecking both emit the signal. The second argument is null here, unlike a
    // click on a row with a prepared picture.
    connect(m_checkbox, &QCheckBox::toggled, this, [this] { emit signalClicked(m_entry, nullptr); });
    setBackground(QColor(250, 250, 250));
}

void Legendeansicht::setInfo(PsdLayerInfoQt *entry)
{
    m_entry = entry;
    // Without an entry the previous title and picture stay on display, but clicks now carry null.
    if (!entry)
        return;
    const double s = ApplicationServices::currentScale();
    m_title->setText(entry->text);
    m_title->setStyleSheet(entry->isChapter ? QssSkin::chapter(resizeFactor) : QssSkin::subchapter(resizeFactor));
    m_ruleTop->hide();
    m_ruleBottom->hide();
    // A chapter is set off by a line above it, another entry by a line below if it asks for one.
    // The first row gets neither, and a chapter that also has ruleBelow still shows only the upper
    // line.
    if (entry->isChapter && !entry->firstRow)
        m_ruleTop->show();
    else if (entry->ruleBelow && !entry->firstRow)
        m_ruleBottom->show();
    m_row->setContentsMargins(int(9 * s), 0, int(9 * s), 0);
    // Removes the background an earlier prepared picture may have left on the label.
    m_picture->setStyleSheet(QString());
    if (!entry->showPicture) {
        m_picture->clear();
        m_picture->hide();
        return;
    }
    // An entry meant to have a picture but holding none becomes a text row with 5 scaled pixels of
    // room above and below.
    if (entry->picture.isNull() && entry->preparedPicture.isNull()) {
        m_row->setContentsMargins(int(9 * s), int(5 * s), int(9 * s), int(5 * s));
        m_picture->clear();
        m_picture->hide();
        return;
    }
    m_picture->show();
    // A prepared picture takes precedence and is shown at its own size; scalePercent and
    // resizeFactor do not touch it.
    if (!entry->preparedPicture.isNull()) {
        m_picture->setPixmap(entry->preparedPicture);
        m_picture->setStyleSheet(QssSkin::bkg(150) + QLatin1Char(';'));
        return;
    }
    // With scalePercent 50 and resizeFactor 1.2 the factor is 0.6, so a picture of 200 x 100 is
    // shown at 120 x 60.
    const double percent = scalePercent * resizeFactor / 100.0;
    const QSize size(int(entry->picture.width() * percent), int(entry->picture.height() * percent));
    QPixmap shown = entry->picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    if (entry->isGraphic) {
        // Graphics can be enlarged over the map: a magnifier in the corner says so.
        QPixmap canvas(shown.width(), shown.height() + int(12 * s));
        // A new pixmap has undefined content, so the strip added below the picture must be filled;
        // the colour matches the inactive row.
        canvas.fill(QColor(250, 250, 250));
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, shown);
        // The magnifier sits at the right edge, 6 scaled pixels above the bottom. At scale 1 a
        // picture 60 high gives a canvas of 72; an icon 16 high then starts at 50 and covers the
        // picture's last 10 rows. Without services or icon the strip stays empty.
        if (VLPsdManager *images = ApplicationServices::instance() ? ApplicationServices::instance()->productImages()
                                                                   : nullptr) {
            const QPixmap magnifier = images->icon(kMagnifierIcon);
            if (!magnifier.isNull())
                painter.drawPixmap(canvas.width() - magnifier.width(),
                                   canvas.height() - int(6 * s) - magnifier.height(), magnifier);
        }
        // Painting has to end before the canvas is copied, since a pixmap should not be shared
        // while a painter is active on it.
        painter.end();
        shown = canvas;
    }
    m_picture->setPixmap(shown);
}

void Legendeansicht::setActive(bool active)
{
    m_active = active;
    setBackground(active ? SCol::c(140) : QColor(250, 250, 250));
}

void Legendeansicht::reset()
{
    // The entry may be deleted with its list right after: the row must not keep it.
    m_entry = nullptr;
    setActive(false);
    // Unchecking would otherwise emit toggled and so send signalClicked with a null entry.
    const QSignalBlocker quiet(m_checkbox);
    m_checkbox->setChecked(false);
    m_checkbox->hide();
}

void Legendeansicht::showCheckbox(bool show)
{
    m_checkbox->setVisible(show);
}

bool Legendeansicht::isCheckboxChecked() const
{
    return m_checkbox->isChecked();
}

QString Legendeansicht::titel() const
{
    return m_title->text();
}

bool Legendeansicht::isShown() const
{
    return m_entry && m_entry->visible;
}

bool Legendeansicht::hasTopRule() const
{
    // isHidden() tells whether the rule itself was switched off, so the answer also holds while
    // the row is not yet on screen; isVisible() would be false then.
    return !m_ruleTop->isHidden();
}

bool Legendeansicht::hasBottomRule() const
{
    return !m_ruleBottom->isHidden();
}

void Legendeansicht::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row does not count, so a press can be taken back by dragging away. The
    // row passes itself along only if its entry has a prepared picture.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit signalClicked(m_entry, m_entry && !m_entry->preparedPicture.isNull() ? this : nullptr);
    QWidget::mouseReleaseEvent(event);
}

void Legendeansicht::setBackground(const QColor &colour)
{
    QPalette shade = palette();
    // An invalid colour falls back to the light grey of an inactive row.
    shade.setColor(QPalette::Window, colour.isValid() ? colour : QColor(250, 250, 250));
    setPalette(shade);
}
