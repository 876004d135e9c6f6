/*
 * Builds the details panel in code and fills it from a SzenenDetails, choosing a substitute for
 * each part that is missing. The constructor creates the widgets from top to bottom, then applies
 * skin, texts and the empty state. Later calls to setContent replace what is shown, or go to
 * clearContent when there is no scene. The two buttons are only created and labelled here; their
 * clicks are left to the users of the accessors.
 */
#include "SzenenDetailsWidget.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "Label.h"
#include "MyUI.h"
#include "SzenenDetails.h"

#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

SzenenDetailsWidget::SzenenDetailsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SzenenDetailsWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_labelPreview = new Label(this);
    m_labelPreview->setObjectName(QStringLiteral("labelPreview"));
    m_labelPreview->setAlignment(Qt::AlignCenter);
    auto *shadow = new QGraphicsDropShadowEffect(m_labelPreview);
    shadow->setBlurRadius(10.0);
    // Without an offset the shadow spreads evenly around the picture instead of falling to one
    // side.
    shadow->setOffset(0, 0);
    m_labelPreview->setGraphicsEffect(shadow);
    layout->addWidget(m_labelPreview);

    // Creates a label and appends it to the layout at once, so the order of the calls below is the
    // order on screen.
    auto textLabel = [this, layout](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        layout->addWidget(label);
        return label;
    };
    m_labelAtlas = textLabel("label_3");
    m_lblProduktname = textLabel("lblProduktname");
    m_labelTitel = textLabel("label_2");
    m_lblTitel = textLabel("lblTitel");
    m_lblTitel->setMargin(1);
    m_lblTitel->setWordWrap(false);
    // Elided texts must not widen the panel.
    m_lblProduktname->setMinimumWidth(1);
    m_lblTitel->setMinimumWidth(1);
    m_labelBeschreibung = textLabel("label");

    m_plainTextEdit = new QPlainTextEdit(this);
    m_plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    m_plainTextEdit->setReadOnly(true);
    m_plainTextEdit->setFrameShape(QFrame::NoFrame);
    m_plainTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_plainTextEdit->setUndoRedoEnabled(false);
    m_plainTextEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    // The stretch factor gives the description the height that the other rows leave over.
    layout->addWidget(m_plainTextEdit, 1);

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget_3"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addStretch();
    m_btnSzeneLoschen = new Button(row);
    m_btnSzeneLoschen->setObjectName(QStringLiteral("btnSzeneLoschen"));
    m_btnSzeneLaden = new Button(row);
    m_btnSzeneLaden->setObjectName(QStringLiteral("btnSzeneLaden"));
    rowLayout->addWidget(m_btnSzeneLoschen);
    rowLayout->addWidget(m_btnSzeneLaden);
    layout->addWidget(row);

    MyUI::adaptLayout({ layout, rowLayout });
    // These calls use the widgets made above, so they have to stay at the end of the constructor.
    initUi();
    retranslateUi();
    clearContent();
}

void SzenenDetailsWidget::initUi()
{
    MyUI::instance()->initUi(this);
}

void SzenenDetailsWidget::retranslateUi()
{
    m_labelAtlas->setText(tr("Atlas:"));
    m_labelTitel->setText(tr("Titel:"));
    m_labelBeschreibung->setText(tr("Beschreibung:"));
    m_btnSzeneLoschen->setText(tr("Löschen"));
    m_btnSzeneLaden->setText(tr("Laden"));
    m_labelPreview->setText(tr("Keine Vorschau vorhanden."));
}

void SzenenDetailsWidget::clearContent()
{
    m_lblProduktname->clear();
    m_lblTitel->setText(QStringLiteral("-"));
    m_plainTextEdit->setPlainText(QStringLiteral("-"));
    m_labelPreview->setText(tr("Keine Vorschau vorhanden."));
}

void SzenenDetailsWidget::showElided(QLabel *label, const QString &text)
{
    // The text is cut to the width the label has now; a later resize does not cut it anew.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
}

// Reads the details during the call and keeps no pointer to them, which suits Szene::details,
// whose result is valid only until its next call.
void SzenenDetailsWidget::setContent(const SzenenDetails *details)
{
    if (!details) {
        clearContent();
        return;
    }
    if (!details->produkt.isEmpty()) {
        ApplicationServices *services = ApplicationServices::instance();
        showElided(m_lblProduktname, services ? services->titelFromAId(details->produkt) : QString());
    } else {
        m_lblProduktname->clear();
    }

    // Without a title the file name stands in, less its last suffix: "Alpen.v2.vl" shows as
    // "Alpen.v2". With neither title nor path the label is left empty.
    if (!details->titel.isEmpty())
        showElided(m_lblTitel, details->titel);
    else if (!details->filePath.isEmpty())
        showElided(m_lblTitel, QFileInfo(details->filePath).completeBaseName());
    else
        m_lblTitel->clear();

    m_plainTextEdit->setPlainText(details->description);

    if (details->preview.isNull()) {
        m_labelPreview->setText(tr("Keine Vorschau vorhanden."));
        return;
    }
    m_labelPreview->setText(tr("Vorschau"));
    // The square grows with the application scale and the picture keeps its proportions: at scale
    // 1.5 the side is 384, and an 800 x 400 preview becomes 384 x 192.
    const int side = int(256 * ApplicationServices::currentScale());
    m_labelPreview->setPixmap(details->preview.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
