/*
 * The phonetic key is made on bytes: the text is encoded as Windows-1252, handed to phonet and the
 * result decoded with the same codec. Replacing letters works on the QString itself, where a
 * character's position in one string of capitals selects its replacement from a list in the same
 * order. latinization() upper-cases its text first, so that this lookup finds small accented
 * letters too. Capitals, lists and codec are set up once and shared by later calls.
 */
#include "Sonderzeichen.h"

#include "Phonet.h"

#include <QStringList>
#include <QTextCodec>

#include <memory>

namespace {

// Position k belongs to entry k of replacements(); both have 35 entries, so a letter added here
// needs its entry at the same place there. "Ä" is at 5, where the list holds "AE" or "A".
const QString &accentedCapitals()
{
    static const QString capitals = QStringLiteral("ÀÁÂÃÅÄÆÇÐÈÉÊËÌÍÎÏİÑÒÓÔÕÖØŒŠßÞÙÚÛÜÝŸ");
    return capitals;
}

QStringList replacements(bool single)
{
    const QString ae = single ? QStringLiteral("A") : QStringLiteral("AE");
    const QString oe = single ? QStringLiteral("O") : QStringLiteral("OE");
    const QString ue = single ? QStringLiteral("U") : QStringLiteral("UE");
    const QString a = QStringLiteral("A");
    const QString e = QStringLiteral("E");
    const QString i = QStringLiteral("I");
    const QString o = QStringLiteral("O");
    const QString u = QStringLiteral("U");
    const QString y = QStringLiteral("Y");
    return {a, a, a, a, a, ae, ae, QStringLiteral("C"), QStringLiteral("D"), e, e, e, e, i, i, i, i, i,
            QStringLiteral("N"), o, o, o, o, oe, oe, oe, QStringLiteral("S"), QStringLiteral("ß"),
            QStringLiteral("Þ"), u, u, u, ue, y, y};
}

const QStringList &table(bool single)
{
    static const QStringList twoLetters = replacements(false);
    static const QStringList oneLetter = replacements(true);
    return single ? oneLetter : twoLetters;
}

} // namespace

QString Sonderzeichen::phonetik(const QString &text)
{
    // Looking a codec up by name compares it with every codec's names: once is enough.
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1252");
    const std::unique_ptr<QTextEncoder> encoder(codec->makeEncoder());
    const QByteArray bytes = encoder->fromUnicode(text);
    // A longer key is cut: 100 times "a" under a rule giving "ABC" yields 255 characters, not 300.
    char key[256] = {};
    const int length = phonet(bytes.constData(), key, int(sizeof key), 2);
    if (length < 0)
        return QString();
    return codec->toUnicode(key, length);
}

QString Sonderzeichen::replaceSonderzeichen(const QString &text, bool single)
{
    const QString &capitals = accentedCapitals();
    const QStringList &to = table(single);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int k = capitals.indexOf(c);
        if (k < 0)
            out.append(c);
        else
            out.append(to.at(k));
    }
    return out;
}

QString Sonderzeichen::latinization(const QString &text)
{
    QString sharpS = text;
    // Must come before toUpper(), which turns "ß" into "SS": "Straße" is to give "STRASE", not
    // "STRASSE".
    sharpS.replace(QStringLiteral("ß"), QStringLiteral("S"));
    return replaceSonderzeichen(sharpS.toUpper(), false);
}
