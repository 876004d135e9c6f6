/*
 * Any mouse button's press emits the label's id.
 */
#include "Label.h"

Label::Label(QWidget *parent) : QLabel(parent)
{
}

void Label::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    // Sends -1 until setId is called.
    emit signalClicked(m_id);
}
