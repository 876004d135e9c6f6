#pragma once

#include <QWidget>

namespace Ui {
class Produktansicht;
}

// The card of one atlas product: a marker strip, the cover, title and description, a
// status line, and a row with the busy indicator, the run time and the progress bar.
// Progress of the product's preparation is reported on it.
class Produktansicht : public QWidget
{
    Q_OBJECT

public:
    explicit Produktansicht(QWidget *parent = nullptr);
    ~Produktansicht() override;

    void setStatusText(const QString &text);
    // Shows the progress bar when it is hidden.
    void setProgressBar(int value);

public slots:
    void startAnimation();
    void stopAnimation();

private:
    Ui::Produktansicht *ui;
};
