// The styling service's overloads for the relief view's forms, compiled beside them.
#include "MyUI.h"

#include "Button.h"
#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "HeaderWidgetV.h"
#include "QssSkin.h"
#include "UtilsItem.h"
#include "VLPsdManager.h"
#include "ui_HeaderWidget.h"
#include "ui_HeaderWidgetV.h"
#include "ui_Map3DToolbar.h"
#include "ui_Map3DWidget.h"
#include "ui_VLTimelineWidget.h"

// Map3DWidget runs this from its constructor and again from retranslateUi(), so every step here
// must bear being repeated on the same form.
void MyUI::initUi(Ui::Map3DWidget *ui)
{
    ui->header->initUi();
    // The maximise mark replaces the title bar's minimise picture.
    ui->header->setMinimized(false);
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->widget_2->setStyleSheet(QssSkin::bkg(60));
}

void MyUI::initUi(Ui::Map3DToolbar *ui)
{
    ui->header->initUi();
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(90));
    ui->widget_2->setStyleSheet(QssSkin::bkg(80));
    // Each item's objectName is handed to setButton(), so renaming an item in the form changes the
    // name passed here. The two zoom items are left out because their pixmaps are assigned
    // directly below.
    for (UtilsItem *item : { ui->Map3D_Reset, ui->Map3D_Rotate_Ani, ui->Map3D_Rotate, ui->Map3D_Move,
                             ui->Map3D_Uberh1zu1, ui->Map3D_Uberh_minus, ui->Map3D_Uberh_plus, ui->Map3D_Water,
                             ui->Map3D_Water_minus, ui->Map3D_Water_plus })
        setButton(item->btn(), item->objectName(), QString());
    VLPsdManager *images = productImages();
    // Without product images the zoom buttons keep the pixmap they have.
    if (images) {
        ui->Map3D_ZoomIn->btn()->pixmap = images->pixmapFromName(QStringLiteral("Map3D_zoom_plus"));
        ui->Map3D_ZoomOut->btn()->pixmap = images->pixmapFromName(QStringLiteral("Map3D_zoom_minus"));
    }
    // Comes after the header's initUi(), so that call cannot replace this picture.
    setPixmap(ui->header->form()->lblMinimize, QStringLiteral("klapppfeil_auf_v_klein"));
}

// Expects setupUi() to have run, since the form's pointers are used unchecked.
void MyUI::initUi(Ui::VLTimelineWidget *ui)
{
    ui->header->initUi();
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
}
