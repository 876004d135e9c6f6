// timeslider_demo <date> <date>... [--png <out.png>] [--release <percent>]
//
// Shows the time slider's framed panel over an empty map scene, with one label per date,
// then puts the knob at the given percentage of the last segment and releases it there,
// as a user's drag would end. The knob snaps to the nearer date of that segment; every
// animation tick prints its (segment, percentage) pair. The window is saved once the
// animation has ended. Needs a display (xvfb-run).
#include "PlatformTheme.h"
#include "SCol.h"
#include "Timeslider.h"
#include "TimesliderItem.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "timeslider_demo: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initVelmoraResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Releases the time slider's knob and logs the animation."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("dates"), QStringLiteral("Two or more ascending dates."), "<date>...");
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Output PNG file."), QStringLiteral("file"));
    const QCommandLineOption releaseOption(QStringLiteral("release"),
                                           QStringLiteral("Where the knob is released, in percent of the last segment."),
                                           QStringLiteral("percent"), QStringLiteral("90"));
    parser.addOptions({ pngOption, releaseOption });
    parser.process(app);

    QList<int> dates;
    for (const QString &argument : parser.positionalArguments()) {
        bool ok = false;
        const int date = argument.toInt(&ok);
        if (!ok)
            return fail(QStringLiteral("%1 is no date").arg(argument));
        dates << date;
    }
    if (dates.size() < 2)
        parser.showHelp(2);
    if (!std::is_sorted(dates.begin(), dates.end()) || dates.first() == dates.last())
        return fail(QStringLiteral("the dates must ascend"));
    bool ok = false;
    const float release = parser.value(releaseOption).toFloat(&ok);
    if (!ok || release < 0 || release > 100)
        return fail(QStringLiteral("the release point must be a percentage"));

    // The sample installation's colour table gives the header its colours.
    QTemporaryDir theme;
    const QString colours = theme.filePath(PlatformTheme::colourTableName());
    QString error;
    if (!PlatformTheme::writeColourTable(colours, &error))
        return fail(error);
    SCol::init(colours, true);

    QGraphicsView view;
    view.setFrameStyle(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setBackgroundBrush(QColor(236, 231, 214));
    view.resize(640, 360);
    auto *scene = new ViewScene2(QStringLiteral("ViewObject1"), &view);
    scene->setSceneRect(0, 0, 640, 360);
    view.setScene(scene);

    Timeslider slider(scene);
    slider.initialize();
    QStringList labels;
    for (int date : dates)
        labels << QString::number(date);
    slider.setLabelText(labels);
    slider.setDateList(dates.first(), dates.mid(1, dates.size() - 2), dates.last());
    slider.setTitel(QStringLiteral("Zeitleiste"));
    slider.show(true);
    view.show();

    QObject::connect(&slider, &Timeslider::signalIndexValueChanged, [](int index, int percentage) {
        std::printf("(%d, %d)\n", index, percentage);
        std::fflush(stdout);
    });

    // The last segment runs from the last inner date (or the track's start) to its end.
    const QList<int> &positions = slider.positions();
    const float low = positions.size() > 1 ? positions.at(positions.size() - 2) : 0;
    const float track = slider.item()->boundingRect().width() * 270 / 330;
    const float high = positions.isEmpty() ? track : positions.last();
    const float at = low + (high - low) * release / 100;
    slider.setStep(at);
    slider.slotSliderReleased(slider.step());

    QDeadlineTimer deadline(30000);
    while (slider.moveTimer()->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (slider.moveTimer()->isActive())
        return fail(QStringLiteral("the animation did not end"));
    QCoreApplication::processEvents();
    if (parser.isSet(pngOption) && !view.grab().save(parser.value(pngOption)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(pngOption)));
    return 0;
}
