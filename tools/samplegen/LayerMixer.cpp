/*
 * Builds one level's picture by running through the layers in order and changing a single result
 * picture in place. A base layer replaces the result, so it must come before the others. The first
 * text layer is looked up beforehand, because shading lower in the stack has to know where text
 * will lie. The pixel loops run over the result's size, so the layer pictures must match it.
 */
#include "LayerMixer.h"

#include <QPainter>

QImage LayerMixer::mix(const QVector<MapLayer> &layers, const QVector<QImage> &images)
{
    QImage result;
    QImage textMask;
    for (int i = 0; i < layers.size(); ++i)
        if (layers.at(i).kind == MapLayer::Text) {
            textMask = images.at(i);
            break;
        }
    for (int i = 0; i < layers.size(); ++i) {
        const QImage &image = images.at(i);
        switch (layers.at(i).kind) {
        case MapLayer::Base:
            result = image.convertToFormat(QImage::Format_RGB32);
            break;
        case MapLayer::Shading:
            for (int y = 0; y < result.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
                const uchar *shade = image.constScanLine(y);
                const uchar *mask = textMask.isNull() ? nullptr : textMask.constScanLine(y);
                for (int x = 0; x < result.width(); ++x) {
                    const int m = mask ? mask[x] : 0;
                    // Text coverage lifts the shade towards 255, which means no darkening: shade
                    // 100 stays 100 at m = 0, becomes 177 at m = 128 and 255 at m = 255.
                    const int f = shade[x] + ((255 - shade[x]) * m) / 255;
                    if (f >= 255)
                        continue;
                    const QRgb c = line[x];
                    line[x] = qRgb(qRed(c) * f / 255, qGreen(c) * f / 255, qBlue(c) * f / 255);
                }
            }
            break;
        case MapLayer::Lines: {
            QPainter painter(&result);
            painter.drawImage(0, 0, image);
            break;
        }
        case MapLayer::Text: {
            const QColor colour = layers.at(i).colour;
            const int r = colour.red(), g = colour.green(), b = colour.blue();
            for (int y = 0; y < result.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
                const uchar *coverage = image.constScanLine(y);
                for (int x = 0; x < result.width(); ++x) {
                    const int t = coverage[x];
                    if (t == 0)
                        continue;
                    // The weights keep and t add up to 255, so no channel can overflow: at t = 128
                    // a channel of 200 under a text colour of 255 becomes 99 + 128 = 227.
                    const int keep = 255 - t;
                    const QRgb c = line[x];
                    line[x] = qRgb(qRed(c) * keep / 255 + t * r / 255, qGreen(c) * keep / 255 + t * g / 255,
                                   qBlue(c) * keep / 255 + t * b / 255);
                }
            }
            break;
        }
        }
    }
    return result;
}
