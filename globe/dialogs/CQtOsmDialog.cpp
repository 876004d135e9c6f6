/*
 * Arranges the tile layers' controls by layouts and turns their use into calls on the parent. The
 * style list grows in two steps: the constructor adds five blank entries, which RetranslateUi
 * words at once and again after a language change, and Init appends names from the variables
 * behind them. Positions carry meaning, as RetranslateUi and SlotActivateStyle both count on the
 * first five staying in place. Init is for one run only: a second would append the names and make
 * the connections again.
 */
#include "CQtOsmDialog.h"

#include "DialogWidgets.h"

#include "CG3D_Vars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <string>

namespace {

using DialogWidgets::ConnectToParent;

} // namespace

CQtOsmDialog::CQtOsmDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtOsmDialog"));
    resize(220, 218);
    auto *layout = new QVBoxLayout(this);
    headline = new QWidget(this);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setFixedHeight(kTitleHeight);
    auto *strip = new QHBoxLayout(headline);
    strip->setContentsMargins(0, 0, 0, 0);
    WindowTitle = new QLabel(headline);
    WindowTitle->setObjectName(QStringLiteral("WindowTitle"));
    hideButton = new QPushButton(headline);
    hideButton->setObjectName(QStringLiteral("hideButton"));
    hideButton->setCheckable(true);
    closeButton = new QPushButton(headline);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // The stretch of 1 gives the title the spare width and keeps the buttons at the right edge.
    strip->addWidget(WindowTitle, 1);
    strip->addWidget(hideButton);
    strip->addWidget(closeButton);
    layout->addWidget(headline);
    checkBoxActive = new QCheckBox(this);
    checkBoxActive->setObjectName(QStringLiteral("checkBoxActive"));
    labelTransparenz = new QLabel(this);
    labelTransparenz->setObjectName(QStringLiteral("labelTransparenz"));
    TransparenzSlider = new QSlider(Qt::Horizontal, this);
    TransparenzSlider->setObjectName(QStringLiteral("TransparenzSlider"));
    // The relative image path is resolved from the program's working directory.
    TransparenzSlider->setStyleSheet(
        QStringLiteral("QSlider::handle:horizontal { image: url(daten/buttons/slider75.png); }"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    comboBoxStyle = new QComboBox(this);
    comboBoxStyle->setObjectName(QStringLiteral("comboBoxStyle"));
    pushButtonAktualisieren = new QPushButton(this);
    pushButtonAktualisieren->setObjectName(QStringLiteral("pushButtonAktualisieren"));
    // A braced list in a range-for needs one element type, hence the casts. Its order is the order
    // from top to bottom.
    for (QWidget *w : {static_cast<QWidget *>(checkBoxActive), static_cast<QWidget *>(labelTransparenz),
                       static_cast<QWidget *>(TransparenzSlider), static_cast<QWidget *>(label),
                       static_cast<QWidget *>(comboBoxStyle), static_cast<QWidget *>(pushButtonAktualisieren)})
        layout->addWidget(w);
    // Reserves the indices 0 to 4; setItemText in RetranslateUi can change an entry but not create
    // one.
    for (int i = 0; i < 5; ++i)
        comboBoxStyle->addItem(QString());
    RetranslateUi();
}

void CQtOsmDialog::RetranslateUi()
{
    WindowTitle->setText(tr("Ebenen HRZ 4.0"));
    checkBoxActive->setText(tr("Ebenen HRZ 4.0 aktiv"));
    labelTransparenz->setText(tr("Transparenz:"));
    label->setText(tr("Stil:"));
    const char *const styles[] = {"Satelliten- und Luftbilder", "Straßen", "Eisenbahn", "Physischer Ravave",
                                  "Gewässer"};
    // Stops at index 4, so the names appended by Init keep their text.
    for (int i = 0; i < 5; ++i)
        comboBoxStyle->setItemText(i, QCoreApplication::translate("CQtOsmDialog", styles[i]));
    pushButtonAktualisieren->setText(tr("Aktualisieren"));
}

void CQtOsmDialog::Init()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The button is checkable, but clicked() comes with either state and SlotMinimize goes by
    // mMinimized, so successive clicks fold and unfold.
    connect(hideButton, SIGNAL(clicked()), this, SLOT(SlotMinimize()));
    connect(closeButton, SIGNAL(clicked()), this, SLOT(SlotClose()));
    // sliderMoved reports drags only. No range is set, so the values run over Qt's default of 0 to
    // 99.
    ConnectToParent(TransparenzSlider, SIGNAL(sliderMoved(int)), mParent, SLOT(SlotOsmTransparenz(int)),
                    "SlotOsmTransparenz(int)");
    ConnectToParent(checkBoxActive, SIGNAL(clicked(bool)), mParent, SLOT(SlotSetOsmMode(bool)), "SlotSetOsmMode(bool)");
    ConnectToParent(pushButtonAktualisieren, SIGNAL(clicked()), mParent, SLOT(SlotOsmRefresh()), "SlotOsmRefresh()");
    for (const char *key : {"OSM_NAME_01", "OSM_NAME_02", "OSM_NAME_03", "OSM_NAME_04"}) {
        std::string text;
        // A key for which GetVar returns false adds no entry, so positions do not follow the key
        // numbers: with OSM_NAME_02 alone, its name stands at index 5.
        if (CG3D_Vars::GetVar(key, &text))
            comboBoxStyle->addItem(QString::fromStdString(text));
    }
    ConnectToParent(this, SIGNAL(SignalSetOsmServer(EOsmServer)), mParent, SLOT(SlotSetOsmServer(EOsmServer)),
                    "SlotSetOsmServer(EOsmServer)");
    // activated comes only from a choice by the user, so filling or rewording the list requests no
    // tile source.
    connect(comboBoxStyle, SIGNAL(activated(int)), this, SLOT(SlotActivateStyle(int)));
}

void CQtOsmDialog::SlotActivateStyle(int index)
{
    // The entries are not numbered like the tile sources: streets and railways are overlays
    // that cannot stand as the base layer, and there is no source for waters.
    if (index == 0)
        emit SignalSetOsmServer(EOSM_SATELLITE);
    else if (index == 3)
        emit SignalSetOsmServer(EOSM_PHYSICAL);
}

void CQtOsmDialog::SlotClose()
{
    // Remembers the geometry and hides the window; nothing is sent to the parent about the layers.
    close();
}

void CQtOsmDialog::SetActive(bool)
{
    checkBoxActive->setChecked(true);
}

void CQtOsmDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
