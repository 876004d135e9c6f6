/*
 * Extends the base comparison by the extension fields, so entries whose base parts differ are
 * never equal, while two that differ in extText2 alone still are.
 */
#include "RegisterNodeInfoExt.h"

bool RegisterNodeInfoExt::operator==(const RegisterNodeInfoExt &other) const
{
    return RegisterNodeInfo::operator==(other)
        && extTexts1 == other.extTexts1
        && signatureCode == other.signatureCode
        && extText1 == other.extText1
        && extTexts2 == other.extTexts2
        && extNumber == other.extNumber
        && extText3 == other.extText3
        && extText4 == other.extText4
        && extText5 == other.extText5
        && polygonText == other.polygonText
        && extPolygon == other.extPolygon;
}
