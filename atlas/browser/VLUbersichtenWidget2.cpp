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
    // Below the top bar, whose search line and help button stay in reach, and inside the main
    // window's sides and the screen: on a screen 768 pixels high the window manager pushed a
    // taller browser up over the top bar, and a browser wider than half the main window ran
    // past its right edge. The screen gives the lower edge, since the main window may not
    // have its final height yet when the browser is first placed.
    const QScreen *screen = QGuiApplication::screenAt(main.center());
    const int bottom = screen ? screen->availableGeometry().bottom() : main.bottom();
    const QRect free(QPoint(main.left(), main.top() + mainHeaderHeight()), QPoint(main.right(), bottom));
    // Made before its pages were filled, the window is lower than they ask for; they take no
    // less than that height where the screen has room for it.
    QRect wanted = *placed;
    wanted.setHeight(qMax(wanted.height(), sizeHint().height()));
    const QRect kept = BrowserWindowGeometry::keptInFreeArea(free, wanted, minimumSizeHint());
    move(kept.topLeft());
    resize(kept.size());
}
