#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

// The in-view interface of the globe program as the program loads it: for each display scale
// a folder ("Resource1x", "Resource2x") with the description "RavaveResource.r3d" and its
// includes, the tableaux of controls, fan, start and end pictures, and the two bitmap fonts;
// and the interface texts "daten/strings.tabsv".
class GlobeInterface
{
public:
    // The font nodes the interface and the program's own texts draw with, in 1x pixels.
    static constexpr int kFontSize = 12;
    static constexpr int kLargeFontSize = 13;

    // `dayTexture` is the equirectangular day picture of the earth for the start pictures.
    explicit GlobeInterface(const QString &dayTexture) : mDayTexture(dayTexture) {}

    bool write(const QDir &root, QString *error) const;

    // The description files of one display scale: file name and bytes.
    static QVector<QPair<QString, QByteArray>> descriptions(int factor);
    // "id TAB German TAB English" lines, UTF-8.
    static QByteArray interfaceTexts();

private:
    bool writeScale(const QDir &root, int factor, QString *error) const;

    QString mDayTexture;
};
