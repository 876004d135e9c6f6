#pragma once

#include <QWidget>

class QTextDocument;
class TextItemBase;

// A note on the map: a title line and a rich text, edited in the note editor while its
// editing state is on. The widget lies over the map view and shows the note's text on
// its paper.
class NotizWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NotizWidget(QWidget *parent = nullptr);
    ~NotizWidget() override;

    QTextDocument *document() const { return m_document; }
    TextItemBase *titelItem() const { return m_titel; }
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { m_editing = editing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTextDocument *m_document;
    TextItemBase *m_titel;
    bool m_editing = false;
};
