/*
 * Shows one product and turns a press of its button into signalButtonClicked with the product id.
 * The button sits in a group under the id kApply, so a click reaches slotButtonClicked, which sets
 * the busy state and emits the signal. The card does not leave that state by itself: reset, or a
 * new record through setProduktInfo, enables the button again.
 */
#include "Produktansicht.h"

#include "Button.h"
#include "MyUI.h"
#include "ProductDetailInfo.h"
#include "QssSkin.h"
#include "ui_Produktansicht.h"

#include <QButtonGroup>
#include <QLabel>

namespace {

constexpr int kApply = 4;

} // namespace

Produktansicht::Produktansicht(QWidget *parent)
    : QWidget(parent)
    , m_buttons(new QButtonGroup(this))
    , ui(new Ui::Produktansicht)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout, ui->horizontalLayout_2, ui->verticalLayout_2, ui->gridLayout,
                       ui->horizontalLayout});
    // Titles and descriptions come from the server: shown as they are, never as markup.
    for (QLabel *label : {ui->lblTitel, ui->lblDescription, ui->lblStatus})
        label->setTextFormat(Qt::PlainText);
    ui->lblDescription->setWordWrap(true);
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->setAttribute(Qt::WA_TranslucentBackground);

    // The button is not checkable unless the form says so, and clicked then carries false; passed
    // to setEnabled, it disables the button at the first click.
    connect(ui->btnApply, &QAbstractButton::clicked, ui->btnApply, &QWidget::setEnabled);
    // pressed comes before clicked and is also emitted by click(), so the indicator starts for
    // start() as well as for the mouse.
    connect(ui->btnApply, &QAbstractButton::pressed, ui->indicator, &QProgressIndicator::startAnimation);
    m_buttons->addButton(ui->btnApply, kApply);
    connect(m_buttons, &QButtonGroup::idClicked, this, &Produktansicht::slotButtonClicked);
    // Nothing can be chosen until setProduktInfo delivers a record or reset is called.
    ui->btnApply->setEnabled(false);
    ui->progressBar->hide();
    MyUI::instance()->initUi(ui);
    retranslateUi();
}

Produktansicht::~Produktansicht()
{
    delete ui;
}

void Produktansicht::setProduktInfo(ProductDetailInfo *info)
{
    if (!info) {
        // Picture and texts stay as they were, so a caller that wants the card gone has to hide
        // it.
        m_produktId.clear();
        return;
    }
    m_produktId = info->productId;
    ui->lblCover->show();
    ui->lblCover->setEnabled(true);
    ui->lblCover->setPixmap(info->cover.isNull() ? m_defaultCover : info->cover);
    ui->lblTitel->setText(info->title);
    ui->lblDescription->setText(info->description);
    ui->btnApply->show();
    ui->btnApply->setEnabled(true);
}

void Produktansicht::slotButtonClicked(int kind)
{
    if (kind == 3 || kind == kApply) {
        // The card is made busy before the signal goes out, so a directly connected receiver that
        // calls reset or setStatusText has the last word.
        ui->lblStatus->setText(tr("Inhalte werden geladen.."));
        ui->btnApply->setEnabled(false);
    }
    emit signalButtonClicked(m_produktId, kind);
}

void Produktansicht::start()
{
    ui->btnApply->click();
}

void Produktansicht::apply()
{
    emit signalButtonClicked(m_produktId, kApply);
}

void Produktansicht::setStatusText(const QString &text)
{
    ui->lblStatus->setText(text);
}

void Produktansicht::setProgressBar(int value)
{
    // isHidden looks at the bar's own state; isVisible would also be false while a parent is
    // hidden.
    if (ui->progressBar->isHidden())
        ui->progressBar->show();
    ui->progressBar->setValue(value);
}

void Produktansicht::startAnimation()
{
    ui->indicator->startAnimation();
}

void Produktansicht::hideProgressBar()
{
    ui->progressBar->hide();
}

void Produktansicht::stopAnimation()
{
    ui->indicator->stopAnimation();
}

void Produktansicht::reset()
{
    ui->lblStatus->clear();
    ui->progressBar->hide();
    ui->indicator->stopAnimation();
    ui->btnApply->setEnabled(true);
}

void Produktansicht::changeHighlight(const QString &styleSheet)
{
    ui->widget->setStyleSheet(styleSheet);
}

void Produktansicht::slotChangeHighlight()
{
    // The same value MyUI::initUi gives this widget at the start.
    ui->widget->setStyleSheet(QssSkin::bkg(60));
}

void Produktansicht::retranslateUi()
{
    // Puts the form's own texts back, so the button text has to be set after it.
    ui->retranslateUi(this);
    ui->btnApply->setText(tr("Auswählen"));
    // False while the card or one of its parents is not shown, so the constructor's call leaves
    // the status empty.
    if (ui->lblStatus->isVisible())
        ui->lblStatus->setText(tr("Inhalte werden geladen.."));
}
