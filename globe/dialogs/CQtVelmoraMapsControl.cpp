/*
 * Builds the small map window and passes its controls on: the sliders write straight to the
 * engine, while legend, switching off and closing go to the parent. Init has to run after
 * construction to supply the engine and connect the controls. SetDocument then supplies the title
 * and the web link, SetLanguage the button texts, and SetMultiMaps picks one of two heights. Until
 * an engine or a document is set, the slots that need it return without doing anything.
 */
#include "CQtVelmoraMapsControl.h"

#include "CG3D_Engine.h"
#include "CMapInfoXml.h"
#include "DialogWidgets.h"
#include "NStringTool.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char kSliderStyle[] = "QSlider::groove:horizontal { background: white; border: 1px solid black; "
                            "border-radius: 3px; height: 3px; margin: 0 10px; }\n"
                            "QSlider::handle:horizontal { width: 18px; height: 10px; margin: -22px 0; "
                            "image: url(daten/buttons/slider75.png); }";

// The title label shows at most this many bytes of the title before "...".
constexpr int kTitleBytes = 34;

} // namespace

CQtVelmoraMapsControl::CQtVelmoraMapsControl(QWidget *parent)
    : CQtStandardDialog(parent)
{
    using DialogWidgets::Place;
    setObjectName(QStringLiteral("CQtVelmoraMapsControl"));
    resize(260, kMultiHeight);
    setMinimumWidth(260);
    setMaximumSize(360, kMultiHeight);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    auto *headline = new QWidget(this);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setFixedHeight(kTitleHeight);
    WindowTitle = Place<QLabel>(headline, "WindowTitle", 10, 0, 185, kTitleHeight);
    WindowTitle->setScaledContents(true);
    hideButton = Place<QPushButton>(headline, "hideButton", 200, 0, 24, kTitleHeight);
    hideButton->setCheckable(true);
    closeButton = Place<QPushButton>(headline, "closeButton", 230, 0, 24, kTitleHeight);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    KarteAusschaltenButton = Place<QPushButton>(body, "KarteAusschaltenButton", 8, 10, 70, 32);
    ZusatzInformationenButton = Place<QPushButton>(body, "ZusatzInformationenButton", 83, 10, 90, 32);
    pushButtonLegende = Place<QPushButton>(body, "pushButtonLegende", 178, 10, 70, 32);
    TransparenzSlider = Place<QSlider>(body, "TransparenzSlider", 8, 40, 251, 39);
    labelTransparenz = Place<QLabel>(body, "labelTransparenz", 168, 76, 81, 21);
    PhasenSlider = Place<QSlider>(body, "PhasenSlider", 8, 100, 251, 39);
    labelPhase = Place<QLabel>(body, "labelPhase", 168, 140, 46, 13);
    // Without focus, a click on a button leaves keyboard input where it was.
    for (QPushButton *button : {hideButton, closeButton, KarteAusschaltenButton, ZusatzInformationenButton,
                                pushButtonLegende})
        button->setFocusPolicy(Qt::NoFocus);
    for (QSlider *slider : {TransparenzSlider, PhasenSlider}) {
        slider->setOrientation(Qt::Horizontal);
        slider->setStyleSheet(QLatin1String(kSliderStyle));
    }
    column->addWidget(headline);
    column->addWidget(body, 1);
    RetranslateUi();
    InstallEventFilterRekursiv();
}

// Puts back the form's German texts and the title Karte. SetDocument and SetLanguage therefore
// have to run after it for their texts to stay.
void CQtVelmoraMapsControl::RetranslateUi()
{
    setWindowTitle(QStringLiteral("Dialog"));
    WindowTitle->setText(QStringLiteral("Karte"));
    labelTransparenz->setText(QStringLiteral("Transparenz"));
    KarteAusschaltenButton->setText(QStringLiteral("Karte aus"));
    labelPhase->setText(QStringLiteral("Phase"));
    ZusatzInformationenButton->setText(QStringLiteral("Zusatzinfo"));
    pushButtonLegende->setText(QStringLiteral("Legende"));
}

