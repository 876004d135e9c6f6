// The styling service's overloads for the panel chooser, the federal-state choice, the
// home panel and the options page, compiled here beside their forms.
#include "Button.h"
#include "HeaderWidget.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "LocationSelection.h"
#include "VLPsdManager.h"
#include "ui_HomeWidget.h"
#include "ui_LocationDialog.h"
#include "ui_LocationSelection.h"
#include "ui_VLOptionen.h"
#include "ui_WidgetSelection.h"

#include <QAbstractButton>
#include <QDialogButtonBox>

namespace {

// Starts from the application's default font and changes only size and weight, so the family
// follows QApplication's font. The size is in points and must be greater than zero, as
// QFont::setPointSize() requires.
QFont buttonFont(int pointSize)
{
    QFont font;
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

void MyUI::initUi(Ui::WidgetSelection *ui)
{
    ui->header->initUi();
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->widget_2->setStyleSheet(QssSkin::bkg(150));
    // The QLabel selector confines the rule to labels. Without it the background, colour and font
    // would also reach the other widgets inside the selection area.
    ui->selection->setStyleSheet(QStringLiteral("QLabel { ") + QssSkin::bkg(103) + QStringLiteral("; ")
                                 + QssSkin::color(110) + QStringLiteral("; ") + QssSkin::font(false)
                                 + QStringLiteral("; }"));
    for (Button *button : {ui->btnAll, ui->btnReset}) {
        button->backgroundColor = SCol::c(103);
        button->textColor = SCol::c(110);
        button->font = buttonFont(12);
    }
    // Only btnAll gets colours for a checked state; btnReset keeps whatever Button has by default.
    ui->btnAll->checkedBackground = SCol::c(101);
    ui->btnAll->checkedTextColor = SCol::c(120);
}

void MyUI::initUi(Ui::LocationSelection *ui)
{
    ui->comboBox->setStyleSheet(QssSkin::combobox(QString()));
}

void MyUI::initUi(Ui::LocationDialog *ui)
{
    ui->header->initUi();
    ui->widget_2->setStyleSheet(QssSkin::bkg(150));
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    // The label belongs to the nested location form and is reached through form(), so that form
    // must be set up before this runs.
    ui->locationSelection->form()->label->setStyleSheet(QssSkin::bkg(103) + QStringLiteral("; ")
                                                        + QssSkin::color(120) + QStringLiteral("; ")
                                                        + QssSkin::font(false) + QStringLiteral("; border: none;"));
    ui->buttonBox->setStyleSheet(QssSkin::dialogButtonBox());
    // buttons() lists the buttons the box holds at this moment. One added to the box later has to
    // be given the sheet by whoever adds it.
    for (QAbstractButton *button : ui->buttonBox->buttons())
        button->setStyleSheet(QssSkin::pushbutton());
}

void MyUI::initUi(Ui::HomeWidget *ui)
{
    // The sheet goes to the widget that contains widget1 and so also covers the siblings of
    // widget1. It relies on widget1 having a parent, which setupUi() provides.
    setStyleSheet(ui->widget1->parentWidget(), homePanelSheet());
    // The name keeps its size at every display scale.
    ui->lblName->setStyleSheet(QStringLiteral("font: ") + QStringLiteral("%1pt").arg(34)
                               + QStringLiteral(" \"Verdana\"; "));
    const QString pages = QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0));
    // The cast is needed because the element type of a braced list is deduced: a QStackedWidget
    // pointer beside plain QWidget pointers would not compile.
    for (QWidget *page : {static_cast<QWidget *>(ui->stackedWidget), ui->page_optionen, ui->page_kartenmanager})
        page->setStyleSheet(pages);
    VLPsdManager *images = productImages();
    ui->lblVelmora->setPixmap(images->pixmapFromName(QStringLiteral("ravave")));
    ui->btnClose->pixmap = images->pixmapFromName(QStringLiteral("close"));
}

void MyUI::initUi(Ui::VLOptionen2 *ui)
{
    setStyleSheet(ui->widget->parentWidget(), optionsPageSheet());
    for (Button *button : ui->wButtons->findChildren<Button *>()) {
        button->backgroundColor = SCol::c(103);
        button->textColor = SCol::c(120);
        button->checkedBackground = SCol::c(141);
        button->checkedTextColor = SCol::c(100);
        // The colours are fields of Button, while the margin is given by a style sheet, so both
        // ways are needed for one button.
        button->setStyleSheet(QStringLiteral("margin: ") + QssSkin::sizePx(3));
    }
    ui->stackedWidget->setStyleSheet(QssSkin::bkg(150));
    ui->wButtons->setStyleSheet(QssSkin::bkg(150));
    ui->impressumText->setStyleSheet(QssSkin::font(false));
    // Already ends in a semicolon, so another declaration could be appended directly. It is shared
    // by pageUber and pageStart.
    const QString pageText = QssSkin::color(110) + QStringLiteral("; font-weight: normal; ");
    ui->pageUber->setStyleSheet(pageText);
    ui->lizenzText->setStyleSheet(QssSkin::bkg(100));
    // The proxy form lies in the online library; its buttons are reached by name.
    for (const char *name : {"btnOkay", "btnCancel", "btnTestProxy"}) {
        // findChild() returns null when no Button of that name exists at any depth. The name is
        // then skipped, so a button renamed in that form loses its colours without any error.
        if (auto *button = ui->proxySettings->findChild<Button *>(QLatin1String(name))) {
            button->backgroundColor = SCol::c(101);
            button->textColor = SCol::c(120);
        }
    }
    ui->pageStart->setStyleSheet(pageText);
    ui->btnMaterialPath->backgroundColor = SCol::c(101);
    ui->btnMaterialPath->textColor = SCol::c(120);
    setStandardColours(ui->btnApply);
    ui->widget_7->setStyleSheet(QssSkin::lineEdit());
    ui->locationSelection->form()->label->setStyleSheet(QssSkin::bkg(103) + QLatin1Char(';') + QssSkin::color(110)
                                                        + QLatin1Char(';') + QssSkin::font(false)
                                                        + QLatin1Char(';'));
}
