/*
 * Lets a test answer a LineInputDialog whose call blocks until the dialog closes, by queuing the
 * answer beforehand.
 */
#pragma once

#include "LineInputDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Answers the next modal dialog from inside its loop: types `text` and confirms, or cancels.
inline void answerNextDialog(bool confirm, const QString &text, QLineEdit::EchoMode *seenMode = nullptr)
{
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<LineInputDialog *>(QApplication::activeModalWidget());
        // No such dialog is up yet, so the same answer is queued again for a later pass of the
        // event loop.
        if (!dialog)
            return answerNextDialog(confirm, text, seenMode);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        if (seenMode)
            *seenMode = edit->echoMode();
        if (!confirm) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        edit->setText(text);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    });
}
