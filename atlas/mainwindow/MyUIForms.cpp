// The styling service's overloads for the forms of this library (title bars, language
// chooser, main window, map toolbar, tools and zoom panels, drawing palette, text tool, note editor), compiled here beside the forms. Title bars take their pictures from the
// platform's image manager, so that they are styled before a product runs too.
#include "MyUI.h"
#include "QssSkin.h"
#include "VLPsdManager.h"
#include "ui_LanguageSelection.h"
#include "ui_PaletteWidget.h"
#include "ui_FontUtilsWidget.h"
#include "ui_HeaderWidgetV.h"
#include "VLTextEditor2Form.h"
#include "ui_Toolbar.h"
#include "ui_UtilsWidget.h"
#include "ui_VLMainWidget.h"
#include "ui_ZoomWidget.h"

#include <QLabel>

#include "Button.h"
#include "PlainTextEdit.h"
#include "SCol.h"
#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "Iconbutton.h"
#include "Label.h"
#include "SearchLineEdit.h"
#include "UtilsItem.h"

void MyUI::initUi(Ui::LanguageSelection *ui)
{
    ui->comboBox->setStyleSheet(QssSkin::combobox(QString()));
}

void MyUI::initUi(Ui::VLMainWidget *ui)
{
    // The pictures of this form come from the product's image manager, whereas the overloads for
    // the drawing palette and the text tool ask the platform's. A picture name therefore has to be
    // known to the manager its own form uses.
    VLPsdManager *images = productImages();
    ui->lblLogoBar->setPixmap(images->icon(23));
    ui->btnHelp->setPixmap(images->pixmapFromName(QStringLiteral("fragezeichen")));
    ui->searchLine->setStyleSheet(QssSkin::searchLine());
    // The application's sheet draws these buttons without a border, which also takes Qt's
    // focus frame away: reached with Tab, a button showed no sign of it. A one-pixel frame in
    // the bar's text colour marks the button that has the keys.
    ui->topBarWidget->setStyleSheet(QStringLiteral("MenuButton:focus, Iconbutton:focus { border: %1 solid %2; }")
                                        .arg(QssSkin::sizePx(1), QssSkin::rgb(100)));
}

void MyUI::initUi(Ui::Toolbar *ui)
{
    ui->header->initUi();
    // bkg() yields a bare declaration without a selector. Qt applies such a sheet to the widget
    // and to the widgets inside it, so a background carries down until a child with a sheet of its
    // own overrides it.
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(90));
    ui->widget_2->setStyleSheet(QssSkin::bkg(80));

    VLPsdManager *images = productImages();
    ui->TB_Verlauf->btn()->pixmap = images->pixmapFromName(QStringLiteral("chronik"));
    // Pairs each cell with the name of its picture. TB_Verlauf and TB_Bookmark are handled outside
    // the table, the latter because it needs two pictures. A cell added to the form needs an entry
    // here, or this function leaves it without a picture.
    const struct
    {
        UtilsItem *item;
        const char *image;
    } pictures[] = {{ui->TB_Save, "speichern"},
                    {ui->TB_AddMap, "split-laden"},
                    {ui->TB_RemoveMap, "split-entfernen"},
                    {ui->TB_SyncMap, "split_zoomsync"},
                    // The vertical split shows the picture of the horizontal one and the
                    // other way round: the picture shows the dividing line.
                    {ui->TB_VerticalView, "split-horizontal"},
                    {ui->TB_HorizontalView, "split-vertikal"},
                    {ui->TB_Aufgaben, "aufgaben"},
                    {ui->TB_View3D, "3D-oeffnen2"},
                    {ui->TB_Ravave, "ravave_icon"},
                    {ui->TB_Website, "webportal"},
                    {ui->TB_Coach, "coach"},
                    {ui->TB_WindowLayout, "fenster"},
                    {ui->TB_WindowLayoutArrow, "klapppfeil_geschlossen"}};
    for (const auto &picture : pictures)
        setButton(picture.item->btn(), QLatin1String(picture.image), QString());
    ui->TB_Bookmark->btn()->pixmap = images->icon(4);
    // The bookmark cell gets a second picture for its checked state, which
    // Toolbar::setBookmarkedIntern() sets when the shown map is a favourite.
    ui->TB_Bookmark->btn()->checkedPixmap = images->pixmapFromName(QStringLiteral("bookmark"));
    // Set after the header's own initUi() at the top, so that call cannot replace this picture.
    ui->header->form()->lblMinimize->setPixmap(images->pixmapFromName(QStringLiteral("klapppfeil_auf_v_klein")));
}

void MyUI::initUi(Ui::PaletteWidget *ui)
{
    ui->header->initUi();
    for (QWidget *frame : {ui->widget_4, ui->widget_5, ui->widget_6})
        frame->setStyleSheet(QssSkin::bkg(100));
    // The style helpers return their declarations without a closing semicolon. The separators have
    // to be added here, or the colour and the font would run together into one unreadable
    // declaration.
    const QString labelStyle = QssSkin::color(110) + QStringLiteral("; ") + QssSkin::font(false) + QLatin1Char(';');
    // findChildren() searches all depths and also returns classes derived from QLabel. Labels
    // outside paletteBody are not touched, and a label created after this call does not get the
    // style.
    for (QLabel *label : ui->paletteBody->findChildren<QLabel *>())
        label->setStyleSheet(labelStyle);
    VLPsdManager *images = platformImages();
    // These are Iconbuttons, which take their picture through setPixmap(). The UtilsItem cells of
    // the toolbar, tools and zoom panels have it assigned to the pixmap field of their inner
    // button instead.
    const std::pair<Iconbutton *, const char *> pictures[] = {
        {ui->btnFreehand, "freihand"},
        {ui->btnLine, "gerade"},
        {ui->btnPolyLine, "bezier"},
        {ui->btnFreehandFill, "form-linienkurve"},
        {ui->btnPolygonFill, "form-liniengerade"},
        {ui->btnTriangleFill, "form-dreieck"},
        {ui->btnRectFill, "form-rechteck"},
        {ui->btnCircleFill, "form-kreis"},
        {ui->btnPx1, "strichstaerke1"},
        {ui->btnPx2, "strichstaerke2"},
        {ui->btnPx3, "strichstaerke3"},
        {ui->btnPx4, "strichstaerke4"},
    };
    for (const auto &picture : pictures)
        picture.first->setPixmap(images->pixmapFromName(QLatin1String(picture.second)));
}

