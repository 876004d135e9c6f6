/*
 * Shows a borderless tool window filled by a single line edit and hands Return on to the main
 * widget. Init stores the offset from the main window's corner, and SetRelativePosition reuses it
 * for later moves, so Init has to run first.
 */
#include "CQtSucheingabeDialog.h"

#include "CStr.h"
#include "DialogTitleStrip.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

CQtSucheingabeDialog::CQtSucheingabeDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtSucheingabeDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(162, 20);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    lineEditSuche = new QLineEdit(this);
    lineEditSuche->setObjectName(QStringLiteral("lineEditSuche"));
    lineEditSuche->setGeometry(0, 0, 162, 20);
    lineEditSuche->setFocusPolicy(Qt::ClickFocus);
    lineEditSuche->setPlaceholderText(QCoreApplication::translate("CQtSucheingabeDialog", "Suchen..."));
}

void CQtSucheingabeDialog::Init(int x, int y, int dx, int dy)
{
    // Qt hides a widget when its window flags change, so the box has to be shown after Init.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Placed by the program: the window system must not choose another place.
    setAttribute(Qt::WA_Moved);
    mDx = dx;
    mDy = dy;
    // With x 100 and dx 20 the box lands at 120; SetRelativePosition later forms the same sum.
    move(x + dx, y + dy);
    ConnectToMainWidget(lineEditSuche, SIGNAL(returnPressed()), mParent, SLOT(SlotSucheOkButton()));
}

QString CQtSucheingabeDialog::GetSuchText() const
{
    return lineEditSuche->text();
}

void CQtSucheingabeDialog::SetLanguage(ELanguage language)
{
    CQtStandardDialog::SetLanguage(language);
    lineEditSuche->setPlaceholderText(QString::fromUtf8(CStr::t(2600)));
}

void CQtSucheingabeDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        lineEditSuche->setPlaceholderText(QCoreApplication::translate("CQtSucheingabeDialog", "Suchen..."));
    CQtStandardDialog::changeEvent(event);
}
