#pragma once

#include <QWidget>

class ProduktWidget2;
class QVBoxLayout;

// The product chooser window: the product cards and the network settings. While
// `interceptClose` is set, closing it only emits signalClose().
class VLProduktSelectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLProduktSelectWidget(QWidget *parent = nullptr);

    void setProduktWidget(ProduktWidget2 *widget);
    void retranslateUi();

    bool interceptClose = true;

signals:
    void signalClose();
    void signalNetwork();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QVBoxLayout *m_layout;
};
