#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class ProductDetailInfo;
class QButtonGroup;

namespace Ui {
class Produktansicht;
}

// The card of one atlas product: a marker strip, the cover, title and description, a
// status line, and a row with the busy indicator, the progress bar and "Auswählen".
// Pressing the button reports the product with kind 4; the card stays busy until its
// owner resets it. Progress of the product's preparation is reported on it.
class Produktansicht : public QWidget
{
    Q_OBJECT

public:
    explicit Produktansicht(QWidget *parent = nullptr);
    ~Produktansicht() override;

    QString produktId() const { return m_produktId; }
    // Shows the record; null only forgets the product id.
    void setProduktInfo(ProductDetailInfo *info);
    // The picture shown for a record without a cover of its own.
    void setDefaultCover(const QPixmap &cover) { m_defaultCover = cover; }

    // Presses "Auswählen" as the user would; nothing while it is disabled.
    void start();
    // Reports kind 4 without touching the card.
    void apply();
    void setStatusText(const QString &text);
    // Shows the progress bar when it is hidden.
    void setProgressBar(int value);
    void hideProgressBar();
    // Back to idle: no status, no progress bar, indicator stopped, button enabled.
    void reset();
    // The style sheet of the card's frame.
    void changeHighlight(const QString &styleSheet);
    void retranslateUi();

signals:
    void signalButtonClicked(const QString &produktId, int kind);

public slots:
    void slotButtonClicked(int kind);
    // Back to the normal background.
    void slotChangeHighlight();
    void startAnimation();
    void stopAnimation();

private:
    QString m_produktId;
    QButtonGroup *m_buttons;
    Ui::Produktansicht *ui;
    QPixmap m_defaultCover;
};
