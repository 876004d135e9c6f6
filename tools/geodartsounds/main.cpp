// Writes the place-finding game's sounds as short PCM WAV files into a folder:
// geodartsounds <folder>. The tones are the project's own: a rising start chime, a
// falling end chime, grade tones that fall from grade 1 to grade 6, and short signals.
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTextStream>
#include <QtMath>

#include <cmath>

namespace {

constexpr int kRate = 22050;

struct Note
{
    double hertz; // 0 is a rest
    int ms;
};

// Sine notes with a short fade at both ends so that no note clicks.
QByteArray samples(const QList<Note> &notes, double volume)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (const Note &note : notes) {
        const int count = kRate * note.ms / 1000;
        const int edge = qMin(count / 4, kRate / 100);
        for (int i = 0; i < count; ++i) {
            double envelope = 1.0;
            if (i < edge)
                envelope = double(i) / edge;
            else if (i >= count - edge)
                envelope = double(count - i) / edge;
            const double value = note.hertz > 0 ? std::sin(2 * M_PI * note.hertz * i / kRate) : 0.0;
            out << qint16(qRound(value * envelope * volume * 32767));
        }
    }
    return data;
}

QByteArray wav(const QByteArray &pcm)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), pcm.size());
    return file;
}

} // namespace

int main(int argc, char **argv)
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: geodartsounds <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        err << "cannot make " << folder.path() << '\n';
        return 1;
    }
    const double c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5;
    QList<QPair<QString, QList<Note>>> sounds = {
        {"01_GeoDart_Start", {{c5, 140}, {e5, 140}, {g5, 140}, {c6, 320}}},
        {"02_Runde_vorbei", {{c6, 160}, {g5, 160}, {e5, 160}, {c5, 420}}},
        {"05_Zielscheibe_blinkt", {{1200, 70}, {0, 60}, {1200, 70}}},
        {"13_Weiter", {{880, 60}, {1320, 90}}},
        {"14_Fahne_platziert", {{196, 160}, {262, 120}}},
        {"16_Fragestellung", {{e5, 120}, {0, 30}, {g5, 200}}},
    };
    // Grade 1 rings highest; every grade below it a whole tone lower.
    for (int grade = 1; grade <= 6; ++grade) {
        const double hertz = c6 * std::pow(2.0, -2.0 * (grade - 1) / 12.0);
        sounds.append({QStringLiteral("%1_Note_%2").arg(grade + 6, 2, 10, QLatin1Char('0')).arg(grade),
                       {{hertz, 110}, {0, 30}, {hertz, 260}}});
    }
    for (const auto &sound : sounds) {
        QFile file(folder.filePath(sound.first + QStringLiteral(".wav")));
        if (!file.open(QIODevice::WriteOnly) || file.write(wav(samples(sound.second, 0.5))) < 0) {
            err << "cannot write " << file.fileName() << '\n';
            return 1;
        }
    }
    return 0;
}
