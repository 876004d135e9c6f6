#pragma once

#include "ExtLineEdit.h"

#include <QString>

class QMenu;
class SearchButton;

// The search line of the top bar and the search window: a composite line edit with a
// magnifier button at its left end, which acts like the Return key, and an optional
// drop-down menu on that button.
class SearchLineExtEdit : public ExtLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString inactiveText READ inactiveText WRITE setInactiveText)

public:
    explicit SearchLineExtEdit(QWidget *parent = nullptr);

    // Kept for the forms; the hint an empty line shows is the inner edit's placeholder.
    QString inactiveText() const { return m_inactiveText; }
    void setInactiveText(const QString &text) { m_inactiveText = text; }

    // The search button's menu; a menu held before is deleted later. The search line
    // does not take ownership.
    void setMenu(QMenu *menu);
    // The search button's menu, made empty (owned by the button) when there is none.
    QMenu *menu();

    void retranslateUi();

signals:
    void textChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void resizeButton();

    SearchButton *m_searchButton;
    QString m_inactiveText;
};
