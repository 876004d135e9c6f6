// The styling service's picture setters for clickable labels. They are compiled into this
// library, which owns ClickLabel, so that atlas_style never needs it.
#include "ClickLabel.h"
#include "MyUI.h"
#include "VLPsdManager.h"

void MyUI::setPixmap(ClickLabel *label, const QString &name)
{
    if (label)
        label->setPixmap(productImages()->pixmapFromName(name));
}

void MyUI::setPixmap(ClickLabel *label, int value)
{
    if (label)
        label->setPixmap(productImages()->icon(value));
}
