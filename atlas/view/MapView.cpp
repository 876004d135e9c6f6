/*
 * Draws a map with OpenGL from the tiles of a MapContainer, placed by the size, scale, offset and
 * rotation in the shared ViewInfo. initialize reads the index, loads the coarse levels at once and
 * marks the finer ones for update. display draws the current level, fills gaps with coarser or
 * finer relatives and queues the tiles in sight that need loading; the doMipMaps methods then load
 * one queued tile per call. Tile images come from the file or, in render mode, from a copy of the
 * given layers. Creating, drawing and releasing textures needs a current GL context, in the
 * destructor too.
 */
#include "MapView.h"

#include "COpenGLMatrix.h"
#include "NColors.h"
#include "NGLprimitives.h"

#include <QFileInfo>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

namespace {

constexpr float kBackground[4] = { 2.0f / 255.0f, 84.0f / 255.0f, 148.0f / 255.0f, NColors::Schwarz[3] };

} // namespace

MapView::MapView(ViewInfo *info)
    : m_viewInfo(info)
{
    std::copy(NColors::Weiss, NColors::Weiss + 4, m_overlayColor.begin());
    std::copy(kBackground, kBackground + 4, m_backgroundColor.begin());
    initVariables();
}

MapView::~MapView()
{
    for (int level = 0; level < kLevels; ++level)
        deleteTextures(level);
    if (m_segmentImage) {
        delete[] m_segmentImage->mData;
        delete m_segmentImage;
    }
    deleteLayers();
}

void MapView::deleteLayers()
{
    delete[] m_layers;
    m_layers = nullptr;
    m_layerCount = 0;
}

// With m_loadScene set, the layers and the overlay flag survive this reset. Level 2 is the
// coarsest one that levelForScale picks.
void MapView::initVariables()
{
    m_mipMapLevel = 2;
    m_renderMode = false;
    if (!m_loadScene) {
        deleteLayers();
        m_coloredOverlay = false;
    }
    m_initialized = false;
    m_blend = 1.0f;
}

bool MapView::initialize(const QString &fileName)
{
    m_viewInfo->resetNewView();
    m_damagedFile.clear();
    // A report is forgotten only when another name arrives, so reopening the same damaged file
    // does not report it twice.
    if (fileName != m_reportedFile)
        m_reportedFile.clear();
    if (fileName.isEmpty()) {
        m_initialized = false;
        return false;
    }
    if (m_initialized) {
        m_mipMapLevel = 2;
        m_renderMode = false;
        m_initialized = false;
    }
    m_container.closeContainer();
    // This has to precede getTextureInfo, which deletes the tile records: the texture names would
    // be lost with them, and the two tile lists would point to deleted tiles.
    for (int level = 0; level < kLevels; ++level) {
        deleteTextures(level);
        m_pendingTiles[level].clear();
        m_visibleTiles[level].clear();
    }
    if (!m_container.getTextureInfo(fileName)) {
        // A missing file is the catalogue's business; one that is there cannot be shown.
        if (QFileInfo::exists(fileName))
            m_damagedFile = fileName;
        m_initialized = false;
        return false;
    }
    m_viewInfo->mapWidth = m_container.mapSize.first;
    m_viewInfo->mapHeight = m_container.mapSize.second;
    // Turns render mode off, so that the loading below takes its images from the file and not from
    // layers.
    initVariables();
    m_fileName = fileName;
    m_fileNameLocal = fileName.toLocal8Bit();
    updateTilesIntern(1);
    m_initialized = true;
    return true;
}

// Reloads the images but keeps the tile records, the textures and the map size, since the index is
// not read again. The file therefore needs the same size and grid as the loaded one. In render
// mode the images still come from the layers.
bool MapView::initializeUpdate(const QString &fileName)
{
    m_damagedFile.clear();
    if (fileName != m_reportedFile)
        m_reportedFile.clear();
    if (fileName.isEmpty()) {
        m_initialized = false;
        return false;
    }
    m_fileName = fileName;
    m_fileNameLocal = fileName.toLocal8Bit();
    updateTilesIntern(1);
    m_initialized = true;
    return true;
}

// Stops display from drawing until the next initialize; textures and tile records stay.
void MapView::deinitialize()
{
    m_mipMapLevel = 2;
    m_renderMode = false;
    m_initialized = false;
}

