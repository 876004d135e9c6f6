/*
 * The constructor only passes the parent on to QObject.
 */
#include "ViewControl.h"

ViewControl::ViewControl(QObject *parent)
    : QObject(parent)
{
}