void CQtVelmoraMapsControl::Init(CG3D_Engine *engine, CQGL_HRZ_MapsXml *)
{
    mEngine = engine;
    for (QSlider *slider : {TransparenzSlider, PhasenSlider}) {
        // 1000 steps stand for the range 0.0 to 1.0. setValue does not emit sliderMoved, so
        // presetting 0 sends nothing to the engine.
        slider->setRange(0, 1000);
        slider->setValue(0);
    }
    connect(TransparenzSlider, SIGNAL(sliderMoved(int)), this, SLOT(SlotTransparenzSliderMoved(int)));
    connect(PhasenSlider, SIGNAL(sliderMoved(int)), this, SLOT(SlotPhasenSliderMoved(int)));
    connect(ZusatzInformationenButton, SIGNAL(clicked(bool)), this, SLOT(SlotZusatzInfo(bool)));
    connect(pushButtonLegende, SIGNAL(clicked()), this, SLOT(SlotMapLegende()));
    using DialogWidgets::ConnectToParent;
    ConnectToParent(KarteAusschaltenButton, SIGNAL(clicked()), mParent, SLOT(SlotKartenAus()), "SlotKartenAus()");
    ConnectToParent(this, SIGNAL(SignalMapLegende(bool)), mParent, SLOT(SlotMapLegende(bool)),
                    "SlotMapLegende(bool)");
    ConnectToParent(this, SIGNAL(SignalVelmoraMapsClosed()), mParent, SLOT(SlotVelmoraMapsClosed()),
                    "SlotVelmoraMapsClosed()");
    connect(hideButton, SIGNAL(clicked()), this, SLOT(SlotMinimize()));
    // QWidget::close leads to closeEvent, so this button reports SignalVelmoraMapsClosed like
    // other ways of closing the window.
    connect(closeButton, &QPushButton::clicked, this, [this] { QWidget::close(); });
    // Changing the flags hides a window that is already visible, so show it after Init.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    SetMultiMaps(false);
}

// The phase controls start at y 100 of the body and would not fit into the low form of 120, so
// they are hidden with it.
void CQtVelmoraMapsControl::SetMultiMaps(bool multi)
{
    PhasenSlider->setVisible(multi);
    labelPhase->setVisible(multi);
    SetDialogHeight(multi ? kMultiHeight : kHeight);
}

void CQtVelmoraMapsControl::SetDocument(const CMapInfoXml *info)
{
    mInfo.reset();
    // Without a record the old title stays, but Document returns null and the extra-information
    // button does nothing.
    if (!info)
        return;
    mInfo = *info;
    // The copied pointer may lead into the list the record came from, and the copy outlives that
    // list.
    mInfo->mElement = nullptr;
    const QString title = QString::fromUtf8(info->mTitle.c_str());
    setWindowTitle(title);
    WindowTitle->setText(QString::fromUtf8(NStringTool::Shorten(info->mTitle, "...", kTitleBytes).c_str()));
}

void CQtVelmoraMapsControl::SetLanguage(ELanguage language)
{
    if (language != ELANGUAGE_GERMAN && language != ELANGUAGE_ENGLISH)
        return;
    // The interface texts are UTF-8 like every text of the table.
    labelTransparenz->setText(QString::fromUtf8(CStr::t(95)));
    // The form left room for the German word; a longer text grows to the left, so that it
    // is not cut at the window's edge and still ends where the slider ends.
    const int right = labelTransparenz->geometry().right();
    const int width = std::max(labelTransparenz->width(), labelTransparenz->sizeHint().width());
    labelTransparenz->setGeometry(right + 1 - width, labelTransparenz->y(), width, labelTransparenz->height());
    labelTransparenz->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    KarteAusschaltenButton->setText(QString::fromUtf8(CStr::t(137)));
    ZusatzInformationenButton->setText(QString::fromUtf8(CStr::t(138)));
    pushButtonLegende->setText(QString::fromUtf8(CStr::t(139)));
}

void CQtVelmoraMapsControl::SlotTransparenzSliderMoved(int value)
{
    if (!mEngine)
        return;
    // The slider runs against the engine's value: 0 gives 1.0, 250 gives 0.75 and 1000 gives 0.0.
    mEngine->SetDocumentTransparency(1.0f - float(value) / 1000.0f);
    mEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQtVelmoraMapsControl::SlotPhasenSliderMoved(int value)
{
    if (!mEngine)
        return;
    // Not reversed like the transparency: 250 gives 0.25.
    mEngine->SetDocumentPhase(float(value) / 1000.0f);
    mEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}

void CQtVelmoraMapsControl::SlotZusatzInfo(bool)
{
    if (!mInfo)
        return;
    // The link comes from the map server: only a well-formed web address is opened, never a
    // file, a script or a program.
    const QUrl url(QString::fromStdString(mInfo->mLink), QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // An empty host catches a link such as http:page, which has a web scheme but names no server.
    if (!url.isValid() || !web || url.host().isEmpty()) {
        GlobalDebug("CQtVelmoraMapsControl::SlotZusatzInfo link not opened:", mInfo->mLink.c_str(), 1);
        return;
    }
    QDesktopServices::openUrl(url);
}

void CQtVelmoraMapsControl::closeEvent(QCloseEvent *event)
{
    emit SignalVelmoraMapsClosed();
    event->accept();
}

void CQtVelmoraMapsControl::changeEvent(QEvent *event)
{
    // QWidget handles the event first, so that the texts set here are the last ones written.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
