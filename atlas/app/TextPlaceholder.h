#pragma once

#include <QString>
#include <QWidget>

// The rule by which the text fields of the text tool and the on-screen keyboard empty
// themselves when they still show the drawing layer's placeholder of a new text item.
namespace TextPlaceholder {

// A field qualifies when its parent is the text tool panel ("textstyle") or the
// on-screen keyboard ("body_keyboard"), or when it carries the form's own name for it.
bool qualifies(const QWidget *field, const QString &fieldName);
// The text a new text item of the drawing layer shows until the user types, in the
// current interface language.
QString text();
// Whether the text is exactly the placeholder in the current interface language.
bool isPlaceholder(const QString &text);

} // namespace TextPlaceholder
