#pragma once

#include <QPointer>
#include <QWidget>

class ClearButton;
class QLineEdit;
class QStyleOptionFrame;

// A line edit made of parts: a widget at the left end, a frameless inner line edit in the
// middle and a clear button at the right end, over a rounded background. The composite
// holds the focus and hands keys and input-method events to the inner edit.
class ExtLineEdit : public QWidget
{
    Q_OBJECT

public:
    explicit ExtLineEdit(QWidget *parent = nullptr);

    void setLeftWidget(QWidget *widget) { m_leftWidget = widget; }
    QWidget *leftWidget() const { return m_leftWidget; }
    // The forms set its placeholder text and frame.
    QLineEdit *lineEdit() const { return m_lineEdit; }

    void retranslateUi();

    bool event(QEvent *event) override;
    // The inner edit's hint with its frame; the frame is off after the query.
    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

    void initStyleOption(QStyleOptionFrame *option) const;

private:
    bool deliverToLineEdit(QEvent *event);
    void updateGeometries();

    QPointer<QWidget> m_leftWidget;
    QLineEdit *m_lineEdit;
    ClearButton *m_clearButton;
};
