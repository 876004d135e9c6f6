#include "VLSzeneInputWidget.h"

#include "ApplicationServices.h"
#include "QssSkin.h"
#include "VLSkinManager.h"

VLSzeneInputWidget::VLSzeneInputWidget(QWidget *parent)
    : SzeneInputWidget2(parent)
{
    centreWhenUnplaced = true;
    keepPosition = true;
    setAutoFillBackground(false);
    setStyleSheet(QssSkin::bkg(103));
    adjustSize();
}

void VLSzeneInputWidget::schliessen()
{
    setFilename(QString());
    setTitel(QString());
    setDescription(QString());
    SzeneInputWidget2::schliessen();
    ApplicationServices *services = ApplicationServices::instance();
    if (auto *window = services ? qobject_cast<VLSkinManager *>(services->mainWindowController()) : nullptr)
        window->closeWidget(objectName());
}