void MapView::startProjectionView()
{
    COpenGLMatrix::StartProjectionView(int(m_viewInfo->viewWidth), int(m_viewInfo->viewHeight),
                                       m_viewInfo->devicePixelRatio);
}

void MapView::finishedProjectionView()
{
    COpenGLMatrix::FinishProjectionView();
}

void MapView::display()
{
    // After a refused file the tile records still name the released textures.
    if (!m_initialized)
        return;
    startProjectionView();
    // Comes before the drawing because it may change the scale and the level that the code below
    // uses.
    setInitializeParameter();
    if (m_coloredOverlay) {
        drawColoredOverlay();
    } else if (m_viewInfo->drawMap) {
        glPushMatrix();
        glColor4f(1.0f, 1.0f, 1.0f, m_blend);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        applyMapMatrix();
        drawNew(m_mipMapLevel);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glPopMatrix();
    }
    finishedProjectionView();
}

// While the fitting conditions hold, each display sets the scale anew, so a scale set elsewhere
// does not last. A 4000 x 2000 map in a 1000 x 800 view gets min(0.25, 0.4) = 0.25 and level 1.
// The lower bound is 0.125: a map 16000 wide would need 0.0625 there and reaches beyond the view.
void MapView::setInitializeParameter()
{
    const ViewInfo &v = *m_viewInfo;
    if ((v.viewHeight != 0 && v.fitToView && m_showInScreen) || m_scaleWithSceneRect) {
        const float sx = float(v.viewWidth) / float(v.mapWidth);
        const float sy = float(v.viewHeight) / float(v.mapHeight);
        const float s = std::max(std::min(sx, sy), 0.125f);
        m_viewInfo->scale = s;
        setMipMapLevelFromScale(s);
    } else if (m_loadScene) {
        m_loadScene = false;
    }
}

// The calls act on a point from last to first: the map's centre goes to the origin, then come
// scale, rotation, offset and the shift to the view's centre. With a 4000 x 2000 map, a 1000 x 800
// view, scale 0.25 and no offset or rotation, map point (0, 0) becomes (-500, -250) + (500, 400) =
// (0, 150).
QTransform MapView::mapTransform() const
{
    const ViewInfo &v = *m_viewInfo;
    const double s = v.scale * v.zoomFactor;
    QTransform t;
    t.translate(v.viewWidth * 0.5, v.viewHeight * 0.5);
    t.translate(v.translateX, v.translateY);
    t.rotate(v.rotation);
    t.scale(s, s);
    t.translate(-v.mapWidth * 0.5, -v.mapHeight * 0.5);
    return t;
}

// Has to stay equal to mapTransform, call by call: drawNew selects tiles with that one while
// OpenGL places them with this one, so a difference would leave out tiles that are in sight.
void MapView::applyMapMatrix() const
{
    const ViewInfo &v = *m_viewInfo;
    const float s = float(v.scale * v.zoomFactor);
    glTranslatef(float(v.viewWidth * 0.5), float(v.viewHeight * 0.5), 0.0f);
    glTranslatef(float(v.translateX), float(v.translateY), 0.0f);
    glRotatef(float(v.rotation), 0.0f, 0.0f, 1.0f);
    glScalef(s, s, 1.0f);
    glTranslatef(float(-v.mapWidth * 0.5), float(-v.mapHeight * 0.5), 0.0f);
}

void MapView::drawNew(int level)
{
    QList<Tile *> visible;
    QList<Tile *> pending;
    QMap<QString, Tile *> drawMap;
    const QRectF viewport(0, 0, m_viewInfo->viewWidth, m_viewInfo->viewHeight);
    const QTransform t = mapTransform();
    for (Tile *tile : m_container.tilesByLevel.value(level)) {
        tile->visible = false;
        // For a rotated map this tests the rectangle enclosing the tile, so some tiles just
        // outside may pass, but none in sight is missed.
        if (!t.mapRect(tile->rect).intersects(viewport))
            continue;
        tile->visible = true;
        visible.append(tile);
        // A tile marked for update is not drawn even if it has a texture; its relatives with
        // current textures take its place. With none of them the background shows there.
        if (tile->texture == 0 || tile->needsUpdate) {
            pending.append(tile);
            getValidTileUp(tile, &drawMap);
            getValidTileDown(tile, &drawMap);
        } else {
            drawMap.insert(tile->quadKey, tile);
        }
    }
    // The map holds each relative once, even if several missing tiles asked for it. Its string
    // order also sets the drawing order: "12" comes before "120", so finer tiles are painted over
    // the coarser ones they lie in.
    for (Tile *tile : qAsConst(drawMap))
        drawQuadNew(tile);
    // Replaces the queue instead of adding to it, so tiles that have left the view are no longer
    // loaded.
    m_pendingTiles[level] = pending;
    m_visibleTiles[level] = visible;
}

