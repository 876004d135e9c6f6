#pragma once

#include <QObject>

class QTextDocument;
class TextItemBase;

// A note on the map: a title line and a rich text, edited in the note editor while its
// editing state is on.
class NotizWidget : public QObject
{
    Q_OBJECT
public:
    explicit NotizWidget(QObject *parent = nullptr);
    ~NotizWidget() override;

    QTextDocument *document() const { return m_document; }
    TextItemBase *titelItem() const { return m_titel; }
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { m_editing = editing; }

private:
    QTextDocument *m_document;
    TextItemBase *m_titel;
    bool m_editing = false;
};
