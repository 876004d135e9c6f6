/*
 * Changes one palette role of a widget in a copy of its palette and sets the copy back, so its
 * other roles keep their colours. The white and list forms end in SetWidgetColor, which passes
 * over a null widget.
 */
#include "CQTDialogHelper.h"

#include <QPalette>
#include <QWidget>

namespace {

void setRole(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
}

} // namespace

void CQTDialogHelper::SetWidgetColor(QWidget *widget, float r, float g, float b)
{
    // int() cuts the fraction off: 0.5 gives 127, 1.0 gives 255.
    if (widget)
        setRole(widget, QPalette::WindowText, QColor(int(r * 255), int(g * 255), int(b * 255)));
}

void CQTDialogHelper::SetWidgetsColor(QWidget **widgets, float r, float g, float b)
{
    // A null array ends the loop at once.
    for (QWidget **widget = widgets; widget && *widget; ++widget)
        SetWidgetColor(*widget, r, g, b);
}

void CQTDialogHelper::SetWhiteColor(QWidget *widget)
{
    SetWidgetColor(widget, 1.0f, 1.0f, 1.0f);
}

void CQTDialogHelper::SetWhiteColor(QWidget **widgets)
{
    SetWidgetsColor(widgets, 1.0f, 1.0f, 1.0f);
}

void CQTDialogHelper::SetBackgroundColor(QWidget *dialog)
{
    if (dialog)
        setRole(dialog, QPalette::Window, QColor(8, 118, 178));
}
