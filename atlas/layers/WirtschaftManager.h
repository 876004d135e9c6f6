#pragma once

#include <QObject>

// The controller of the signature panel, a plain object that the main window creates
// without parent and deletes.
class WirtschaftManager : public QObject
{
    Q_OBJECT

public:
    explicit WirtschaftManager(QObject *parent = nullptr);
};
