#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes an interface description of the globe program (".r3d"): one record per line, fields
// separated by TAB, CR LF line ends, Latin-1 text. The writer knows which tags the loader
// multiplies by the display's pixel-ratio factor and which it takes as written: the caller
// always gives 1x values, and the writer doubles the unscaled ones for the 2x description.
class R3dWriter
{
public:
    explicit R3dWriter(int factor) : mFactor(factor) {}

    int factor() const { return mFactor; }

    void comment(const QString &text);
    void include(const QString &file);
    void name(const char *type, const QString &nodeName);
    void ref(const QString &nodeName);
    // Scaled by the loader.
    void child(const QString &nodeName, int x, int y, const char *align = "LEFT_TOP");
    void content(const QString &nodeName, int x, int y, const char *align);
    void irect(int index, int left, int top, int right, int bottom);
    void frect(int left, int top, int right, int bottom, const char *align = "LEFT_TOP");
    void sliderLimit(const char *orientation, int length);
    // Taken as written: the writer scales them.
    void frameRef(const QString &nodeName, int x, int y, const char *align, const char *stretch);
    void textParams(int x, int y, int maxLength, int blinkPeriod);
    void optionPos(int x, int y, float sx, float sy);
    void line(const QString &rgba, int x0, int y0, int x1, int y1);
    void buttonRadius(int radius);
    void diskRadius(int radius);
    void listProperty(const char *word, int value);
    void listBox(const QString &nodeName, int offsetX, int offsetY);
    // Neither.
    void text(const char *language, const QString &text);
    void files(const QStringList &fields);
    void color(const QString &colourName, double r, double g, double b, double a);
    void colorRef(const char *slot, const QString &colourName, int state = -1);
    void group(int number);
    void status(const QStringList &words);
    void buttonProperties(const QStringList &words);
    void fade(float minimum, float maximum);
    void tooltip(const QString &stringName);

    QByteArray bytes() const { return mBytes; }

private:
    void record(const QStringList &fields);
    int scaled(int value) const { return value * mFactor; }

    int mFactor;
    QByteArray mBytes;
};
