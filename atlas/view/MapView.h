#pragma once

#include "CRenderSegment.h"
#include "MapContainer.h"
#include "SKvLayer.h"
#include "ViewInfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRect>
#include <QSet>
#include <QString>
#include <QTransform>

#include <array>

// Draws one map picture container with OpenGL as the background of a map scene: one
// texture per tile of the four mipmap levels, drawn only where a tile meets the viewport.
// Missing tiles are loaded one per call of doMipMaps..., so that the caller can repaint
// between loads; meanwhile a gap shows the nearest loaded coarser tile with every loaded
// finer tile drawn over it. The textures come straight from the container, or, in render
// mode, are composed from a stack of layer containers. All views of one map scene share
// one ViewInfo (pan and zoom) and are drawn over one another with their own blend.
//
// Everything runs on the GUI thread with the scene's GL context current (also for the
// loads between paints and for destruction).
class MapView
{
public:
    using Tile = MapTiles::Tile;
    static constexpr int kLevels = MapContainer::kLevels;

    explicit MapView(ViewInfo *info);
    ~MapView();
    MapView(const MapView &) = delete;
    MapView &operator=(const MapView &) = delete;

    // Shows a new file: the shared view state starts afresh, the textures of the previous
    // file are released and the coarse levels are loaded at once. False for an empty name
    // or a file the pyramid refuses; the view then draws nothing until the next success.
    bool initialize(const QString &fileName);
    // Another file of the same tiling: the pyramid stays and the textures are reloaded.
    bool initializeUpdate(const QString &fileName);
    void deinitialize();
    void initVariables();

    void display();
    void startProjectionView();
    void finishedProjectionView();
    void setInitializeParameter();
    void drawNew(int level);
    void getValidTileUp(Tile *tile, QMap<QString, Tile *> *drawMap);
    void getValidTileDown(Tile *tile, QMap<QString, Tile *> *drawMap);

    void updateTilesIntern(int levels);
    // Levels to load at once: 1 when the level-1 grid has at least 8 x 8 tiles, else 2.
    static int calUpdateLevel(const QMap<int, QPoint> *tileCounts);
    unsigned int updateTextureAt(unsigned int texture, int column, int row, int level);
    // Deletes the level's textures; their tiles keep no stale name.
    void deleteTextures(int level);

    bool isUpdateForCurrentLevel() const;
    bool isUpdate(int level) const;
    bool isUpdateForOtherLevel() const;
    bool doMipMapsForCurrentLevel();
    bool doMipMaps(int level);
    bool doMipMapsForOtherLevel();

    // 0 from 0.5 on, 1 from 0.25, else 2; level 3 is only ever a fallback.
    void setMipMapLevelFromScale(float scale);
    static int levelForScale(float scale);

    void center(float scale);
    void zoomToCenter();
    void zoomTo(QPointF screenPoint);
    void zoomToIntern(QPointF screenPoint, double newScale);
    void mouseWheel(bool toCenter, QPointF screenPoint);
    void moveToPosition(float x, float y, float scale);
    void mouseMove(QPointF offset);
    void translateOffset(double x, double y, double fromScale, double toScale);
    QPointF screenCoordinate(const QPointF &mapPoint) const;
    QPointF pixelCoordinate(const QPointF &screenPoint) const;
    // The map's bounding rectangle on the screen.
    QRect mapRect() const;
    // Map pixels to screen: the shared pan, rotation and zoom.
    QTransform mapTransform() const;

    // Copies the records (a null array is ignored); the caller keeps its own array.
    void setRenderSegments(const SKvLayer *layers, int count);
    void renderSegments();
    void setUpdateSegments(const QString &fileName);
    void updateSegments();

    void setBackgroundColor(float r, float g, float b, float a);
    void setOverlayColor(float r, float g, float b, float a);
    void setClearColor();
    void drawColoredOverlay();

    void setLoadScene(bool on) { m_loadScene = on; }
    bool isLoadScene() const { return m_loadScene; }
    void setShowInScreen(bool on) { m_showInScreen = on; }
    bool isShowInScreen() const { return m_showInScreen; }
    void setScaleWithSceneRect(bool on) { m_scaleWithSceneRect = on; }
    bool isScaleWithSceneRect() const { return m_scaleWithSceneRect; }
    void setColoredOverlay(bool on) { m_coloredOverlay = on; }
    bool isColoredOverlay() const { return m_coloredOverlay; }
    void setBlend(float blend) { m_blend = blend; }
    float blend() const { return m_blend; }

    const QString &fileName() const { return m_fileName; }
    // True once after the shown file turned out damaged (a refused index of a file that is
    // there, or a tile that cannot be read), so that the user is told once per file, also
    // when the scene tries the file again; another file shown in between starts afresh.
    bool takeDamageReport();
    int mipMapLevel() const { return m_mipMapLevel; }
    bool isInitialized() const { return m_initialized; }
    bool isRenderMode() const { return m_renderMode; }
    const float *overlayColor() const { return m_overlayColor.data(); }
    const float *backgroundColor() const { return m_backgroundColor.data(); }
    int layerCount() const { return m_layerCount; }
    const SKvLayer *layers() const { return m_layers; }
    const QList<Tile *> &pendingTiles(int level) const { return m_pendingTiles[level]; }
    const QList<Tile *> &visibleTiles(int level) const { return m_visibleTiles[level]; }
    MapContainer &container() { return m_container; }
    ViewInfo *viewInfo() const { return m_viewInfo; }

    // Diagnostic drawing of frames and tile outlines; not part of display().
    void drawSceneFrame(int width, int height);
    void drawFrame(int level);
    void drawNewMesh(int level);
    void drawQuadNew(Tile *tile);

private:
    void applyMapMatrix() const;
    void deleteLayers();

    MapContainer m_container;
    ViewInfo *m_viewInfo;
    QString m_fileName;
    QByteArray m_fileNameLocal;
    int m_mipMapLevel = 2;
    SKvLayer *m_layers = nullptr;
    int m_layerCount = 0;
    ::Tile::CDataRect *m_segmentImage = nullptr;
    bool m_renderMode = false;
    bool m_loadScene = false;
    bool m_showInScreen = false;
    bool m_scaleWithSceneRect = false;
    bool m_initialized = false;
    // The file found damaged, and the one the user was last told of.
    // Texture names whose last load gave no picture (a tile that cannot be read, or a layer
    // composition without its base). They are not drawn: the picture they held before
    // belongs to another file or another layer choice.
    QSet<unsigned int> m_texturesWithoutImage;
    QString m_damagedFile;
    QString m_reportedFile;
    bool m_coloredOverlay = false;
    ::Tile::CRenderSegment m_renderSegment;
    std::array<float, 4> m_overlayColor;
    std::array<float, 4> m_backgroundColor;
    std::array<QList<Tile *>, kLevels> m_pendingTiles;
    std::array<QList<Tile *>, kLevels> m_visibleTiles;
    float m_blend = 1.0f;
};
