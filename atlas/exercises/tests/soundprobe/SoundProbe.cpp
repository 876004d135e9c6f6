// Plays a sound through the game's player and ends the event loop after the given number of
// milliseconds, as a user who quits right after a sound. The player outlives the application
// object, as a game controller may.
#include "GeoDartSound.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    std::unique_ptr<GeoDartSound> sound;
    QApplication application(argc, argv);
    sound = std::make_unique<GeoDartSound>();
    const int quitAfter = QString::fromLocal8Bit(argv[2]).toInt();
    sound->play(QString::fromLocal8Bit(argv[1]));
    QTimer::singleShot(quitAfter, &application, &QCoreApplication::quit);
    return application.exec();
}
