// The look of the scenes page and its details panel. Both are built in code, so their
// overloads take the built widgets and reach the parts by their object names.
#include "MyUI.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "PageSzenen2.h"
#include "QssSkin.h"
#include "SzenenDetailsWidget.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

template<typename T = QWidget>
T *part(QWidget *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name));
}

void setSheet(QWidget *widget, const QString &sheet)
{
    if (widget)
        widget->setStyleSheet(sheet);
}

} // namespace

void MyUI::initUi(PageSzenen2 *page)
{
    setSheet(part(page, "trenner2"), QssSkin::bkg(260));
    QTreeWidget *tree = part<QTreeWidget>(page, "tree");
    setSheet(tree, QssSkin::bkg(103));
    setSheet(part(page, "widget"), QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)));
    // The details panel's texts sit on their own colour inside the page.
    const QString field = QssSkin::bkg(70) + QStringLiteral("; ") + QssSkin::color(100) + QStringLiteral("; ")
        + QssSkin::font(false) + QStringLiteral(";");
    if (SzenenDetailsWidget *details = page->sdWidget()) {
        details->plainTextEdit()->setStyleSheet(field);
        details->lblTitel()->setStyleSheet(field);
        details->lblProduktname()->setStyleSheet(field);
    }
    for (const char *name : {"btnReloadSzenenDir", "btnSzenenVerzeichnis"})
        if (Button *button = part<Button>(page, name))
            setStandardColours(button);
    // A selected scene keeps its text readable on the selection colour; the scene names
    // keep their size at every scale, the icons grow with it.
    const double s = ApplicationServices::currentScale();
    setSheet(tree, QStringLiteral("QTreeWidget { ") + QssSkin::bkg(103) + QStringLiteral("; selection-color: ")
                 + QssSkin::rgb(120) + QStringLiteral("; ") + QssSkin::color(100) + QStringLiteral("; icon-size: ")
                 + QStringLiteral("%1px").arg(25 * s, 0, 'g', -1) + QStringLiteral("; font: ")
                 + QStringLiteral("%1pt").arg(14) + QStringLiteral(" \"Verdana\"; }")
                 + QStringLiteral("QTreeWidget::item:selected { ") + QssSkin::bkg(102) + QStringLiteral("; }")
                 + QStringLiteral("QTreeWidget::item:disabled { ") + QssSkin::color(100) + QStringLiteral("; }"));
}

void MyUI::initUi(SzenenDetailsWidget *details)
{
    for (const char *name : {"labelPreview", "label_3", "label_2", "label"})
        setSheet(part(details, name), QssSkin::bkg(103));
    setStandardColours(details->btnSzeneLaden());
    setStandardColours(details->btnSzeneLoschen());
    for (const char *name : {"widget_2", "widget"})
        setSheet(part(details, name), QssSkin::bkg(103));
}
