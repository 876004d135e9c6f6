/*
 * References three resource collections by name, so the linker keeps their registration code.
 */
#include "VelmoraResources.h"

#include <QtGlobal>

void initVelmoraResources()
{
    Q_INIT_RESOURCE(lang);
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(licence);
}
