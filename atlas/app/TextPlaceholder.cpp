#include "TextPlaceholder.h"

#include "TextContent.h"

namespace TextPlaceholder {

bool qualifies(const QWidget *field, const QString &fieldName)
{
    if (const QWidget *parent = field->parentWidget()) {
        const QString parentName = parent->objectName();
        if (parentName == QLatin1String("textstyle") || parentName == QLatin1String("body_keyboard"))
            return true;
    }
    return field->objectName() == fieldName;
}

bool isPlaceholder(const QString &text)
{
    return text == TextContent::getTextPlaceHolder();
}

} // namespace TextPlaceholder
