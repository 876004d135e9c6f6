#include "UbersichtenWidget2.h"

#include "PageSzenen2.h"

UbersichtenWidget2::UbersichtenWidget2(QWidget *parent)
    : QWidget(parent)
    , m_pageSzenen(new PageSzenen2(this))
{
    setObjectName(QStringLiteral("kartenbrowserwidget2"));
}
