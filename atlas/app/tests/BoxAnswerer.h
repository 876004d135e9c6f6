#pragma once

#include "MessageWidget.h"
#include "TitleBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// Answers the message boxes a call opens, in order, from inside their modal loops, and
// keeps what each box said. Boxes beyond the given answers are closed with Escape and
// counted, so a test that expects fewer boxes fails instead of hanging.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QList<QMessageBox::StandardButton> answers)
        : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { answerOpenBox(); });
        m_timer.start();
    }

    QStringList titles;
    QStringList texts;
    QList<Qt::TextFormat> formats;
    int unexpected = 0;

private:
    void answerOpenBox()
    {
        auto *box = qobject_cast<MessageWidget *>(QApplication::activeModalWidget());
        if (!box || box == m_last)
            return;
        m_last = box;
        titles << (box->header() ? box->header()->titel() : box->windowTitle());
        texts << box->text();
        formats << box->textFormat();
        if (m_answers.isEmpty()) {
            ++unexpected;
            box->reject();
            return;
        }
        const QMessageBox::StandardButton answer = m_answers.takeFirst();
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
    }

    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
    QPointer<MessageWidget> m_last;
};
