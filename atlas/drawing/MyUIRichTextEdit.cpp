// The styling service's overload for the rich-text editor's form, compiled here beside it.
#include "Button.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "UtilsItem.h"
#include "VLPsdManager.h"
#include "ui_VLRichTextEdit2.h"

// `toggling` names the buttons that get a background for their checked state; the other buttons
// get just their picture.
void MyUI::initUi(Ui::VLRichTextEdit2 *ui, const QList<Button *> &toggling)
{
    // The casts give the list one element type, which the compiler needs to deduce it.
    for (QComboBox *box : {static_cast<QComboBox *>(ui->Paragraph), ui->Fontsize, static_cast<QComboBox *>(ui->Fonts)})
        box->setStyleSheet(QssSkin::combobox(QString()));
    ui->widget->setStyleSheet(QssSkin::bkg(150));
    ui->widget_3->setStyleSheet(QssSkin::bkg(80));
    VLPsdManager *images = productImages();
    // Pairs each form element with the name of its picture; a button added to the form needs a row
    // here to get one.
    const std::pair<UtilsItem *, const char *> pictures[] = {
        {ui->Undo, "zurueck"},          {ui->Redo, "vor"},          {ui->Paste, "einfuegen"},
        {ui->Link, "link"},             {ui->Bold, "schrift-fett"}, {ui->Italic, "schrift-kursiv"},
        {ui->Underline, "unterstrichen"}, {ui->Image, "bild"},      {ui->Left, "links"},
        {ui->Center, "zentriert"},      {ui->Right, "rechts"},      {ui->Justify, "block"},
        {ui->Apply, "apply"},           {ui->ResizeImage, "skalieren"},
    };
    // The picture goes to the inner button that btn() returns, not to the form element itself.
    for (const auto &picture : pictures)
        picture.first->btn()->pixmap = images->pixmapFromName(QLatin1String(picture.second));
    for (Button *button : toggling)
        button->checkedPictureBackground = SCol::c(70);
}
