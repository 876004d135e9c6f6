/*
 * Registers the object as the application services while it lives, and null afterwards.
 */
#include "BenchServices.h"

BenchServices::BenchServices(double scale, const QString &settingFile)
    : m_scale(scale)
    , m_settingFile(settingFile)
{
    install(this);
}

BenchServices::~BenchServices()
{
    install(nullptr);
}
