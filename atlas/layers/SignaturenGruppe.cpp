/*
 * Deletes the group's signatures, which needs their complete type here.
 */
#include "SignaturenGruppe.h"

#include "PsdLayerInfoQt.h"

SignaturenGruppe::~SignaturenGruppe()
{
    qDeleteAll(items);
}
