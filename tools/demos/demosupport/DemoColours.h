#pragma once

#include <QByteArray>

// Takes the interface colours of a colour table given as its lines "<id>\t<r>,<g>,<b>\n",
// for the demos that need only a few of the product's colours. The colours are read from a
// file, so the lines go through a temporary one; nothing changes when it cannot be written.
void useDemoColours(const QByteArray &table);
