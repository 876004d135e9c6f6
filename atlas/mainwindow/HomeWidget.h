#pragma once

#include <QWidget>

class QVBoxLayout;

// The home panel of the main window; it hosts the product-card list once a product runs.
class HomeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HomeWidget(QWidget *parent = nullptr);

    // Takes the list into the panel (the panel becomes its parent).
    void setProduktWidget(QWidget *widget);
    QWidget *produktWidget() const { return m_produktWidget; }

private:
    QVBoxLayout *m_layout;
    QWidget *m_produktWidget = nullptr;
};