void MapView::drawQuadNew(Tile *tile)
{
    // The last load for this texture brought no image, so drawing it would show a plain or
    // outdated square.
    if (m_texturesWithoutImage.contains(tile->texture))
        return;
    const float u = float(tile->uExtent);
    const float v = float(tile->vExtent);
    const float x = float(tile->rect.x());
    const float y = float(tile->rect.y());
    const float w = float(tile->rect.width());
    const float h = float(tile->rect.height());
    // Ends at the tile's extents, so the part of an edge image beyond the map is not shown. The
    // corners run top-left, top-right, bottom-left, bottom-right, as the triangle strip needs
    // them.
    const GLfloat texCoords[8] = { 0, 0, u, 0, 0, v, u, v };
    const GLfloat vertices[8] = { x, y, x + w, y, x, y + h, x + w, y + h };
    glBindTexture(GL_TEXTURE_2D, tile->texture);
    glEnable(GL_TEXTURE_2D);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Climbs towards the coarsest level and stops at the first ancestor with a current texture. A
// parent already in drawMap, found by a sibling for example, ends the search early.
void MapView::getValidTileUp(Tile *tile, QMap<QString, Tile *> *drawMap)
{
    if (!tile || tile->level >= kLevels - 1)
        return;
    const QString parentKey = tile->quadKey.left(tile->quadKey.length() - 1);
    if (drawMap->contains(parentKey))
        return;
    Tile *parent = m_container.tilesByKey.value(parentKey, nullptr);
    if (!parent)
        return;
    if (parent->texture == 0 || parent->needsUpdate)
        getValidTileUp(parent, drawMap);
    else
        drawMap->insert(parentKey, parent);
}

// Looks at the four children and searches below each one that has no current texture, so a gap may
// be filled by a mix of levels. Children beyond the map's edge do not exist and are skipped.
void MapView::getValidTileDown(Tile *tile, QMap<QString, Tile *> *drawMap)
{
    if (!tile || tile->level <= 0)
        return;
    for (int i = 0; i < 4; ++i) {
        const QString key = tile->quadKey + QString::number(i);
        Tile *child = m_container.tilesByKey.value(key, nullptr);
        if (!child || child->quadKey.isEmpty())
            continue;
        if (child->texture == 0 || child->needsUpdate)
            getValidTileDown(child, drawMap);
        else if (!drawMap->contains(key))
            drawMap->insert(key, child);
    }
}

// Gives the number of levels to load at once, counted from the coarsest. A 4096 x 4096 map has 8 x
// 8 tiles on level 1 and loads only level 3, which is 4 tiles. A 4096 x 2048 map has 8 x 4 there
// and loads levels 3 and 2, which is 2 + 8 tiles.
int MapView::calUpdateLevel(const QMap<int, QPoint> *tileCounts)
{
    if (!tileCounts)
        return 1;
    const QPoint level1 = tileCounts->value(1, QPoint(0, 0));
    return level1.x() >= 8 && level1.y() >= 8 ? 1 : 2;
}

// A value of 1 is not taken literally but lets calUpdateLevel choose; a larger one is the number
// of levels loaded at once, from the coarsest down.
void MapView::updateTilesIntern(int levels)
{
    if (levels == 1)
        levels = calUpdateLevel(&m_container.tileCounts);
    int loaded = 0;
    for (int level = kLevels - 1; level >= 0; --level) {
        const QVector<Tile *> tiles = m_container.tilesByLevel.value(level);
        if (loaded < levels) {
            for (Tile *tile : tiles)
                tile->texture = updateTextureAt(tile->texture, tile->tileX, tile->tileY, level);
            ++loaded;
            continue;
        }
        // Queues the tiles last seen on this level right away, so that loading can go on before
        // the next drawNew. The others are only marked and wait until they come into sight.
        m_pendingTiles[level] = m_visibleTiles[level];
        for (Tile *tile : tiles)
            tile->needsUpdate = true;
    }
}

// Refills the given texture, or creates one for the name 0, and returns the name, which the caller
// has to store in the tile. The name is returned even if no image came; the texture is then noted
// in m_texturesWithoutImage.
unsigned int MapView::updateTextureAt(unsigned int texture, int column, int row, int level)
{
    if (texture < 1) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture = name;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Keeps the linear filter from mixing in pixels of the opposite edge, which would show as
        // seams between tiles.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    ::Tile::CDataRect *image = nullptr;
    if (m_renderMode) {
        image = m_renderSegment.RenderSegment(m_layers, m_layerCount, column, row, level);
    } else {
        if (!m_segmentImage)
            m_segmentImage = new ::Tile::CDataRect();
        // Every tile of the pyramid is stored; one that cannot be given is damage.
        if (m_container.pictureContainer->GetSegment(m_fileNameLocal.constData(), m_segmentImage, column, row, level)
                != 0
            || !m_segmentImage->mData)
            m_damagedFile = m_fileName;
        image = m_segmentImage;
    }
    bool uploaded = false;
    if (image && image->mData) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // Tile rows are packed. The alignment goes back afterwards: the painter's glyph
        // cache uploads its padded rows with the same setting and would draw sheared text.
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Other depths are not uploaded, so their texture counts as one without an image.
        uploaded = image->mBits == 24 || image->mBits == 32;
        if (image->mBits == 24)
            gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image->mWidth, image->mHeight, GL_RGB, GL_UNSIGNED_BYTE, image->mData);
        else if (image->mBits == 32)
            gluBuild2DMipmaps(GL_TEXTURE_2D, 4, image->mWidth, image->mHeight, GL_RGBA, GL_UNSIGNED_BYTE, image->mData);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        delete[] image->mData;
        // m_segmentImage is used again for the next tile and the destructor deletes its mData, so
        // it must not keep the freed pointer.
        image->mData = nullptr;
    }
    if (uploaded)
        m_texturesWithoutImage.remove(texture);
    else
        m_texturesWithoutImage.insert(texture);
    // An image from RenderSegment is owned here and ends with the call, unlike the reused
    // m_segmentImage.
    if (image && image != m_segmentImage)
        delete image;
    return texture;
}

