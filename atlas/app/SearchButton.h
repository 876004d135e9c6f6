#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QMenu;

// The magnifier at the left end of a search line. Pressing it starts the search; with a
// menu, the menu runs first and the search follows once it has closed.
class SearchButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SearchButton(QWidget *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    // The button does not take ownership.
    void setMenu(QMenu *menu) { m_menu = menu; }
    QPixmap image() const { return m_image; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QMenu *m_menu = nullptr;
    QPixmap m_image;
};