void MyUI::initUi(Ui::FontUtilsWidget *ui)
{
    ui->header->initUi();
    for (QWidget *line : {ui->line, ui->line_2, ui->line_3})
        line->setStyleSheet(QssSkin::bkg(100));
    const QString labelStyle = QssSkin::color(110) + QStringLiteral("; ") + QssSkin::font(false) + QLatin1Char(';');
    // Restricted to the labels below textstyle. The input field is no part of this loop and gets
    // the same text colour and font separately, by having labelStyle appended to its background.
    for (QLabel *label : ui->textstyle->findChildren<QLabel *>())
        label->setStyleSheet(labelStyle);
    ui->fontComboBox->setStyleSheet(QssSkin::combobox(QString()));
    ui->plainTextEdit->setStyleSheet(QssSkin::bkg(100) + QLatin1Char(';') + labelStyle);
    // Button takes its colours from fields and not from a style sheet, so they are assigned one by
    // one. btnApply is included although it is hidden next, so that it has its colours if it is
    // shown later.
    for (Button *button : {ui->btnDelete, ui->btnAbbrechen, ui->btnApply}) {
        button->backgroundColor = SCol::c(102);
        button->textColor = SCol::c(120);
    }
    // Styling also hides this button. Code that wants it visible has to show it after initUi(),
    // and running initUi() again hides it once more.
    ui->btnApply->hide();
    ui->btnOk->backgroundColor = SCol::c(80);
    ui->btnOk->textColor = SCol::c(101);
    VLPsdManager *images = platformImages();
    const std::pair<Iconbutton *, const char *> pictures[] = {
        {ui->text_normal, "schrift-normal"},
        {ui->text_fett, "schrift-fett"},
        {ui->text_kursiv, "schrift-kursiv"},
        {ui->btnRotateLeft, "schrift-drehen-gegenuhr"},
        {ui->btnRotateRight, "schrift-drehen-imuhr"},
        {ui->btnScale_plus, "schrift-plus"},
        {ui->btnScale_minus, "schrift-minus"},
    };
    for (const auto &picture : pictures)
        picture.first->setPixmap(images->pixmapFromName(QLatin1String(picture.second)));
}

void MyUI::initUi(Ui::VLTextEditor2 *ui)
{
    ui->header->initUi();
    // Three background tones are used: one for widget_2, one for widget1, and a third shared by
    // widget and the text field, so that the field does not stand out from the area of that tone.
    ui->widget_2->setStyleSheet(QssSkin::bkg(150));
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->richTextEdit->setStyleSheet(QssSkin::bkg(100));
}

void MyUI::initUi(Ui::UtilsWidget *ui)
{
    ui->header->initUi();
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(90));
    ui->widget_2->setStyleSheet(QssSkin::bkg(80));
    VLPsdManager *images = productImages();
    // The names go through QLatin1String, so they have to stay within Latin-1 and are best kept to
    // ASCII: an umlaut in a source file saved as UTF-8 would reach the image manager as two
    // characters and match no picture of that name.
    const std::pair<UtilsItem *, const char *> pictures[] = {
        {ui->Pointer, "mauszeiger"},   {ui->Paint, "stift"},           {ui->Messen, "lineal"},
        {ui->Text, "schrift"},         {ui->Flag, "stempel"},          {ui->Loeschen, "muelleimer"},
        {ui->Undo, "zurueck"},         {ui->Redo, "vor"},              {ui->Snapshot, "screenshot01"},
        {ui->Screenshot, "screenshot02"}, {ui->ColoredOverlay, "linien"}, {ui->Notiz, "notiz"},
    };
    // btn() is used without a check, so every cell in the table must already have its inner button
    // when the form is styled, which means after setupUi().
    for (const auto &picture : pictures)
        picture.first->btn()->pixmap = images->pixmapFromName(QLatin1String(picture.second));
}

void MyUI::initUi(Ui::ZoomWidget *ui)
{
    ui->header->initUi();
    // widget and widget_3 share one tone and widget_2 has another; changing the tone of one of the
    // pair means changing both to keep them alike.
    ui->widget->setStyleSheet(QssSkin::bkg(90));
    ui->widget_2->setStyleSheet(QssSkin::bkg(80));
    ui->widget_3->setStyleSheet(QssSkin::bkg(90));
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    VLPsdManager *images = productImages();
    const std::pair<UtilsItem *, const char *> pictures[] = {
        {ui->ZoomPlus, "zoom-plus"}, {ui->ZoomMinus, "zoom-minus"}, {ui->ZoomToScreen, "zoom-auge"}};
    for (const auto &picture : pictures)
        picture.first->btn()->pixmap = images->pixmapFromName(QLatin1String(picture.second));
}