// Returns true once per damaged file and remembers its name, so a file with many bad tiles leads
// to a single report.
bool MapView::takeDamageReport()
{
    if (m_damagedFile.isEmpty() || m_damagedFile == m_reportedFile)
        return false;
    m_reportedFile = m_damagedFile;
    return true;
}

void MapView::deleteTextures(int level)
{
    for (Tile *tile : m_container.tilesByLevel.value(level)) {
        if (tile->texture != 0) {
            const GLuint name = tile->texture;
            glDeleteTextures(1, &name);
            // OpenGL may give a released name to a new texture, which must not inherit the mark.
            m_texturesWithoutImage.remove(name);
            tile->texture = 0;
        }
    }
}

bool MapView::isUpdateForCurrentLevel() const
{
    return isUpdate(m_mipMapLevel);
}

// Also false for a level out of range, so doMipMaps can index the queue and take its first tile
// without further checks.
bool MapView::isUpdate(int level) const
{
    return level >= 0 && level < kLevels && !m_pendingTiles[level].isEmpty();
}

bool MapView::isUpdateForOtherLevel() const
{
    for (int level = kLevels - 1; level >= 0; --level)
        if (level != m_mipMapLevel && isUpdate(level))
            return true;
    return false;
}

bool MapView::doMipMaps(int level)
{
    if (!isUpdate(level))
        return false;
    Tile *tile = m_pendingTiles[level].takeFirst();
    // The mark is cleared and a texture name set even if the load fails, so drawNew does not queue
    // a damaged tile on every frame.
    tile->needsUpdate = false;
    tile->texture = updateTextureAt(tile->texture, tile->tileX, tile->tileY, level);
    return true;
}

// Loads at most one tile, which keeps the call short. The result is true even with an empty queue;
// isUpdateForCurrentLevel tells whether work is left.
bool MapView::doMipMapsForCurrentLevel()
{
    if (isUpdateForCurrentLevel())
        doMipMaps(m_mipMapLevel);
    return true;
}

// Loads one tile from the coarsest other level that has a queue, and returns true in any case.
bool MapView::doMipMapsForOtherLevel()
{
    for (int level = kLevels - 1; level >= 0; --level) {
        if (level != m_mipMapLevel && isUpdate(level)) {
            doMipMaps(level);
            break;
        }
    }
    return true;
}

