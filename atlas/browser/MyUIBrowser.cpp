// The styling of the map browser's forms; declared with the other forms in MyUI.h.
#include "MyUI.h"
#include "QssSkin.h"
#include "ui_KartenTitelWidget3.h"
#include "ui_PageFavoriten2.h"
#include "ui_PageProdukte.h"
#include "ui_ProduktListview.h"
#include "ui_PageSachgruppen2.h"
#include "ui_PageVerlauf.h"
#include "ui_PageVerzeichnis2.h"
#include "ui_UbersichtenWidget2.h"
#include "ui_TableWidgetUi2.h"
#include "ui_ViewSelection.h"
#include "ui_ViewsWidgetUi2.h"
#include "Button.h"
#include "VLPsdManager.h"

void MyUI::initUi(Ui::KartenTitelWidget3 *ui)
{
    // A sheet without a selector also applies to the child widgets; those styled below override it
    // with their own.
    ui->widget_8->parentWidget()->setStyleSheet(QssSkin::bkg(103));
    ui->line->setStyleSheet(QssSkin::bkg(260));
    // The skin's fragments carry no closing semicolon, so each join has to add one, or the
    // declarations would run together.
    ui->labelThema->setStyleSheet(QssSkin::bkg(103) + QStringLiteral("; ") + QssSkin::color(100) + QStringLiteral("; ")
                                  + QssSkin::font(false) + QStringLiteral(";"));
    // Unlike the theme heading, this one has a fixed font: the pieces give `font: 14pt
    // "Verdana";`. In this shorthand the size must stand before the family.
    ui->labelVerzeichnis->setStyleSheet(QssSkin::bkg(103) + QStringLiteral("; ") + QssSkin::color(100)
                                        + QStringLiteral("; font: ") + QStringLiteral("%1pt").arg(14)
                                        + QStringLiteral(" \"Verdana\";"));
    ui->tableWidgetKartenTitel->setStyleSheet(QssSkin::bkg(103));
    ui->thumbnailView->setStyleSheet(QssSkin::bkg(103));
}

void MyUI::initUi(Ui::TableWidgetUi2 *ui)
{
    ui->lblTitelText->setStyleSheet(QssSkin::bkg(103));
    // `rgb` supplies a bare value for a property named here, while `bkg`, `color` and `font` bring
    // their property name along. Mixing them up would make the sheet invalid.
    ui->tableWidgetUbersichten->setStyleSheet(QssSkin::bkg(103) + QStringLiteral("; selection-color: ")
                                              + QssSkin::rgb(120) + QStringLiteral("; ") + QssSkin::color(100)
                                              + QStringLiteral("; selection-background-color: ") + QssSkin::rgb(102)
                                              + QStringLiteral("; ") + QssSkin::font(false) + QStringLiteral(";"));
}

void MyUI::initUi(Ui::ViewsWidgetUi2 *ui)
{
    ui->wTitel->setStyleSheet(QssSkin::bkg(170));
    ui->wViewSelection->setStyleSheet(QssSkin::bkg(170));
    // The two points differ only in y, so the gradient runs vertically. It uses the same pair, 160
    // and 170, that `MapTitleFlowPage` gives its wheel.
    ui->coverListPage->setStyleSheet(QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)));
}

void MyUI::initUi(Ui::ViewSelection *ui)
{
    // Each button shows its picture faded while unchecked, at full strength when checked.
    ui->btnShowCoverflow->parentWidget()->setStyleSheet(QssSkin::bkg(103));
    VLPsdManager *images = productImages();
    // The plain and the checked picture are loaded under the same name; change both together, or
    // the button would switch motif when checked.
    ui->btnShowList->pixmap = drawButton(images->pixmapFromName(QStringLiteral("details")));
    ui->btnShowCoverflow->pixmap = drawButton(images->pixmapFromName(QStringLiteral("coverflow")));
    ui->btnShowList->checkedPixmap = images->pixmapFromName(QStringLiteral("details"));
    ui->btnShowCoverflow->checkedPixmap = images->pixmapFromName(QStringLiteral("coverflow"));
    ui->btnShowPreview->pixmap = drawButton(images->pixmapFromName(QStringLiteral("doppelseite_liste")));
    ui->btnShowPreview->checkedPixmap = images->pixmapFromName(QStringLiteral("doppelseite_liste"));
    ui->btnShowPreviewLarge->pixmap = drawButton(images->pixmapFromName(QStringLiteral("doppelseite")));
    ui->btnShowPreviewLarge->checkedPixmap = images->pixmapFromName(QStringLiteral("doppelseite"));
}

void MyUI::initUi(Ui::UbersichtenWidget2 *ui)
{
    setButton(ui->btnClose, QStringLiteral("close"), QString());
    setButton(ui->btnMinMax, QStringLiteral("maximieren"), QString());
}

// On a page set up through `setUpListPage`, both separators are hidden after this styling, so
// their colour matters only if they are shown again.
void MyUI::initUi(Ui::PageVerzeichnis2 *ui)
{
    ui->trenner1->setStyleSheet(QssSkin::bkg(260));
    ui->trenner2->setStyleSheet(QssSkin::bkg(260));
    ui->wTopBar->setStyleSheet(QssSkin::bkg(170));
    ui->wTable->setStyleSheet(QssSkin::bkg(170));
}

// Form classes are unrelated types even where their widgets share names, so each needs its own
// overload. A change of look here belongs in the map index form's overload as well.
void MyUI::initUi(Ui::PageSachgruppen2 *ui)
{
    ui->trenner1->setStyleSheet(QssSkin::bkg(260));
    ui->trenner2->setStyleSheet(QssSkin::bkg(260));
    ui->wTopBar->setStyleSheet(QssSkin::bkg(170));
    ui->wTable->setStyleSheet(QssSkin::bkg(170));
}

// This form is styled without a top bar or first separator, in line with a page that has no
// category strip.
void MyUI::initUi(Ui::PageFavoriten2 *ui)
{
    ui->trenner2->setStyleSheet(QssSkin::bkg(260));
    ui->wTable->setStyleSheet(QssSkin::bkg(170));
}

// Uses the same values as the favourites form, which keeps the two pages alike.
void MyUI::initUi(Ui::PageVerlauf *ui)
{
    ui->trenner2->setStyleSheet(QssSkin::bkg(260));
    ui->wTable->setStyleSheet(QssSkin::bkg(170));
}

void MyUI::initUi(Ui::PageProdukte *ui)
{
    ui->trenner1->setStyleSheet(QssSkin::bkg(260));
    ui->wProduktAktiv->setStyleSheet(QssSkin::bkg(170));
    // Inactive products stand on a gradient, active ones on the plain 170 background, which sets
    // the two groups apart.
    ui->wProduktInaktiv->setStyleSheet(QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)));
    // Reaches into the list's own form, so the list must have set that form up before this runs.
    ui->produktAktiv->form()->widget->setStyleSheet(QssSkin::bkg(103));
    ui->produktAktiv->setStyleSheet(QssSkin::bkg(103));
}
