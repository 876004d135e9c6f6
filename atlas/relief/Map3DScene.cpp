/*
 * Connects Qt to the relief engine: input handlers and mode() change the engine or the file-level
 * scale and water values, and the next paint shows the result. GLEW's set-up and the model read
 * wait for drawBackground, where the view's GL context is current; show() and setLanguageChanged()
 * leave flags that it checks. A completed paint starts the interval-0 timer if it is idle, and the
 * timeout asks for another paint, so drawing feeds itself until show() or reset() stops the timer.
 */
#include <GL/glew.h>

#include "Map3DScene.h"

#include "AbstractScene2.h"
#include "Application.h"
#include "ApplicationServices.h"
#include "FilePermissions.h"
#include "FileStructure.h"
#include "Map3dlib.h"
#include "NGlobalLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGesture>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <sstream>

namespace {

// Shared by the whole program, which has one relief scene.
float sScale = 1.0f;
float sWaterLevel = 0.0f;
bool sLanguageChanged = false;
bool sGlInitialized = false;

bool atDebugLevel()
{
    ApplicationServices *services = ApplicationServices::instance();
    const Log &log = services ? services->log() : Application::programLog();
    return log.logLevel() == Log::Debug;
}

// The user's own "Temp" folder, or empty when it is not private to this user.
QString privateTempFolder()
{
    const QString folder = FileStructure::userDocumentPath(QStringLiteral("Temp"));
    return FilePermissions::isPrivateFolder(folder) ? folder : QString();
}

// The engine's debug log runs only at the program's debug log level, into the user's own
// "Temp" folder.
void configureEngineLog()
{
    const QString folder = atDebugLevel() ? privateTempFolder() : QString();
    if (folder.isEmpty()) {
        NMap3D::NGlobalLog::SetEnabled(false);
        return;
    }
    NMap3D::NGlobalLog::SetLogFile(QFile::encodeName(QDir(folder).filePath(QStringLiteral("debug_maplib3d.txt")))
                                       .toStdString());
    NMap3D::NGlobalLog::SetEnabled(true);
}

} // namespace

Map3DScene::Map3DScene()
{
    setObjectName(QStringLiteral("map3dscene"));
}

// The timer has no parent, so it must be deleted by hand. This body runs before the QGraphicsScene
// destructor, which is why releaseEngine() can still ask views().
Map3DScene::~Map3DScene()
{
    delete mTimer;
    releaseEngine();
}

void Map3DScene::releaseEngine()
{
    if (!mMap3d)
        return;
    // The engine frees its GL objects: the viewport's context must be current.
    QOpenGLWidget *gl = nullptr;
    // Takes the first view with a QOpenGLWidget viewport; with none, gl ends up null and the
    // engine is deleted without touching a context.
    for (QGraphicsView *view : views())
        if ((gl = qobject_cast<QOpenGLWidget *>(view->viewport())))
            break;
    if (gl && gl->context())
        gl->makeCurrent();
    delete mMap3d;
    mMap3d = nullptr;
    if (gl && gl->context())
        gl->doneCurrent();
}

float Map3DScene::scale()
{
    return sScale;
}

float Map3DScene::waterLevel()
{
    return sWaterLevel;
}

void Map3DScene::setLanguageChanged()
{
    sLanguageChanged = true;
}

NMap3D::Map3dlib *Map3DScene::map3d()
{
    if (!mMap3d)
        mMap3d = new NMap3D::Map3dlib;
    return mMap3d;
}

QObject *Map3DScene::timerUpdate()
{
    if (!mTimer) {
        mTimer = new QTimer;
        // An interval of 0 fires whenever the event loop has handled its pending events, so
        // repaints follow each other closely without shutting out input.
        mTimer->setInterval(0);
        connect(mTimer, &QTimer::timeout, this, [this] { update(); });
    }
    return mTimer;
}

void Map3DScene::show(const QStringList &files)
{
    timerUpdate();
    mTimer->stop();
    mFilesChanged = false;
    // A new list is stored and flagged for drawBackground to read; an empty or unchanged list
    // leaves mFiles alone and goes on to the repaint.
    if (!files.isEmpty() && files != mFiles) {
        mFilesChanged = true;
        mFiles = files;
        return;
    }
    update(QRectF());
}

