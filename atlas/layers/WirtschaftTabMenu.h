#pragma once

#include "VLWidget.h"

class LegendePage;

// The signature panel of economic maps ("stempelwidget"). It emits signalClose() when
// the user closes it. This is its frame: the group pages come with the panel's own work.
class WirtschaftTabMenu : public VLWidget
{
    Q_OBJECT

public:
    explicit WirtschaftTabMenu(QWidget *parent = nullptr);

    // The page of that object name among the panel's descendants; null when none.
    LegendePage *getPage(const QString &name) const;
    // The page of the chosen group, "page_item" and the group's index.
    LegendePage *getActivePage() const;

    void retranslateUi() {}

signals:
    void signalClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int m_currentGroup = 0;
};
