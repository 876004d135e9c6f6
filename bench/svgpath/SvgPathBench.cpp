// Reading a megabyte of SVG path data: the country outlines of the world written as
// relative paths, as located places and drawings store them, next to building the same
// painter path from points that were parsed before.
#include "SvgPathData.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainterPath>
#include <QString>
#include <QVector>

namespace {

constexpr int TargetSize = 1 << 20;

// The arcs of the Natural Earth 1:50m countries (TopoJSON: quantised, each position
// after the first a delta), each written as "M x y l dx dy dx dy ...", repeated until
// the text holds a megabyte.
QString countryOutlinesAsPathData()
{
    QFile file(QStringLiteral(VELMORA_GEODATA "/world-atlas/countries-50m.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QJsonObject topology = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject transform = topology.value(QLatin1String("transform")).toObject();
    const QJsonArray scale = transform.value(QLatin1String("scale")).toArray();
    const QJsonArray translate = transform.value(QLatin1String("translate")).toArray();
    const double sx = scale.at(0).toDouble(), sy = -scale.at(1).toDouble();
    const double tx = translate.at(0).toDouble(), ty = -translate.at(1).toDouble();
    const QJsonArray arcs = topology.value(QLatin1String("arcs")).toArray();
    if (arcs.isEmpty())
        return QString();

    QString data;
    data.reserve(TargetSize + 4096);
    auto number = [](double v) { return QString::number(v, 'g', 5); };
    while (data.size() < TargetSize) {
        for (const QJsonValue &arc : arcs) {
            const QJsonArray positions = arc.toArray();
            for (int i = 0; i < positions.size(); ++i) {
                const QJsonArray p = positions.at(i).toArray();
                const double x = p.at(0).toDouble(), y = p.at(1).toDouble();
                if (i == 0) {
                    data += QLatin1Char('M') + number(x * sx + tx) + QLatin1Char(' ')
                            + number(y * sy + ty) + QLatin1String(" l");
                } else {
                    data += QLatin1Char(' ') + number(x * sx) + QLatin1Char(' ') + number(y * sy);
                }
            }
            if (data.size() >= TargetSize)
                break;
        }
    }
    return data;
}

const QString &pathData()
{
    static const QString data = countryOutlinesAsPathData();
    return data;
}

void parseFast(benchmark::State &state)
{
    const QString &data = pathData();
    if (data.isEmpty()) {
        state.SkipWithError("world-atlas not found: run scripts/bootstrap");
        return;
    }
    for (auto _ : state) {
        QPainterPath path;
        benchmark::DoNotOptimize(parsePathDataFast(QStringRef(&data), path));
        benchmark::DoNotOptimize(path.elementCount());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(parseFast)->Unit(benchmark::kMillisecond);

void buildFromPoints(benchmark::State &state)
{
    const QString &data = pathData();
    if (data.isEmpty()) {
        state.SkipWithError("world-atlas not found: run scripts/bootstrap");
        return;
    }
    QPainterPath parsed;
    parsePathDataFast(QStringRef(&data), parsed);
    QVector<QPainterPath::Element> elements;
    elements.reserve(parsed.elementCount());
    for (int i = 0; i < parsed.elementCount(); ++i)
        elements.append(parsed.elementAt(i));

    for (auto _ : state) {
        QPainterPath path;
        for (const QPainterPath::Element &e : elements) {
            if (e.isMoveTo())
                path.moveTo(e.x, e.y);
            else
                path.lineTo(e.x, e.y);
        }
        benchmark::DoNotOptimize(path.elementCount());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(buildFromPoints)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
