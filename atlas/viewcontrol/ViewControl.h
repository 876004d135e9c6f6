#pragma once

#include <QObject>

// The base of the product's view control: a plain object with no state of its own.
class ViewControl : public QObject
{
    Q_OBJECT
public:
    explicit ViewControl(QObject *parent = nullptr);
};
