#pragma once

#include <QAbstractNativeEventFilter>

class Application;

// Hands every native event to the application's virtual hook.
class MyNativeEventFilter : public QAbstractNativeEventFilter
{
public:
    explicit MyNativeEventFilter(Application *application);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    Application *m_application;
};
