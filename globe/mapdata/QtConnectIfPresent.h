#pragma once

#include <QMetaObject>
#include <QObject>

// Connects a signal to the receiver's slot of that name when the receiver has one: the
// network objects connect to their owner's slots without knowing its class.
inline void ConnectIfPresent(QObject *sender, const char *signal, QObject *receiver, const char *slot)
{
    if (!receiver)
        return;
    const QByteArray normalised = QMetaObject::normalizedSignature(slot + 1);
    if (receiver->metaObject()->indexOfSlot(normalised.constData()) >= 0)
        QObject::connect(sender, signal, receiver, slot);
}
