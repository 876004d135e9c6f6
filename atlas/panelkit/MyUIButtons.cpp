// The styling service's picture setter and standard colours for the program's buttons,
// compiled into this library, which owns Button.
#include "Button.h"
#include "MyUI.h"
#include "SCol.h"
#include "VLPsdManager.h"

void MyUI::setButton(Button *button, const QString &name, const QString &file)
{
    if (!button)
        return;
    button->pixmap = file.isEmpty() ? productImages()->pixmapFromName(name) : QPixmap(file);
}

void MyUI::setStandardColours(Button *button)
{
    button->backgroundColor = SCol::c(101);
    button->textColor = SCol::c(120);
    button->pressedBackground = SCol::c(170);
    button->pressedTextColor = SCol::c(100);
}
