#pragma once

#include <QObject>

// Looks for program and content updates on the content server and offers them. The
// application makes one on first use, without a parent.
class UpdateManager : public QObject
{
    Q_OBJECT

public:
    explicit UpdateManager(QObject *parent = nullptr);
};
