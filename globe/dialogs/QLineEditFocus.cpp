/*
 * Reacts to a press before the base class handles it, so in a clearing field the cursor is placed
 * in the already emptied text; mCleared keeps later presses from wiping what was typed.
 */
#include "QLineEditFocus.h"

#include <QMouseEvent>

void QLineEditFocus::mousePressEvent(QMouseEvent *event)
{
    if (mDialogType == EHRZDIALOG_CLEAR_ON_CLICK) {
        if (!mCleared) {
            setText(QString());
            mCleared = true;
        }
    } else if (event->button() == Qt::LeftButton) {
        emit SignalActivateKeyboard(this, mPartnerButton, mDialogType);
    }
    QLineEdit::mousePressEvent(event);
}
