#include "VLRichTextEdit2.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

VLRichTextEdit2::VLRichTextEdit2(QWidget *parent)
    : QWidget(parent)
    , m_titel(new QLineEdit(this))
    , m_edit(new QTextEdit(this))
{
    m_titel->setObjectName(QStringLiteral("titel"));
    m_edit->setObjectName(QStringLiteral("textEdit"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titel);
    layout->addWidget(m_edit);
}

void VLRichTextEdit2::setDocument(QTextDocument *document)
{
    m_document = document;
    if (document)
        m_edit->setHtml(document->toHtml());
}

void VLRichTextEdit2::close()
{
    if (m_document)
        m_document->setHtml(m_edit->toHtml());
    m_document = nullptr;
}

void VLRichTextEdit2::setTitel(const QString &titel)
{
    m_titel->setText(titel);
}

QString VLRichTextEdit2::titel() const
{
    return m_titel->text();
}

void VLRichTextEdit2::retranslateUi()
{
    m_titel->setPlaceholderText(tr("Titel"));
}
