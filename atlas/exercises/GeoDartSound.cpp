/*
 * Keeps one QSoundEffect per path in m_effects, created at the first play; release() empties the
 * table at aboutToQuit and again in the destructor.
 */
#include "GeoDartSound.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

GeoDartSound::GeoDartSound()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, &m_quitGuard, [this] { release(); });
}

GeoDartSound::~GeoDartSound()
{
    release();
}

void GeoDartSound::release()
{
    qDeleteAll(m_effects);
    // Drops the deleted pointers, so a second release() finds nothing to delete.
    m_effects.clear();
}

void GeoDartSound::play(const QString &path)
{
    QSoundEffect *&effect = m_effects[path];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
}