int MapView::levelForScale(float scale)
{
    if (scale >= 0.5f)
        return 0;
    if (scale >= 0.25f)
        return 1;
    return 2;
}

void MapView::setMipMapLevelFromScale(float scale)
{
    m_mipMapLevel = levelForScale(scale);
}

// Zooms so that the map point under `q` stays there, reckoned without rotation. Each bracket is
// the map pixel under `q` at one scale with the old offset; their difference times the new scale
// is the shift. With a map 4000 wide, a view 1000 wide, no offset and q.x = 0, going from 0.25 to
// 0.5 gives (1000 - 0) * 0.5 = 500, and map pixel 0 stays at the left edge.
void MapView::zoomToIntern(QPointF q, double newScale)
{
    ViewInfo &v = *m_viewInfo;
    const float s = float(newScale);
    setMipMapLevelFromScale(s);
    const float c = float(v.scale);
    const QPointF e(v.mapWidth, v.mapHeight);
    const QPointF view(v.viewWidth, v.viewHeight);
    const QPointF t(v.translateX, v.translateY);
    const QPointF next = (((e * double(s) - view) * 0.5 + q - t) / double(s)
                          - ((e * double(c) - view) * 0.5 + q - t) / double(c))
            * double(s)
        + t;
    v.translateX = next.x();
    v.translateY = next.y();
    v.scale = double(s);
    // zoomTo and zoomToCenter pass a scale that already contains the zoom factor, which would
    // otherwise count twice.
    v.zoomFactor = 1.0;
}

void MapView::center(float scale)
{
    zoomToIntern(QPointF(m_viewInfo->viewWidth * 0.5, m_viewInfo->viewHeight * 0.5), scale);
}

void MapView::zoomToCenter()
{
    zoomToIntern(QPointF(m_viewInfo->viewWidth * 0.5, m_viewInfo->viewHeight * 0.5),
                 m_viewInfo->scale * m_viewInfo->zoomFactor);
}

void MapView::zoomTo(QPointF screenPoint)
{
    zoomToIntern(screenPoint, m_viewInfo->scale * m_viewInfo->zoomFactor);
}

void MapView::mouseWheel(bool toCenter, QPointF screenPoint)
{
    if (toCenter)
        zoomToCenter();
    else
        zoomTo(screenPoint);
}

// Brings the map point to the view's centre at the old scale first; the zoom about that centre
// then leaves it there. On a map 4000 wide at scale 0.25, x = 1000 gives the offset 0.25 * (2000 -
// 1000) = 250.
void MapView::moveToPosition(float x, float y, float scale)
{
    ViewInfo &v = *m_viewInfo;
    v.translateX = v.scale * (v.mapWidth * 0.5 - x);
    v.translateY = v.scale * (v.mapHeight * 0.5 - y);
    zoomToIntern(QPointF(v.viewWidth * 0.5, v.viewHeight * 0.5), scale);
}

void MapView::mouseMove(QPointF offset)
{
    m_viewInfo->translateX += offset.x();
    m_viewInfo->translateY += offset.y();
}

// Shifts the offset by the same formula as zoomToIntern but leaves scale, zoom factor and level
// alone; those are up to the caller.
void MapView::translateOffset(double x, double y, double fromScale, double toScale)
{
    ViewInfo &v = *m_viewInfo;
    const QPointF e(v.mapWidth, v.mapHeight);
    const QPointF view(v.viewWidth, v.viewHeight);
    const QPointF t(v.translateX, v.translateY);
    const QPointF q(x, y);
    const QPointF next = (((e * toScale - view) * 0.5 + q - t) / toScale
                          - ((e * fromScale - view) * 0.5 + q - t) / fromScale)
            * toScale
        + t;
    v.translateX = next.x();
    v.translateY = next.y();
}

// Leaves out zoom factor and rotation, so it agrees with mapTransform only while these are 1 and
// 0. On a 4000 x 2000 map at 0.25 in a 1000 x 800 view without offset, (2000, 1000) gives (500,
// 250) - (0, -150) = (500, 400), the view's centre.
QPointF MapView::screenCoordinate(const QPointF &mapPoint) const
{
    const ViewInfo &v = *m_viewInfo;
    const QPointF e(v.mapWidth, v.mapHeight);
    const QPointF view(v.viewWidth, v.viewHeight);
    return mapPoint * v.scale - (e * v.scale - view) * 0.5 + QPointF(v.translateX, v.translateY);
}

