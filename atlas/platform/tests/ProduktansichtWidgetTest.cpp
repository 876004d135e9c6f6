// The product card: its states (empty, idle, busy) and what it reports, and the texts
// from the server shown as they are.
#include "Button.h"
#include "ProductDetailInfo.h"
#include "Produktansicht.h"
#include "QProgressIndicator.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>

namespace {

// Drives a single product card through its states, with no list or window around it, and reads its
// inner widgets by their object names. Where a test needs a product, it fills a record on its own
// stack and passes its address to the card. The card's reports are caught by a signal spy as a
// product id and a kind. The longest test is one sequence: each block relies on the state the
// block before has left, so its steps cannot be reordered freely.
class ProduktansichtTest : public testing::Test
{
protected:
    void SetUp() override { loadKnownColours(); }

    // The default type is enough for checks that every widget answers, such as isHidden(). A part
    // that is not found fails the test under its name.
    template <class T = QWidget>
    static T *part(Produktansicht &card, const char *name)
    {
        T *widget = card.findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QString text(Produktansicht &card, const char *name) { return part<QLabel>(card, name)->text(); }

    // The cover stays null, so a card filled from this record falls back to its default cover.
    static ProductDetailInfo record(const QString &id, const QString &title)
    {
        ProductDetailInfo info;
        info.productId = id;
        info.atlasId = id;
        info.title = title;
        info.description = QStringLiteral("Beschreibung von ") + title;
        return info;
    }

    TestServices services;
};

TEST_F(ProduktansichtTest, NewCardWaitsForItsProduct)
{
    Produktansicht card;
    EXPECT_FALSE(part<Button>(card, "btnApply")->isEnabled());
    // Asks isHidden() because the card itself is not shown here, and isVisible() would be false
    // for any of its children.
    EXPECT_TRUE(part(card, "progressBar")->isHidden());
    EXPECT_EQ(part<Button>(card, "btnApply")->text(), QStringLiteral("Auswählen"));
    // Searched directly, since part() would count the missing widget as a failure.
    EXPECT_EQ(card.findChild<QWidget *>(QStringLiteral("lblLaufzeit")), nullptr);
    EXPECT_TRUE(card.produktId().isEmpty());
}

TEST_F(ProduktansichtTest, RecordFillsTheCardAndAPressStartsIt)
{
    Produktansicht card;
    QPixmap fallback(30, 40);
    fallback.fill(Qt::magenta);
    card.setDefaultCover(fallback);
    ProductDetailInfo info = record(QStringLiteral("570310"), QStringLiteral("Weltatlas"));
    card.setProduktInfo(&info);
    // Needed for the isVisible() check on the progress bar further down: a child is visible only
    // while its parents are.
    card.show();
    EXPECT_EQ(card.produktId(), QStringLiteral("570310"));
    EXPECT_EQ(text(card, "lblTitel"), QStringLiteral("Weltatlas"));
    EXPECT_EQ(text(card, "lblDescription"), QStringLiteral("Beschreibung von Weltatlas"));
    // No cover of its own: the default cover.
    EXPECT_EQ(part<QLabel>(card, "lblCover")->pixmap(Qt::ReturnByValue).toImage(), fallback.toImage());
    EXPECT_TRUE(part<Button>(card, "btnApply")->isEnabled());
    QPixmap own(20, 20);
    own.fill(Qt::cyan);
    info.cover = own;
    // The same record, now with a cover of its own, must replace the default cover already on the
    // card.
    card.setProduktInfo(&info);
    EXPECT_EQ(part<QLabel>(card, "lblCover")->pixmap(Qt::ReturnByValue).toImage(), own.toImage());

    QSignalSpy reports(&card, &Produktansicht::signalButtonClicked);
    // The report is made inside the call: the spy has it before any event is processed.
    card.start();
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toString(), QStringLiteral("570310"));
    EXPECT_EQ(reports.at(0).at(1).toInt(), 4);
    EXPECT_FALSE(part<Button>(card, "btnApply")->isEnabled());
    EXPECT_TRUE(part<QProgressIndicator>(card, "indicator")->isAnimated());
    EXPECT_EQ(text(card, "lblStatus"), QStringLiteral("Inhalte werden geladen.."));

    // Busy: a second start does nothing, apply reports without touching the card.
    card.start();
    EXPECT_EQ(reports.count(), 1);
    card.setStatusText(QStringLiteral("Datensatz 1 von 2"));
    card.apply();
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(1).at(1).toInt(), 4);
    EXPECT_EQ(text(card, "lblStatus"), QStringLiteral("Datensatz 1 von 2"));

    // Zero is a real progress value and makes the bar appear.
    card.setProgressBar(0);
    EXPECT_TRUE(part(card, "progressBar")->isVisible());
    EXPECT_EQ(part<QProgressBar>(card, "progressBar")->value(), 0);

    // Takes back the status, the bar and the spinner, and frees the button without a new record
    // being set.
    card.reset();
    EXPECT_TRUE(text(card, "lblStatus").isEmpty());
    EXPECT_TRUE(part(card, "progressBar")->isHidden());
    EXPECT_FALSE(part<QProgressIndicator>(card, "indicator")->isAnimated());
    EXPECT_TRUE(part<Button>(card, "btnApply")->isEnabled());

    // Without a record the id is cleared but the old title stays, so only produktId() tells
    // whether the card holds a product.
    card.setProduktInfo(nullptr);
    EXPECT_TRUE(card.produktId().isEmpty());
    EXPECT_EQ(text(card, "lblTitel"), QStringLiteral("Weltatlas"));
}

TEST_F(ProduktansichtTest, RetranslationOfAHiddenCardKeepsItsStatus)
{
    Produktansicht card;
    card.setStatusText(QStringLiteral("Kopiere Dateien"));
    card.retranslateUi();
    EXPECT_EQ(text(card, "lblStatus"), QStringLiteral("Kopiere Dateien"));
}

TEST_F(ProduktansichtTest, MarkupFromTheServerIsShownLiterally)
{
    const QString markup = QStringLiteral("<b>Atlas</b><img src=\"/etc/hosts\">");
    Produktansicht card;
    ProductDetailInfo info = record(QStringLiteral("570310"), markup);
    info.description = markup;
    card.setProduktInfo(&info);
    for (const char *name : {"lblTitel", "lblDescription"}) {
        EXPECT_EQ(part<QLabel>(card, name)->textFormat(), Qt::PlainText) << name;
        // QLabel::text() returns the same string for rich text too, so this check proves nothing
        // about the display without the format check before it.
        EXPECT_EQ(text(card, name), markup) << name;
    }
}

} // namespace
