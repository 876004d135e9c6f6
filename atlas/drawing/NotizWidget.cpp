#include "NotizWidget.h"

#include "TextItemBase.h"

#include <QTextDocument>

NotizWidget::NotizWidget(QObject *parent)
    : QObject(parent)
    , m_document(new QTextDocument(this))
    , m_titel(new TextItemBase)
{
}

NotizWidget::~NotizWidget()
{
    delete m_titel;
}
