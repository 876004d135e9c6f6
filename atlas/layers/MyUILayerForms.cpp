// The styling service's overloads for the forms of the layer and legend panels and the
// layer rows, compiled here beside the forms.
#include "ApplicationServices.h"
#include "Button.h"
#include "HeaderWidget.h"
#include "MenuButton.h"
#include "ProduktFileStructure.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "VLPsdManager.h"
#include "ui_EbenenPage.h"
#include "ui_Ebenenansicht.h"
#include "ui_VLLegendeWidget.h"
#include "ui_VLTabMenu.h"
#include "ui_WirtschaftTabMenu.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace {

// The checked indicator of a layer page box: the image of that name at 19 × 19 pixels.
QString checkedIndicator(const QString &name)
{
    // Written in the shortest number form: "28.5px" at scale 1.5, "38px" at scale 2.
    const QString size = QStringLiteral("%1px").arg(19 * ApplicationServices::currentScale(), 0, 'g', -1);
    ApplicationServices *services = ApplicationServices::instance();
    // Without the services, qssFilepath() is called with an empty theme path.
    ProduktFileStructure *files = services ? services->productFiles() : nullptr;
    return QStringLiteral("QCheckBox::indicator::checked { width: ") + size + QStringLiteral("; height: ") + size
        + QStringLiteral("; image: url(") + QssSkin::qssFilepath(files ? files->themePath() : QString(), name, QString())
        + QStringLiteral(") } ");
}

} // namespace

// The four check boxes share two indicator pictures, one for labels and text items, one for layers
// and paint items. The text and button colours are plain fields of the widgets, not style sheet
// rules, so they are set one by one.
void MyUI::initUi(Ui::EbenenPage *ui)
{
    const QString labels = checkedIndicator(QStringLiteral("checkbox_text"));
    const QString layers = checkedIndicator(QStringLiteral("checkbox_auge"));
    ui->chkBoxBeschriftung->setStyleSheet(labels);
    ui->chkBoxTextItem->setStyleSheet(labels);
    ui->header_ebenen_2->setStyleSheet(QssSkin::bkg(270));
    ui->header_ebenen_3->setStyleSheet(QssSkin::bkg(270));
    ui->header_ebenen->setStyleSheet(QssSkin::color(180) + QStringLiteral("; ") + QssSkin::font(false));
    for (QWidget *line : {ui->ebenenTrenner2, ui->ebenenTrenner2_5, ui->ebenenTrenner3})
        line->setStyleSheet(QssSkin::bkg(100));
    ui->lblAllContent->textColor = Qt::black;
    ui->lblPaintItemContent->textColor = Qt::black;
    ui->chkBoxEbenen->setStyleSheet(layers);
    ui->chkBoxPaintItem->setStyleSheet(layers);
    setStandardColours(ui->btnAuswahlMerken);
    setStandardColours(ui->btnAuswahlLaden);
    ui->btnStarterKarte->backgroundColor = SCol::c(80);
    ui->btnStarterKarte->pressedBackground = SCol::c(170);
}

void MyUI::initUi(Ui::VLTabMenu *ui)
{
    ui->header->initUi();
    // Looked up by name, as the form has no member for the page. The panel's constructor fills the
    // stack before it asks for the styling; a page added later would miss this background.
    if (QWidget *layers = ui->stackedWidget->findChild<QWidget *>(QStringLiteral("pageEbenen")))
        layers->setStyleSheet(QssSkin::bkg(150));
    // Without the image manager the button keeps the pictures it has.
    if (VLPsdManager *images = productImages()) {
        ui->btnExternLegende->pixmap = images->pixmapFromName(QStringLiteral("fenster_raus"));
        ui->btnExternLegende->checkedPixmap = images->pixmapFromName(QStringLiteral("fenster_rein"));
    }
}

void MyUI::initUi(Ui::VLLegendeWidget *ui)
{
    ui->header->initUi();
}

void MyUI::initUi(Ui::WirtschaftTabMenu *ui)
{
    ui->header->initUi();
    const QString labelSheet = QssSkin::bkg(103) + QLatin1Char(';') + QssSkin::color(110) + QLatin1Char(';')
        + QssSkin::font(false) + QLatin1Char(';');
    // findChildren() searches all levels, so labels nested in inner widgets of the tab get the
    // sheet too.
    for (QLabel *label : ui->tab->findChildren<QLabel *>())
        label->setStyleSheet(labelSheet);
    ui->comboBox->setStyleSheet(QssSkin::combobox(QString()));
    ui->widget_2->setStyleSheet(QssSkin::bkg(150));
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->tab->setStyleSheet(QssSkin::bkg(150));
    ui->wTrenner_2->setStyleSheet(QssSkin::bkg(100));

    // One picture at four widths, each centred on a canvas of the largest one's size.
    const double s = ApplicationServices::currentScale();
    const QPixmap source = productImages()->icon(PSD_ZOOM_SLIDER);
    const QList<Button *> buttons{ui->btnPx1, ui->btnPx2, ui->btnPx3, ui->btnPx4};
    if (!source.isNull()) {
        // At scale 1.25 the largest picture is int(27.5) = 27 wide and the canvas int(2.5 + 27) =
        // 29. All four buttons get this canvas, so only the drawing inside it differs in size.
        const QPixmap largest = source.scaledToWidth(int(22 * s), Qt::SmoothTransformation);
        const QSize canvas(int(s * 2 + largest.width()), int(s * 2 + largest.height()));
        const int widths[] = {int(10 * s), int(14 * s), int(18 * s)};
        for (int i = 0; i < buttons.size(); ++i) {
            // Each width is scaled from the source, so the smoothing of one does not carry over
            // into the next. At scale 1.25 the widths are 12, 17, 22 and 27.
            const QPixmap picture = i < 3 ? source.scaledToWidth(widths[i], Qt::SmoothTransformation) : largest;
            buttons.at(i)->pixmap = drawButton(canvas, picture);
        }
    }
    // Set even when there was no picture to draw.
    for (Button *button : buttons)
        button->checkedPictureBackground = SCol::c(140);
}

// Sets plain style sheets on the form's own widgets, so a second call just replaces them.
void MyUI::initUi(Ui::Ebenenansicht *ui)
{
    ui->widget1->setStyleSheet(QssSkin::bkg(60));
    ui->title->setStyleSheet(QssSkin::color(110) + QStringLiteral("; ") + QssSkin::font(false));
    ui->widget2->setStyleSheet(QssSkin::bkg(100));
}
