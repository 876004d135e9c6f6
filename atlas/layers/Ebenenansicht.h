#pragma once

#include <QWidget>

class EbenenInfo;
class QAbstractButton;
class QButtonGroup;

namespace Ui {
class Ebenenansicht;
}

// One row of the layer page: a check box for the layer's content, its title and a check
// box for its labelling, over a thin separator. Layers of a radio chapter show radio
// images on their content box. The page gives each row its number and its layer record,
// empties rows it no longer needs and fills them again later.
class Ebenenansicht : public QWidget
{
    Q_OBJECT

public:
    // Button ids: 0 the content box, 1 the labelling box, 2 the title.
    explicit Ebenenansicht(QWidget *parent = nullptr);
    ~Ebenenansicht() override;

    void initUi();
    // The style sheet of the box with that id, radio images for a radio chapter's content
    // box; empty for any other id.
    static QString style(int id, bool radio);

    // Shows the layer; the record stays the caller's and must outlive the row's use of it.
    void setInfo(EbenenInfo *info);
    EbenenInfo *info() const { return m_info; }
    // Forgets the record: both boxes hidden, unchecked and enabled, the title "...".
    void reset();

    QAbstractButton *button(int id) const;
    // Sets a box without emitting signalButtonClicked.
    void setChecked(int id, bool checked);
    bool isChecked(int id) const;
    QString titel() const;
    // Every row counts for the page's content size.
    bool isShown() const { return true; }

    Ui::Ebenenansicht *form() const { return ui; }

    // The row's index in the page's list; -1 while the row is not in use.
    int index = -1;

public slots:
    void slotButtonClicked(int id);

signals:
    // A box or the title was clicked; the boxes already show their new state.
    void signalButtonClicked(int index, int id);

private:
    Ui::Ebenenansicht *ui;
    QButtonGroup *m_group;
    EbenenInfo *m_info = nullptr;
};
