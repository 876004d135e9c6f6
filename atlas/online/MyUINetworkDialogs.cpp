// The look of the proxy log-in dialog and the connection dialog, compiled with their forms.
#include "MyUI.h"

#include "Button.h"
#include "HeaderWidget.h"
#include "QssSkin.h"
#include "SCol.h"
#include "ui_ProxyAuthentication.h"
#include "ui_VLNetworkInfo.h"

#include <QApplication>
#include <QDialog>
#include <QStyle>

namespace {

// Both dialogs: a dark rim around a light body under the title bar.
template<typename Form>
void styleFrame(Form *ui)
{
    // The two form classes share no base, so these members are matched by name at compile time:
    // both forms must keep header, widget1, widget and widget_2.
    ui->header->initUi();
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->widget_2->setStyleSheet(QssSkin::bkg(60));
}

// Returns a complete rule with its own QLabel selector, so callers can set it on a container and
// append further rules.
QString labelRule()
{
    return QStringLiteral("QLabel { ") + QssSkin::bkg(103) + QStringLiteral("; ") + QssSkin::color(120)
        + QStringLiteral("; ") + QssSkin::font(false) + QStringLiteral("; border: none; }");
}

void setDialogColours(Button *button)
{
    button->backgroundColor = SCol::c(70);
    button->textColor = SCol::c(100);
}

} // namespace

void MyUI::initUi(Ui::ProxyAuthentication *ui, QDialog *dialog)
{
    styleFrame(ui);
    // The two id selectors outrank the QLabel type selector, but only for the font; background,
    // text colour and the missing border still come from labelRule().
    dialog->setStyleSheet(labelRule() + QStringLiteral("#lblPass {") + QssSkin::font(false) + QStringLiteral("}")
                          + QStringLiteral("#lblUser {") + QssSkin::font(false) + QStringLiteral("}"));
    for (Button *button : {ui->btnOkay, ui->btnCancel})
        setDialogColours(button);
    ui->u1->setStyleSheet(QssSkin::lineEdit());
    ui->u2->setStyleSheet(QssSkin::lineEdit());
}

void MyUI::initUi(Ui::VLNetworkInfo *ui)
{
    styleFrame(ui);
    // No dialog is passed in here, so the label rule goes on the parent of widget1; the form's
    // setupUi() must have run before.
    ui->widget1->parentWidget()->setStyleSheet(labelRule());
    for (Button *button : {ui->btnOkay, ui->btnCancel, ui->btnToNetwork})
        setDialogColours(button);
    ui->iconLabel->clear();
    ui->iconLabel->setPixmap(QApplication::style()
                                 ->standardIcon(QStyle::SP_MessageBoxInformation)
                                 .pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off));
}
