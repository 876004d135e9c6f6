/*
 * Builds a panel for anaglyph settings in code: exclusive radio buttons for the colour mode, a box
 * to swap left and right, a slider for the eye distance and a button box. The constructor creates
 * the widgets and has RetranslateUi fill in their texts, which changeEvent repeats when the
 * language changes. Init is a separate step that the constructor does not call; it gives the radio
 * buttons their ids and the slider its range and start value.
 */
#include "CQtAnaglyphSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

CQtAnaglyphSettings::CQtAnaglyphSettings(QWidget *parent)
    : QWidget(parent)
    , mParent(parent)
{
    setObjectName(QStringLiteral("CQtAnaglyphSettings"));
    resize(408, 461);
    auto *layout = new QVBoxLayout(this);
    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    QFont heading = label_2->font();
    heading.setPointSize(12);
    // 75 is bold on QFont's weight scale of 0 to 99.
    heading.setWeight(75);
    label_2->setFont(heading);
    layout->addWidget(label_2);
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setExclusive(true);
    // The list holds the addresses of the member pointers, so the assignment through slot sets the
    // members themselves. Its order is also the order of the buttons on screen.
    for (auto *slot : {&anaglyphAus_rb, &rotCyan_rb, &gruenMagenta_rb, &rotBlau_rb, &rotGruen_rb}) {
        *slot = new QRadioButton(this);
        buttonGroup->addButton(*slot);
        layout->addWidget(*slot);
    }
    anaglyphAus_rb->setObjectName(QStringLiteral("anaglyphAus_rb"));
    rotCyan_rb->setObjectName(QStringLiteral("rotCyan_rb"));
    gruenMagenta_rb->setObjectName(QStringLiteral("gruenMagenta_rb"));
    rotBlau_rb->setObjectName(QStringLiteral("rotBlau_rb"));
    rotGruen_rb->setObjectName(QStringLiteral("rotGruen_rb"));
    rechtsLinks_tauschen_bt = new QCheckBox(this);
    rechtsLinks_tauschen_bt->setObjectName(QStringLiteral("rechtsLinks_tauschen_bt"));
    layout->addWidget(rechtsLinks_tauschen_bt);
    // Created without a parent; addLayout below hands it to the outer layout, which then owns it.
    auto *row = new QHBoxLayout;
    augenAbstand_sld = new QSlider(Qt::Horizontal, this);
    augenAbstand_sld->setObjectName(QStringLiteral("augenAbstand_sld"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    row->addWidget(augenAbstand_sld);
    row->addWidget(label);
    layout->addLayout(row);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    // OK and Cancel lead nowhere: a plain widget has no accept() or reject() to connect to.
    RetranslateUi();
}

// Writes through the widget pointers, so it may run only once all of them exist; the constructor
// therefore calls it last.
void CQtAnaglyphSettings::RetranslateUi()
{
    setWindowTitle(QStringLiteral("Dialog"));
    label_2->setText(QStringLiteral("Anaglyph Einstellungen"));
    anaglyphAus_rb->setText(QStringLiteral("Anaglyphmodus aus"));
    rotCyan_rb->setText(QStringLiteral("Rot / Cyan"));
    gruenMagenta_rb->setText(QStringLiteral("Grün / Magenta"));
    rotBlau_rb->setText(QStringLiteral("Rot / Blau"));
    rotGruen_rb->setText(QStringLiteral("Rot / Grün"));
    rechtsLinks_tauschen_bt->setText(QStringLiteral("Links / Rechts tauschen"));
    label->setText(QStringLiteral("Augenabstand"));
}

void CQtAnaglyphSettings::Init()
{
    // Replaces the negative ids that addButton assigned by itself. The ids do not follow the order
    // on screen, which reads 0, 1, 3, 4, 2 from top to bottom, so a button's position must not be
    // used as its id.
    buttonGroup->setId(anaglyphAus_rb, 0);
    buttonGroup->setId(rotCyan_rb, 1);
    buttonGroup->setId(gruenMagenta_rb, 3);
    buttonGroup->setId(rotBlau_rb, 4);
    buttonGroup->setId(rotGruen_rb, 2);
    augenAbstand_sld->setRange(0, 100);
    // Starts in the middle of the range. Calling Init again puts the slider back to 50 but leaves
    // the chosen radio button as it is.
    augenAbstand_sld->setValue(50);
}

void CQtAnaglyphSettings::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Setting the window title in RetranslateUi raises a change event of another type, which this
    // test keeps from calling it again.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
