/*
 * Joins the magnifier button to the inner line edit, so that a press on the button comes out as
 * the edit's returnPressed signal, and keeps the button's size in step with the line.
 */
#include "SearchLineExtEdit.h"

#include "SearchButton.h"

#include <QLineEdit>
#include <QMenu>

SearchLineExtEdit::SearchLineExtEdit(QWidget *parent)
    : ExtLineEdit(parent)
    , m_searchButton(new SearchButton(this))
{
    setLeftWidget(m_searchButton);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SearchLineExtEdit::textChanged);
    // Pressing the magnifier searches like the Return key does.
    connect(m_searchButton, &QAbstractButton::pressed, lineEdit(), &QLineEdit::returnPressed);
    m_inactiveText = tr("Suche");
    // Changing a copy of the policy keeps the vertical setting of the base class.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
}

void SearchLineExtEdit::setMenu(QMenu *menu)
{
    // Setting the same menu again must not delete it. A null menu is allowed: menu() then makes a
    // new one on demand.
    if (QMenu *previous = m_searchButton->menu(); previous && previous != menu)
        previous->deleteLater();
    m_searchButton->setMenu(menu);
    resizeButton();
}

QMenu *SearchLineExtEdit::menu()
{
    if (!m_searchButton->menu()) {
        m_searchButton->setMenu(new QMenu(m_searchButton));
        if (isVisible())
            resizeButton();
    }
    return m_searchButton->menu();
}

void SearchLineExtEdit::retranslateUi()
{
    m_inactiveText = tr("Suche");
    ExtLineEdit::retranslateUi();
}

void SearchLineExtEdit::resizeEvent(QResizeEvent *event)
{
    resizeButton();
    ExtLineEdit::resizeEvent(event);
}

void SearchLineExtEdit::resizeButton()
{
    // The 8 extra pixels hold the 3 the button leaves left of its picture, and 5 on the right.
    m_searchButton->resize(m_searchButton->image().width() + 8, height());
}
