/*
 * Decides by object names which fields qualify, and compares text exactly with the current
 * language's placeholder.
 */
#include "TextPlaceholder.h"

#include "Application.h"

namespace TextPlaceholder {

bool qualifies(const QWidget *field, const QString &fieldName)
{
    // A field without a parent can qualify only by its own name.
    if (const QWidget *parent = field->parentWidget()) {
        const QString parentName = parent->objectName();
        if (parentName == QLatin1String("textstyle") || parentName == QLatin1String("body_keyboard"))
            return true;
    }
    return field->objectName() == fieldName;
}

QString text()
{
    return Application::language() == QLatin1String("de") ? QStringLiteral("Hier Text eingeben..")
                                                         : QStringLiteral("Enter text here..");
}

bool isPlaceholder(const QString &candidate)
{
    // After a language switch, a placeholder left from the other language no longer matches.
    return candidate == text();
}

} // namespace TextPlaceholder
