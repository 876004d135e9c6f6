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

    // Pulls the note back into its parent (the map view) when its top lies above it, more
    // than a quarter of its width lies beyond the left or right edge, or more than a
    // quarter of its height below the bottom; a note larger than the view goes to its
    // top-left corner.
    void reposition();

protected:
    // Shown or let go after a drag, the note checks that it can still be reached.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QTextDocument *m_document;
    TextItemBase *m_titel;
    bool m_editing = false;
};
