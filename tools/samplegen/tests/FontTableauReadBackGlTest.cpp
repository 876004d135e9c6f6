// The generated font tableaux, loaded by the programs' own bitmap-font class.
#include "CGL_FontTableau.h"
#include "CartoFonts.h"
#include "FontTableau.h"
#include "GlTestContext.h"

#include <QFontMetricsF>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

namespace {

class FontTableauReadBack : public GlTestContext
{
protected:
    // Draws "L" with its lower edge at y = 4 into a 64 x 64 frame and answers, per row from
    // the bottom, how many pixels carry ink.
    std::vector<int> drawL(const CGL_FontTableau &font)
    {
        QOpenGLFramebufferObject frame(64, 64);
        EXPECT_TRUE(frame.bind());
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 64, 0, 64, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        font.DrawStringRawUc("L", 4, 4);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        std::vector<unsigned char> pixels(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        frame.release();
        std::vector<int> ink(64, 0);
        for (int row = 0; row < 64; ++row)
            for (int column = 0; column < 64; ++column)
                ink[row] += pixels[(row * 64 + column) * 4] > 128;
        return ink;
    }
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

    // One "L" drawn from each form: the same pixels, its foot at the bottom.
    const std::vector<int> oldInk = drawL(oldForm);
    const std::vector<int> newInk = drawL(newForm);
    EXPECT_EQ(oldInk, newInk);
    int lowest = -1, highest = -1;
    for (int row = 0; row < int(newInk.size()); ++row) {
        if (newInk[row] == 0)
            continue;
        if (lowest < 0)
            lowest = row;
        highest = row;
    }
    ASSERT_GE(lowest, 0);
    ASSERT_GT(highest, lowest + 4);
    // Rows count from the bottom as OpenGL reads them back: the bar of the L is the lowest.
    EXPECT_GT(newInk[lowest], 2 * newInk[highest]);
}

} // namespace
