// VLRichTextEdit2::apply on a note holding a picture of about 1 MB as a data URI, against
// QTextDocument::toHtml and setHtml of the same document alone.
#include "RatioReporter.h"
#include "TestServices.h"
#include "VLRichTextEdit2.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>

namespace {

// A note of a few paragraphs with addresses and one noisy picture that PNG cannot shrink
// much, inline as Base64.
QString noteHtml()
{
    QImage noise(600, 440, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    QString html = QStringLiteral("<p>Die Alpen, mehr unter https://de.example.org/alpen oder info@alpen.de</p>");
    html += QStringLiteral("<p><img src=\"data:image/1.PNG;base64,%1\" width=\"600\" height=\"440\"></p>")
                .arg(QString::fromLatin1(png.toBase64()));
    for (int i = 0; i < 20; ++i)
        html += QStringLiteral("<p>Absatz %1 mit <b>fettem</b> Text und http://example.org/%1</p>").arg(i);
    return html;
}

void BM_Apply(benchmark::State &state)
{
    TestServices services;
    QTextDocument note;
    note.setHtml(noteHtml());
    VLRichTextEdit2 editor;
    editor.setDocument(&note);
    for (auto _ : state)
        editor.apply();
    state.counters["html bytes"] = double(note.toHtml().size());
}

void BM_ToHtmlSetHtmlAlone(benchmark::State &state)
{
    QTextDocument edited;
    edited.setHtml(noteHtml());
    QTextDocument note;
    for (auto _ : state)
        note.setHtml(edited.toHtml());
}

BENCHMARK(BM_Apply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToHtmlSetHtmlAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_Apply", "BM_ToHtmlSetHtmlAlone");
    benchmark::Shutdown();
    return 0;
}
