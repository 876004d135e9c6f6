/*
 * Installs itself on construction; destruction installs null, not the services that stood before.
 */
#include "StandInServices.h"

StandInServices::StandInServices(double scale, const QString &settingFile)
    : m_scale(scale)
    , m_settingFile(settingFile)
{
    install(this);
}

StandInServices::~StandInServices()
{
    install(nullptr);
}
