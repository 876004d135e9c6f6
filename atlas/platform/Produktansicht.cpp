#include "Produktansicht.h"

#include "ui_Produktansicht.h"

Produktansicht::Produktansicht(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Produktansicht)
{
    ui->setupUi(this);
    // Shown by the first progress report.
    ui->progressBar->hide();
}

Produktansicht::~Produktansicht()
{
    delete ui;
}

void Produktansicht::setStatusText(const QString &text)
{
    ui->lblStatus->setText(text);
}

void Produktansicht::setProgressBar(int value)
{
    if (ui->progressBar->isHidden())
        ui->progressBar->show();
    ui->progressBar->setValue(value);
}

void Produktansicht::startAnimation()
{
    ui->indicator->startAnimation();
}

void Produktansicht::stopAnimation()
{
    ui->indicator->stopAnimation();
}