void Map3DScene::reset()
{
    sScale = 1.0f;
    sWaterLevel = 0.0f;
    if (mTimer)
        mTimer->stop();
}

void Map3DScene::mode(int mode)
{
    NMap3D::Map3dlib *engine = map3d();
    switch (mode) {
    case 2:
        // Rotation and water have switches, not setters, so the state is queried first: a blind
        // call would turn them on when they were off.
        if (engine->GetStatusAutoRotate())
            engine->SwitchAutoRotate();
        if (engine->GetRotateMode() == 3)
            engine->SetControlMode(2);
        sScale = 1.0f;
        engine->SetScale(sScale);
        if (engine->GetStatusWater())
            engine->SwitchWater();
        engine->Reset();
        break;
    case 3:
        engine->SwitchAutoRotate();
        break;
    case 4:
        if (engine->GetRotateMode() != 2)
            engine->SetControlMode(2);
        break;
    case 5:
        if (engine->GetRotateMode() != 3)
            engine->SetControlMode(3);
        break;
    case 6:
        sScale = 1.0f;
        engine->SetScale(sScale);
        break;
    case 7:
        // Exaggeration stops at 1: from 1.2 a step gives 1.1, while from 1.0 the resulting 0.9 is
        // raised back to 1.0.
        sScale = std::max(1.0f, sScale - 0.1f);
        engine->SetScale(sScale);
        break;
    case 8:
        sScale += 0.1f;
        engine->SetScale(sScale);
        break;
    case 9:
        engine->SwitchWater();
        break;
    case 10:
        sWaterLevel -= 100;
        engine->SetWaterLevel(sWaterLevel);
        break;
    case 11:
        sWaterLevel += 100;
        engine->SetWaterLevel(sWaterLevel);
        break;
    case 12:
        engine->SwitchLight();
        break;
    case 14:
        engine->Scale3D(1.12f);
        break;
    case 15:
        engine->Scale3D(0.88f);
        break;
    default:
        break;
    }
}

void Map3DScene::changePhase(int percent)
{
    // Clamping comes first, so 25 becomes "phase=0.25" and 150 becomes "phase=1".
    const float phase = float(std::clamp(percent, 0, 100)) / 100.0f;
    std::ostringstream param;
    param << "phase=" << phase;
    map3d()->SetParam(param.str());
}

qreal Map3DScene::viewPixelRatio() const
{
    const QList<QGraphicsView *> attached = views();
    return attached.isEmpty() ? 1.0 : attached.first()->devicePixelRatioF();
}

QString Map3DScene::parameterString() const
{
    const float background[3] = { float(mBackgroundColor.redF()), float(mBackgroundColor.greenF()),
                                  float(mBackgroundColor.blueF()) };
    const std::string second = mFiles.size() >= 2 ? mFiles.at(1).toLocal8Bit().toStdString() : std::string();
    return QString::fromLocal8Bit(NMap3D::Map3dlib::StandardParams(background,
                                                                   Application::language().toStdString(), second,
                                                                   float(viewPixelRatio()))
                                      .c_str());
}

QString Map3DScene::modelPath() const
{
    const QString path = mFiles.value(0);
    if (!atDebugLevel())
        return path;
    const QString folder = privateTempFolder();
    if (folder.isEmpty())
        return path;
    QFile file(QDir(folder).filePath(overrideFileName()));
    if (!file.open(QIODevice::ReadOnly))
        return path;
    // Only the first line counts, and trimming drops its line break. A name that is empty or not
    // an existing file leaves the list's path in force.
    const QString named = QString::fromUtf8(file.readLine()).trimmed();
    const QFileInfo target(named);
    return !named.isEmpty() && target.isFile() ? named : path;
}

// Sets up the log first so that its settings apply to the read. map3d() creates the engine if
// needed, which is what makes the direct use of mMap3d after it valid.
void Map3DScene::readModel()
{
    sLanguageChanged = false;
    configureEngineLog();
    map3d()->ReadMapfile(modelPath().toLocal8Bit().toStdString(), parameterString().toLocal8Bit().toStdString());
    mMap3d->SetControlMode(2);
    mFilesChanged = false;
}

