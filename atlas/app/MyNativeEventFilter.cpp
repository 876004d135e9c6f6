/*
 * Passes each native event on unchanged and returns the application's answer, where true stops Qt
 * from handling it.
 */
#include "MyNativeEventFilter.h"

#include "Application.h"

MyNativeEventFilter::MyNativeEventFilter(Application *application)
    : m_application(application)
{
}

bool MyNativeEventFilter::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    return m_application->nativeEventFilter(eventType, message, result);
}
