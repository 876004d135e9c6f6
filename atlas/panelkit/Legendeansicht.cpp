/*
 * Shows one legend entry as a row and reports clicks on it. setInfo does the main work: it clears
 * what the previous entry left, sets title and separator line, then chooses between no picture, a
 * prepared picture and a scaled one. Clicks on the icon or title and check box changes all end in
 * signalClicked with the current entry. The row stores a bare pointer to that entry, which must
 * stay valid while the row is in use.
 */
#include "Legendeansicht.h"
#include "ui_Legendeansicht.h"

#include "ApplicationServices.h"
#include "MyUI.h"
#include "PsdLayerInfoQt.h"
#include "QssSkin.h"
#include "VLPsdManager.h"

#include <QPainter>

#include <cmath>

namespace {

// Also fills the frame around graphics, so that the frame blends into an unmarked row.
const QColor kRowBackground(250, 250, 250);
// The magnifier badge among the interface images.
constexpr int kMagnifierImage = 21;

} // namespace

Legendeansicht::Legendeansicht(QWidget *parent)
    : QWidget(parent)
    , resizeFactor(ApplicationServices::currentScale())
    , scalePercent(15 * ApplicationServices::currentScale())
    , ui(new Ui::Legendeansicht)
{
    ui->setupUi(this);
    ui->hl->setSpacing(15);
    MyUI::adaptLayout({ui->verticalLayout_2, ui->vl, ui->vl_line_top, ui->hl, ui->vl_line_bottom});
    ui->checkbox->hide();
    connect(ui->icon, &Label::signalClicked, this, &Legendeansicht::slotClicked);
    connect(ui->title, &Label::signalClicked, this, &Legendeansicht::slotClicked);
    connect(ui->checkbox, &QCheckBox::toggled, this, &Legendeansicht::slotCheckbox);
    initUi();
}

Legendeansicht::~Legendeansicht()
{
    delete ui;
}

void Legendeansicht::initUi()
{
    MyUI::instance()->initUi(ui);
}

void Legendeansicht::setInfo(PsdLayerInfoQt *info)
{
    // Stored before the null check: a null entry makes isShown false, although the old title and
    // picture stay in the widgets.
    m_info = info;
    if (!info)
        return;
    const double s = ApplicationServices::currentScale();
    ui->title->setText(info->text);
    // Rows are reused, so lines and icon are hidden first and shown again below only where this
    // entry needs them.
    ui->wLineTop->hide();
    ui->wLineBottom->hide();
    ui->icon->hide();
    const int side = int(9 * s);
    ui->hl->setContentsMargins(side, 0, side, 0);
    ui->title->setStyleSheet(info->isChapter ? QssSkin::chapter(resizeFactor) : QssSkin::subchapter(resizeFactor));
    // Drawn, the descenders of ")" or "g" can reach a pixel below the font's rounded descent:
    // a title taller than its picture, as a two-line entry of the enlarged legend, would lose
    // that pixel at the row's bottom edge.
    ui->title->setContentsMargins(0, 0, 0, int(std::ceil(resizeFactor)));

    // A row gets at most one line, and the first row gets none: a later chapter has it above,
    // another entry with ruleBelow has it below unless suppressed.
    if (info->isChapter && !info->firstRow)
        ui->wLineTop->show();
    else if (info->ruleBelow && !info->firstRow && !info->ruleBelowSuppressed)
        ui->wLineBottom->show();

    if (!info->showPicture)
        return;
    // An entry that should have a picture but has none gets vertical margins instead: at scale 1.5
    // they are 7 pixels, beside side margins of 13.
    if (info->picture.isNull()) {
        const int vertical = int(5 * s);
        ui->hl->setContentsMargins(side, vertical, side, vertical);
        updateGeometry();
        return;
    }
    // A prepared picture is shown at its own size; scalePercent and resizeFactor do not apply to
    // it. It is reached only when the entry also has a normal picture.
    if (!info->preparedPicture.isNull()) {
        ui->lineTop->setStyleSheet(QssSkin::bkg(150));
        ui->icon->setPixmap(info->preparedPicture);
        ui->icon->show();
        return;
    }
    const double factor = scalePercent * resizeFactor / 100;
    // With scalePercent 15 and resizeFactor 1, a picture of 400 by 200 becomes 60 by 30. The cast
    // to float rounds off tiny errors of the double product before int cuts the fraction.
    const int width = int(float(factor * info->picture.width()));
    const int height = int(float(factor * info->picture.height()));
    // Width and height were cut separately, so expanding may make one side slightly larger than
    // computed. The code below therefore uses the size of the result.
    QPixmap shown = info->picture.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    if (info->isGraphic) {
        // At scale 1 a picture of 60 by 30 gets a frame of 60 by 42, with 6 pixels free above and
        // below. A magnifier 16 high is drawn at y 20 and ends level with the picture's bottom
        // edge.
        QPixmap framed(shown.width(), int(shown.height() + 12 * s));
        // A new pixmap has undefined content, so it has to be filled before drawing.
        framed.fill(kRowBackground);
        const QPixmap magnifier = MyUI::productImages()->icon(kMagnifierImage);
        QPainter painter(&framed);
        painter.drawPixmap(0, int(6 * s), shown);
        painter.drawPixmap(framed.width() - magnifier.width(), int(framed.height() - magnifier.height() - 6 * s),
                           magnifier);
        // The painter must release the pixmap before it is assigned and shared.
        painter.end();
        shown = framed;
    }
    ui->icon->setPixmap(shown);
    ui->icon->show();
}

void Legendeansicht::setActive(bool active)
{
    m_active = active;
    ui->widget1->setStyleSheet(active ? QssSkin::bkg(140) : QssSkin::bkg(kRowBackground));
}

void Legendeansicht::reset()
{
    setActive(false);
    ui->checkbox->setChecked(false);
    ui->checkbox->hide();
}

// Hiding the box does not untick it; reset does both.
void Legendeansicht::showCheckbox(bool show)
{
    ui->checkbox->setVisible(show);
}

bool Legendeansicht::isCheckboxChecked() const
{
    return ui->checkbox->isChecked();
}

QString Legendeansicht::titel() const
{
    return ui->title->text();
}

// Reads the entry's flag at the time of the call, so the entry must still exist.
bool Legendeansicht::isShown() const
{
    return m_info && m_info->visible;
}

void Legendeansicht::slotClicked(int)
{
    emit signalClicked(m_info, m_info && !m_info->preparedPicture.isNull() ? this : nullptr);
}

// Runs on ticking and unticking alike. The null row keeps the page from moving its active mark.
void Legendeansicht::slotCheckbox(bool)
{
    emit signalClicked(m_info, nullptr);
}
