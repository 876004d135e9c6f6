#include "ResizeImageDialog.h"

#include "ApplicationServices.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double maximumSide = 4000;

QDoubleSpinBox *sideBox(QWidget *parent, const QString &name, double value)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, maximumSide);
    box->setDecimals(0);
    box->setValue(value);
    return box;
}

} // namespace

ResizeImageDialog::ResizeImageDialog(QWidget *parent, double width, double height)
    : QDialog(parent)
{
    const int scale = int(ApplicationServices::currentScale());
    m_widthLabel = new QLabel(this);
    m_heightLabel = new QLabel(this);
    m_width = sideBox(this, QStringLiteral("widthSpinBox"), width);
    m_height = sideBox(this, QStringLiteral("heightSpinBox"), height);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));

    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(m_widthLabel);
    widthRow->addWidget(m_width);
    auto *heightRow = new QHBoxLayout;
    heightRow->addWidget(m_heightLabel);
    heightRow->addWidget(m_height);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(5 * scale, 5 * scale, 5 * scale, 5 * scale);
    buttonRow->setSpacing(15 * scale);
    buttonRow->addStretch();
    buttonRow->addWidget(m_ok);
    buttonRow->addWidget(m_cancel);
    auto *body = new QVBoxLayout(this);
    body->setSpacing(10 * scale);
    body->addLayout(widthRow);
    body->addLayout(heightRow);
    body->addLayout(buttonRow);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_width, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ResizeImageDialog::widthChanged);
    connect(m_height, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ResizeImageDialog::heightChanged);

    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(0, 0);
    retranslateUi();
    updateOk();
}

QSizeF ResizeImageDialog::getNewSize(QWidget *parent, double width, double height)
{
    ResizeImageDialog dialog(parent, width, height);
    if (dialog.exec() == QDialog::Accepted) {
        width = dialog.m_width->value();
        height = dialog.m_height->value();
    }
    return QSizeF(std::trunc(width), std::trunc(height));
}

void ResizeImageDialog::retranslateUi()
{
    setWindowTitle(tr("Bildgröße anpassen"));
    m_widthLabel->setText(tr("Breite:"));
    m_heightLabel->setText(tr("Höhe:"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Abbrechen"));
}

void ResizeImageDialog::widthChanged(double)
{
    updateOk();
}

void ResizeImageDialog::heightChanged(double)
{
    updateOk();
}

void ResizeImageDialog::updateOk()
{
    m_ok->setEnabled(m_width->value() != 0 && m_height->value() != 0);
}