void Map3DScene::drawBackground(QPainter *painter, const QRectF &)
{
    if (!AbstractScene2::isOpenGlSupport(painter))
        return;
    painter->beginNativePainting();
    // Done once per process, at the first GL paint, because glewInit needs a current context;
    // glewExperimental has to be set before that call to take effect.
    if (!sGlInitialized) {
        sGlInitialized = true;
        map3d();
        glewExperimental = GL_TRUE;
        glewInit();
        glEnable(GL_MULTISAMPLE);
        glHint(GL_MULTISAMPLE_FILTER_HINT_NV, GL_NICEST);
    }
    // Tested before the read below, so the paint that loads a new list does not signal; a later
    // one does, once the model has been drawn.
    if (mVariantenView && !mFilesChanged) {
        mVariantenView = false;
        emit signalVariantenView();
    }
    // The language is part of the parameters a model is read with, so a change takes a new engine
    // and, through mFilesChanged, a fresh read.
    if (sLanguageChanged) {
        sLanguageChanged = false;
        mFilesChanged = true;
        // The context is current here, so the old engine can free its GL objects.
        delete mMap3d;
        mMap3d = new NMap3D::Map3dlib;
    }
    if (mFilesChanged)
        readModel();
    // Scene units are logical, but the engine gets device pixels: an 800 by 600 scene at ratio 2
    // is drawn as 1600 by 1200.
    const QList<QGraphicsView *> attached = views();
    const int ratio = attached.isEmpty() ? 1 : attached.first()->devicePixelRatio();
    map3d()->Draw(int(sceneRect().width() * ratio), int(sceneRect().height() * ratio));
    painter->endNativePainting();
    timerUpdate();
    if (!mTimer->isActive())
        mTimer->start();
}

void Map3DScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // mPos starts as (-1, -1), so a press before any move leaves mLastPos negative, and the next
    // move then counts as no movement.
    mLastPos = mPos;
    mPos = QPoint(int(event->scenePos().x()), int(event->scenePos().y()));
    if (event->buttons() & Qt::LeftButton)
        mLeftDrag = true;
    else if (event->buttons() & Qt::RightButton)
        mRightDrag = true;
    QGraphicsScene::mousePressEvent(event);
}

void Map3DScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    mPos = QPoint(int(event->scenePos().x()), int(event->scenePos().y()));
    float dx = 0;
    float dy = 0;
    // Going from (100, 50) to (110, 45) gives dx 10 and dy -5, which a left drag in rotate mode
    // turns into Rotate3D(-4, 0, 8).
    if (mLastPos.x() >= 0) {
        dx = float(mPos.x() - mLastPos.x());
        dy = float(mPos.y() - mLastPos.y());
    }
    NMap3D::Map3dlib *engine = map3d();
    if (mRightDrag)
        engine->Move3D(dx, dy);
    if (mLeftDrag) {
        const int rotateMode = engine->GetRotateMode();
        if (rotateMode == 3)
            engine->Move3D(dx, dy);
        else if (rotateMode == 2)
            engine->Rotate3D(float(dy * 0.8), 0, float(dx * 0.8));
    }
    mLastPos = mPos;
    QGraphicsScene::mouseMoveEvent(event);
}

void Map3DScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    mLeftDrag = false;
    mRightDrag = false;
    QGraphicsScene::mouseReleaseEvent(event);
}

void Map3DScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    mode(2);
    emit signalModelReset();
    QGraphicsScene::mouseDoubleClickEvent(event);
}

void Map3DScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // A delta of 120 gives 1.12 and -120 gives 0.88, the same factors as modes 14 and 15; -2000
    // would give -1 and is held at 0.5.
    const float factor = std::clamp(float(event->delta()) / 1000.0f + 1.0f, kMinWheelFactor, kMaxWheelFactor);
    map3d()->Scale3D(factor);
    event->accept();
    QGraphicsScene::wheelEvent(event);
}

void Map3DScene::keyPressEvent(QKeyEvent *event)
{
    QGraphicsScene::keyPressEvent(event);
}

void Map3DScene::slotGesture(Qt::GestureType type, QGesture *gesture)
{
    if (type == Qt::PinchGesture && gesture)
        pinchTriggered(static_cast<QPinchGesture *>(gesture));
}

void Map3DScene::pinchTriggered(QPinchGesture *gesture)
{
    // A pinch also reports changes of centre and rotation; without this test those events would
    // apply the scale factor again.
    if (gesture->changeFlags() & QPinchGesture::ScaleFactorChanged)
        map3d()->Scale3D(float(gesture->scaleFactor()));
}
