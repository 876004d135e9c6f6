/*
 * Collects the records of a description in a byte buffer. The methods put a tag and its values
 * into a string list and pass it to record(), which joins and encodes them, so the output follows
 * the order of the calls. Whether a distance goes through scaled() depends on the tag: with factor
 * 2, child() writes x = 10 as 10, while frameRef() writes it as 20. Order and nesting of the
 * records are up to the caller.
 */
#include "R3dWriter.h"

namespace {

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// Fields go out unescaped, so they must hold no TAB or line break: either would start a new field
// or record.
void R3dWriter::record(const QStringList &fields)
{
    // The bitmap fonts draw one glyph per byte: labels must be single Latin-1 bytes.
    mBytes += fields.join(QLatin1Char('\t')).toLatin1();
    mBytes += "\r\n";
}

void R3dWriter::comment(const QString &text)
{
    record({QStringLiteral("# ") + text});
}

void R3dWriter::include(const QString &file)
{
    record({QStringLiteral("$INCLUDE"), file});
}

void R3dWriter::name(const char *type, const QString &nodeName)
{
    record({QStringLiteral("NAME"), QLatin1String(type), nodeName});
}

void R3dWriter::ref(const QString &nodeName)
{
    record({QStringLiteral("REF"), nodeName});
}

// The position stays at 1x, as do the distances in content(), irect(), frect() and sliderLimit();
// scaling them here too would apply the factor twice.
void R3dWriter::child(const QString &nodeName, int x, int y, const char *align)
{
    record({QStringLiteral("CHILD"), nodeName, number(x), number(y), QLatin1String(align)});
}

void R3dWriter::content(const QString &nodeName, int x, int y, const char *align)
{
    record({QStringLiteral("CONTENT"), nodeName, number(x), number(y), QLatin1String(align)});
}

void R3dWriter::irect(int index, int left, int top, int right, int bottom)
{
    record({QStringLiteral("IRECT"), number(index), number(left), number(top), number(right), number(bottom)});
}

void R3dWriter::frect(int left, int top, int right, int bottom, const char *align)
{
    record({QStringLiteral("FRECT"), number(left), number(top), number(right), number(bottom), QLatin1String(align)});
}

void R3dWriter::sliderLimit(const char *orientation, int length)
{
    record({QStringLiteral("SLIDERLIMIT"), QLatin1String(orientation), number(length)});
}

void R3dWriter::frameRef(const QString &nodeName, int x, int y, const char *align, const char *stretch)
{
    record({QStringLiteral("FRAMEREF"), nodeName, number(scaled(x)), number(scaled(y)), QLatin1String(align),
            QLatin1String(stretch)});
}

// Only the position is scaled; maxLength and blinkPeriod are the same in both descriptions.
void R3dWriter::textParams(int x, int y, int maxLength, int blinkPeriod)
{
    record({QStringLiteral("TPARAMS"), number(scaled(x)), number(scaled(y)), number(maxLength), number(blinkPeriod)});
}

// sx and sy are written without the factor. QString::number() uses a decimal point in every locale
// and six significant digits, so 0.1f comes out as 0.1 despite the widening to double.
void R3dWriter::optionPos(int x, int y, float sx, float sy)
{
    record({QStringLiteral("OPOS"), number(scaled(x)), number(scaled(y)), QString::number(double(sx)),
            QString::number(double(sy))});
}

void R3dWriter::line(const QString &rgba, int x0, int y0, int x1, int y1)
{
    record({QStringLiteral("LINE"), rgba, number(scaled(x0)), number(scaled(y0)), number(scaled(x1)),
            number(scaled(y1))});
}

void R3dWriter::buttonRadius(int radius)
{
    record({QStringLiteral("BRADIUS"), number(scaled(radius))});
}

void R3dWriter::diskRadius(int radius)
{
    record({QStringLiteral("RADIUS"), number(scaled(radius))});
}

// The value is scaled whatever the word is, so only distances belong here.
void R3dWriter::listProperty(const char *word, int value)
{
    record({QStringLiteral("PROPERTY"), QLatin1String(word), number(scaled(value))});
}

// Writes a NAME record like name() does, but with the fixed type LISTBOX and two scaled offsets
// added.
void R3dWriter::listBox(const QString &nodeName, int offsetX, int offsetY)
{
    record({QStringLiteral("NAME"), QStringLiteral("LISTBOX"), nodeName, number(scaled(offsetX)),
            number(scaled(offsetY))});
}

void R3dWriter::text(const char *language, const QString &text)
{
    record({QStringLiteral("TEXT"), QLatin1String(language), text});
}

void R3dWriter::files(const QStringList &fields)
{
    record(QStringList{QStringLiteral("FILES")} + fields);
}

void R3dWriter::color(const QString &colourName, double r, double g, double b, double a)
{
    record({QStringLiteral("COLOR"), colourName, QString::number(r), QString::number(g), QString::number(b),
            QString::number(a)});
}

// A negative state leaves the last field out altogether; 0 is a real state and is written.
void R3dWriter::colorRef(const char *slot, const QString &colourName, int state)
{
    QStringList fields{QStringLiteral("COLORREF"), QLatin1String(slot), colourName};
    if (state >= 0)
        fields << number(state);
    record(fields);
}

// The parameter hides the number() helper of this file, hence the direct call of
// QString::number().
void R3dWriter::group(int number)
{
    record({QStringLiteral("GROUP"), QString::number(number)});
}

void R3dWriter::status(const QStringList &words)
{
    record(QStringList{QStringLiteral("STATUS")} + words);
}

void R3dWriter::buttonProperties(const QStringList &words)
{
    record(QStringList{QStringLiteral("BTPROP")} + words);
}

void R3dWriter::fade(float minimum, float maximum)
{
    record({QStringLiteral("TMINMAX"), QString::number(double(minimum)), QString::number(double(maximum))});
}

void R3dWriter::tooltip(const QString &stringName)
{
    record({QStringLiteral("TOOLTIPP"), stringName});
}
