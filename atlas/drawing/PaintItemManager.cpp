#include "PaintItemManager.h"

PaintItemManager::PaintItemManager(QObject *parent) : PaintItemBasis(parent)
{
}
