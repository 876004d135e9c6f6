// The styling service's picture setter for the program's buttons, compiled into this
// library, which owns Button.
#include "Button.h"
#include "MyUI.h"
#include "VLPsdManager.h"

void MyUI::setButton(Button *button, const QString &name, const QString &file)
{
    if (!button)
        return;
    button->pixmap = file.isEmpty() ? productImages()->pixmapFromName(name) : QPixmap(file);
}
