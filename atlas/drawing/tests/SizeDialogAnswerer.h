#pragma once

#include "ResizeImageDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QTest>
#include <QTimer>

// Answers the picture-size dialogs a call opens, in order, from inside their modal loops:
// types the given width and height and confirms with Return, or cancels with Escape. It
// keeps the size each dialog opened with. Dialogs beyond the answers are cancelled and
// counted, so a test that expects fewer dialogs fails instead of hanging.
class SizeDialogAnswerer : public QObject
{
public:
    struct Answer
    {
        bool confirm;
        int width = 0;
        int height = 0;
    };
    static Answer confirm(int width, int height) { return {true, width, height}; }
    static Answer cancel() { return {false}; }

    explicit SizeDialogAnswerer(QList<Answer> answers = {})
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answerOpenDialog(); });
        m_timer.start(5);
    }

    QList<QSizeF> opened;
    int unexpected = 0;

private:
    void answerOpenDialog()
    {
        auto *dialog = qobject_cast<ResizeImageDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_last)
            return;
        m_last = dialog;
        auto *width = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("widthSpinBox"));
        auto *height = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("heightSpinBox"));
        opened << QSizeF(width->value(), height->value());
        if (m_answers.isEmpty()) {
            ++unexpected;
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        const Answer answer = m_answers.takeFirst();
        // A kept aspect ratio would tie the two fields together.
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            box->setChecked(false);
        if (!answer.confirm) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        typeInto(width, answer.width);
        typeInto(height, answer.height);
        QTest::keyClick(height, Qt::Key_Return);
    }

    static void typeInto(QDoubleSpinBox *box, int value)
    {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(value));
    }

    QList<Answer> m_answers;
    QTimer m_timer;
    QPointer<ResizeImageDialog> m_last;
};