// Solves screenCoordinate for the map point, under the same conditions; the scale must not be 0.
QPointF MapView::pixelCoordinate(const QPointF &screenPoint) const
{
    const ViewInfo &v = *m_viewInfo;
    const QPointF e(v.mapWidth, v.mapHeight);
    const QPointF view(v.viewWidth, v.viewHeight);
    return (screenPoint + (e * v.scale - view) * 0.5 - QPointF(v.translateX, v.translateY)) / v.scale;
}

// Gives the map's place in view pixels; for a rotated map, the upright rectangle around it.
QRect MapView::mapRect() const
{
    return mapTransform().mapRect(QRect(0, 0, int(m_viewInfo->mapWidth), int(m_viewInfo->mapHeight)));
}

// Copies the layers one by one and does not keep the caller's array. A null pointer leaves the
// earlier layers in place, while a count of 0 with a valid pointer removes them.
void MapView::setRenderSegments(const SKvLayer *layers, int count)
{
    if (!layers)
        return;
    deleteLayers();
    if (count > 0) {
        m_layers = new SKvLayer[count];
        for (int i = 0; i < count; ++i)
            m_layers[i] = layers[i];
    }
    m_layerCount = std::max(count, 0);
}

void MapView::renderSegments()
{
    if (!m_layers)
        return;
    // Set before the update, which renders the coarse tiles from the layers at once. Finer tiles
    // follow the same way as they are loaded later.
    m_renderMode = true;
    updateTilesIntern(1);
}

// Sets the file that updateSegments reads from, so it has to be called first.
void MapView::setUpdateSegments(const QString &fileName)
{
    m_fileName = fileName;
    m_fileNameLocal = fileName.toLocal8Bit();
}

void MapView::updateSegments()
{
    m_renderMode = false;
    // Reads levels 3, 2 and 1 from the file at once and only marks level 0.
    updateTilesIntern(3);
}

void MapView::setBackgroundColor(float r, float g, float b, float a)
{
    m_backgroundColor = { r, g, b, a };
}

void MapView::setOverlayColor(float r, float g, float b, float a)
{
    m_overlayColor = { r, g, b, a };
}

void MapView::setClearColor()
{
    glClearColor(m_backgroundColor[0], m_backgroundColor[1], m_backgroundColor[2], m_backgroundColor[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

void MapView::drawColoredOverlay()
{
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    applyMapMatrix();
    glColor4fv(m_overlayColor.data());
    const CRectT<float> r(0.0f, 0.0f, float(m_viewInfo->mapWidth), float(m_viewInfo->mapHeight));
    NGLprimitives::DrawRect(&r);
    glPopMatrix();
    glPopMatrix();
}

void MapView::drawSceneFrame(int width, int height)
{
    COpenGLMatrix::StartProjectionView(width, height, m_viewInfo->devicePixelRatio);
    glColor3f(0.0f, 1.0f, 0.0f);
    glLineWidth(5.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(0.0f, float(height));
    glVertex2f(0.0f, 0.0f);
    glVertex2f(float(width), 0.0f);
    glVertex2f(float(width), float(height));
    glEnd();
    // Line width and colour are lasting GL state, so they are set back for whatever is drawn next.
    glLineWidth(1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    COpenGLMatrix::FinishProjectionView();
}

void MapView::drawFrame(int level)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    applyMapMatrix();
    drawNewMesh(level);
    glPopMatrix();
}

// Outlines every tile of the level, in sight or not, with one colour per level. The range check
// protects the colour table.
void MapView::drawNewMesh(int level)
{
    static const float colours[kLevels][3] = { { 1, 1, 1 }, { 1, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 } };
    if (level < 0 || level >= kLevels)
        return;
    glColor3fv(colours[level]);
    glLineWidth(1.0f);
    for (Tile *tile : m_container.tilesByLevel.value(level)) {
        const QRectF &r = tile->rect;
        glBegin(GL_LINE_LOOP);
        glVertex2f(float(r.left()), float(r.top()));
        glVertex2f(float(r.right()), float(r.top()));
        glVertex2f(float(r.right()), float(r.bottom()));
        glVertex2f(float(r.left()), float(r.bottom()));
        glEnd();
    }
    glColor3f(1.0f, 1.0f, 1.0f);
}
