/*
 * Lets the user enter a new width and height in a modal dialog and hands the result back as whole
 * numbers. The aspect ratio is fixed when the dialog is made, and while the box is ticked each
 * field computes the other one from it. Because setting a field from code sends the same signal as
 * typing, two flags tell an entered change from a computed one. The OK button follows both fields
 * and is switched off while either is 0.
 */
#include "ResizeImageDialog.h"

#include "QssSkin.h"
#include "StyleServices.h"
#include "TitleBar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double maximumSide = 4000;

// The range has to be set before the value: a new QDoubleSpinBox ends at 99.99 and would cut a
// width of 640 down to that. With no decimals the value is rounded, so 333.4 becomes 333.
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

// The ratio comes from the sizes passed in, not from the rounded fields, and the height must not
// be 0. RichTextEdit::resizeImage ensures that by turning away sizes of 0 or less.
ResizeImageDialog::ResizeImageDialog(QWidget *parent, double width, double height)
    : QDialog(parent)
    , m_ratio(width / height)
{
    setupFrame(this);
    // The cast drops the fraction, so a scale of 1.5 counts as 1 for the spacing below.
    const int scale = int(StyleServices::currentScale());
    m_widthLabel = new QLabel(mainwidget);
    m_heightLabel = new QLabel(mainwidget);
    m_width = sideBox(mainwidget, QStringLiteral("widthSpinBox"), width);
    m_height = sideBox(mainwidget, QStringLiteral("heightSpinBox"), height);
    m_keepRatio = new QCheckBox(mainwidget);
    m_keepRatio->setObjectName(QStringLiteral("keepRatioCheckBox"));
    m_keepRatio->setChecked(true);
    m_ok = new QPushButton(mainwidget);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(mainwidget);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton *button : {m_ok, m_cancel})
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(m_widthLabel);
    widthRow->addWidget(m_width);
    auto *heightRow = new QHBoxLayout;
    heightRow->addWidget(m_heightLabel);
    heightRow->addWidget(m_height);
    auto *body = new QVBoxLayout;
    body->setSpacing(10 * scale);
    body->addLayout(widthRow);
    body->addLayout(heightRow);
    body->addWidget(m_keepRatio);
    body->addLayout(buttonRow(this, m_ok, m_cancel));

    // Connected only after both fields are filled, so prefilling does not make one field recompute
    // the other.
    connect(m_width, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ResizeImageDialog::widthChanged);
    connect(m_height, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ResizeImageDialog::heightChanged);

    finishFrame(this, body);
    initUi();
    retranslateUi();
    // No signal has been received for the prefilled values, so the button's first state has to be
    // set by hand.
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

// The base class styles first, so the style sheets set here replace its own where both touch the
// same widget. Called from the constructor, where the virtual call resolves to this version.
void ResizeImageDialog::initUi()
{
    VLStandardUI::initUi();
    widget_2->setStyleSheet(QssSkin::bkg(150));
    setStyleSheet(QssSkin::label(110));
    m_width->setStyleSheet(QssSkin::spinbox());
    m_height->setStyleSheet(QssSkin::spinbox());
    m_ok->setStyleSheet(QssSkin::pushbutton());
    m_cancel->setStyleSheet(QssSkin::pushbutton());
}

void ResizeImageDialog::retranslateUi()
{
    VLStandardUI::retranslateUi(this);
    if (header)
        header->setTitel(tr("Bildgröße anpassen"));
    setWindowTitle(tr("Bildgröße anpassen"));
    m_widthLabel->setText(tr("Breite:"));
    m_heightLabel->setText(tr("Höhe:"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Abbrechen"));
    m_keepRatio->setText(tr("Seitenverhältnis beibehalten"));
}

// A change one field makes to the other comes back once; the raised guard stops it there.
void ResizeImageDialog::widthChanged(double width)
{
    updateOk();
    // With 0 the other field is left alone, as it would otherwise become 0 too and lose its value
    // while the user is still typing.
    if (width == 0 || !m_keepRatio->isChecked())
        return;
    if (!m_heightGuard) {
        // Raised before setValue, which calls heightChanged before it returns. With a ratio of
        // 4:3, entering a width of 800 sets the height to 600; heightChanged(600) finds the flag,
        // lowers it and leaves the width alone.
        m_widthGuard = true;
        m_height->setValue(width / m_ratio);
    } else {
        m_heightGuard = false;
    }
}

// Mirror image of widthChanged: with a ratio of 4:3, entering a height of 300 sets the width to
// 400, and widthChanged(400) lowers the height flag again.
void ResizeImageDialog::heightChanged(double height)
{
    updateOk();
    if (height == 0 || !m_keepRatio->isChecked())
        return;
    if (!m_widthGuard) {
        m_heightGuard = true;
        m_width->setValue(height * m_ratio);
    } else {
        m_widthGuard = false;
    }
}

// Neither size may be 0 when the dialog is confirmed.
void ResizeImageDialog::updateOk()
{
    m_ok->setEnabled(m_width->value() != 0 && m_height->value() != 0);
}
