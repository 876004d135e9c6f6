#include "QssSkin.h"

#include "ApplicationServices.h"
#include "SCol.h"

namespace {

const int standardPointSize = 12;

} // namespace

QString QssSkin::rgb(const QColor &colour)
{
    if (colour.alpha() == 255)
        return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

QString QssSkin::rgb(int id)
{
    return rgb(SCol::c(id));
}

QString QssSkin::bkg(int id)
{
    return bkg(SCol::c(id));
}

QString QssSkin::bkg(const QColor &colour)
{
    return QStringLiteral("background-color: ") + rgb(colour);
}

QString QssSkin::color(int id)
{
    return QStringLiteral("color: ") + rgb(id);
}

QString QssSkin::font(bool bold)
{
    return QStringLiteral("font: ") + (bold ? QStringLiteral("bold ") : QString())
        + QStringLiteral("%1pt").arg(standardPointSize) + QStringLiteral(" \"Verdana\"");
}

QString QssSkin::sizePx(int n)
{
    if (n < 0)
        return QStringLiteral("0px");
    return QStringLiteral("%1px").arg(n * ApplicationServices::currentScale());
}

QString QssSkin::bkgGradient(int from, int to, const QPoint &start, const QPoint &end)
{
    return QStringLiteral("background-color: qlineargradient(spread:pad, ")
        + QStringLiteral("x1:%1, y1:%2, ").arg(start.x()).arg(start.y())
        + QStringLiteral("x2:%1, y2:%2, ").arg(end.x()).arg(end.y())
        + QStringLiteral("stop:0 ") + rgb(from) + QStringLiteral(", stop:1 ") + rgb(to)
        + QStringLiteral(");");
}

QString QssSkin::pushbutton()
{
    return QStringLiteral("QPushButton { %1; %2;%3; border: %4 solid %5; padding-top: %6; "
                          "padding-right: %7; padding-bottom: %8; padding-left: %9}")
               .arg(bkg(70), color(100), font(false), sizePx(1), rgb(70), sizePx(2), sizePx(25),
                    sizePx(2), sizePx(25))
        + QStringLiteral("QPushButton:disabled { %1; }").arg(color(102));
}

QString QssSkin::dialogButtonBox()
{
    return QStringLiteral("QDialogButtonBox { button-layout: 1; %1; %2; %3; border: %4 solid %5;}")
        .arg(bkg(80), color(100), font(false), sizePx(5), rgb(80));
}

QString QssSkin::progressBar()
{
    // The chunk has the gradient of the panel title bars.
    return QStringLiteral("QProgressBar { %1; border: none; }").arg(bkg(100))
        + QStringLiteral("QProgressBar::chunk { %1; }")
              .arg(bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0)));
}
