// The generated font tableaux, loaded by the programs' own bitmap-font class.
#include "CGL_FontTableau.h"
#include "CartoFonts.h"
#include "FontTableau.h"
#include "GlTestContext.h"

#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FontTableauReadBack : public GlTestContext
{
};

TEST_F(FontTableauReadBack, BothTableFormsMeasureTextLikeTheFont)
{
    QString error;
    ASSERT_TRUE(CartoFonts::load(CartoFonts::defaultFolder(), &error)) << error.toStdString();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QFont font = CartoFonts::regular(24);
    const FontTableau tableau(font);
    ASSERT_TRUE(tableau.writeOldForm(temp.path(), QStringLiteral("DejaVuSans24"), &error)) << error.toStdString();
    ASSERT_TRUE(tableau.writeNewForm(temp.path(), QStringLiteral("dejavusans_24"), &error)) << error.toStdString();
    const std::string folder = temp.path().toStdString() + "/";

    CGL_FontTableau oldForm;
    std::string oldPicture = folder + "DejaVuSans24.png", oldTable = folder + "R_DejaVuSans24.bin";
    ASSERT_TRUE(oldForm.LoadPngAlpha(oldPicture, oldTable, 768, ETEXMODE_LINEAR));
    CGL_FontTableau newForm;
    ASSERT_TRUE(newForm.LoadPngAlphaNeu(folder + "dejavusans_24.png", folder + "dejavusans_24.rects", 768,
                                        ETEXMODE_LINEAR));

    // "Grüße" and "Öl" as the programs pass text: one Latin-1 byte per character.
    const QFontMetricsF metrics(font);
    for (const QString &word : {QStringLiteral("Grüße"), QStringLiteral("Öl")}) {
        const QByteArray latin1 = word.toLatin1();
        int expected = 0;
        for (QChar c : word)
            expected += qRound(metrics.horizontalAdvance(c));
        EXPECT_EQ(oldForm.FontWidth(latin1.constData()), expected) << word.toStdString();
        EXPECT_EQ(newForm.FontWidth(latin1.constData()), expected) << word.toStdString();
    }
    EXPECT_EQ(oldForm.FontHeight(), tableau.rects().at(' ').height());
    EXPECT_EQ(newForm.FontHeight(), oldForm.FontHeight());
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(newForm.mRects[i].left, oldForm.mRects[i].left) << i;
        EXPECT_EQ(newForm.mRects[i].bottom, oldForm.mRects[i].bottom) << i;
    }
}

} // namespace
