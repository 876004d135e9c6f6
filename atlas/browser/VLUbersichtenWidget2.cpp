#include "VLUbersichtenWidget2.h"
#include "ui_UbersichtenWidget2.h"

#include "BrowserWindowGeometry.h"
#include "MyUI.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>

namespace {

QString homePanelName()
{
    return QStringLiteral("homewidget");
}

} // namespace

VLUbersichtenWidget2::VLUbersichtenWidget2(QWidget *parent)
    : UbersichtenWidget2(parent)
{
    fullGeometry = true;
    keepPosition = true;
    centreWhenUnplaced = true;
    raiseOnPress = false;
    connect(ui->btnClose, &QAbstractButton::clicked, this, &VLBasisWidget::slotClose);
    connect(ui->btnMinMax, &QAbstractButton::clicked, this, &VLUbersichtenWidget2::slotShowMinMax);
    sizeGrip = new QSizeGrip(this);
    resize(0, 0);
    adjustSize();
}

void VLUbersichtenWidget2::zeige()
{
    checkCheckedButtons();
    const bool toFront = raisesWhenShown();
    if (toFront)
        raise();
    if (ui->btnMinMax->isChecked()) {
        ui->btnMinMax->setChecked(false);
        show();
        emit ui->btnMinMax->clicked(false);
    } else {
        show();
    }
    // In front, the browser takes the keys too: Esc went to the main window behind it, which
    // asked to end the program.
    if (toFront)
        activateWindow();
}

bool VLUbersichtenWidget2::raisesWhenShown() const
{
    const QWidget *home = parentWidget()
        ? parentWidget()->findChild<QWidget *>(homePanelName(), Qt::FindDirectChildrenOnly)
        : nullptr;
    return !home || !home->isVisible();
}

void VLUbersichtenWidget2::schliessen()
{
    VLBasisWidget::schliessen();
    emit signalClosed(objectName());
}

void VLUbersichtenWidget2::slotShowMinMax()
{
    if (ui->btnMinMax->isChecked()) {
        m_normalGeometry = geometry();
        MyUI::instance()->setButton(ui->btnMinMax, QStringLiteral("minimieren"), QString());
        updateMinMaxToolTip();
        maximizeWindowForScreen();
    } else {
        MyUI::instance()->setButton(ui->btnMinMax, QStringLiteral("maximieren"), QString());
        updateMinMaxToolTip();
        setGeometry(m_normalGeometry);
    }
    ui->btnMinMax->update();
}

void VLUbersichtenWidget2::maximizeWindowForScreen()
{
    QList<QRect> screens;
    QList<QRect> available;
    for (const QScreen *screen : QGuiApplication::screens()) {
        screens << screen->geometry();
        available << screen->availableGeometry();
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect fallback = primary ? primary->availableGeometry() : QRect();
    setGeometry(BrowserWindowGeometry::maximisedArea(m_normalGeometry.topLeft(), screens, available, fallback));
}

void VLUbersichtenWidget2::centerToParent()
{
    const QRect main = mainRect();
    const std::optional<QRect> placed = BrowserWindowGeometry::centredOverMain(main, geometry());
    if (!placed)
        return;
    // Below the top bar, whose search line and help button stay in reach.
    move(placed->left(), qMax(placed->top(), main.top() + mainHeaderHeight()));
    resize(placed->width(), placed->height());
}
