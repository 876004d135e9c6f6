// The map view manager: file lists and ids, and cross-fading dated files with the time
// slider, checked by reading back the mixed colour of nine flat-coloured files.
#include "ColourTileContainer.h"
#include "GlTestContext.h"
#include "MapViewManager.h"

#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <cstdlib>

using Tile::CPictureContainer;

namespace {

// Edge of both the framebuffer and the view, so the pixel read at kSize / 2 is the middle of the
// view.
constexpr int kSize = 128;

// Valid for files 0 to 8: red runs from 20 to 220 and green from 240 down to 40. Neighbours differ
// by 25 in red and green and by 160 in blue, far beyond the tolerance of Near. File 10 would push
// green below 0.
QColor FileColour(int file)
{
    return QColor(20 + 25 * file, 240 - 25 * file, (file % 2) ? 200 : 40);
}

// Global because a Qt message handler is a plain function pointer and cannot carry a capture.
QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

class MapSceneManager : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be checked here before OpenGL is used.
        if (HasFatalFailure())
            return;
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize);
        ASSERT_TRUE(m_fbo->bind());
        for (int file = 0; file < 9; ++file) {
            const QString path = m_dir.filePath(QStringLiteral("K_date%1.idx").arg(file));
            ASSERT_TRUE(ColourTileContainer::Write(path.toStdString(), 512, 256, CPictureContainer::TypeTga32, 4,
                                                   true, [file](int, int, int) { return FileColour(file); }));
            m_files << path;
        }
        m_manager = std::make_unique<MapViewManager>(nullptr);
    }
    void TearDown() override
    {
        // The manager and the framebuffer go before the base TearDown, because OpenGL objects have
        // to be released while their context still exists.
        m_manager.reset();
        m_fbo.reset();
        GlTestContext::TearDown();
    }
    void showFiles(const QStringList &files)
    {
        // Forced, so a second call in the same test counts as a new view even when the first file
        // is unchanged, as in FewFilesOnlyBlendAndLogNothing.
        m_manager->setFileNameList(files, true);
        m_manager->initialize();
        m_manager->viewInfo()->viewWidth = kSize;
        m_manager->viewInfo()->viewHeight = kSize;
        m_manager->center(0.1f);
    }
    QColor drawn()
    {
        m_manager->display();
        glFinish();
        unsigned char p[4] = {};
        // Reads from the framebuffer bound in SetUp. One pixel is enough because every file has a
        // single flat colour.
        glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return QColor(p[0], p[1], p[2]);
    }
    // Gives -1 when the renderer's file is not one of the nine.
    int fileOf(int renderer) { return m_files.indexOf(m_manager->mapView(renderer)->fileName()); }

    QTemporaryDir m_dir;
    QStringList m_files;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    std::unique_ptr<MapViewManager> m_manager;
};

bool Near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

// Expected colour of top drawn with opacity f over an opaque base, rounded by adding 0.5. Files 0
// and 1 at 0.25: red 20 * 0.75 + 45 * 0.25 = 26.25 gives 26, green 233.75 gives 234, blue 80.
QColor Mix(const QColor &base, const QColor &top, float f)
{
    return QColor(int(base.red() * (1 - f) + top.red() * f + 0.5f), int(base.green() * (1 - f) + top.green() * f + 0.5f),
                  int(base.blue() * (1 - f) + top.blue() * f + 0.5f));
}

} // namespace

TEST(MapViewManagerFiles, FileListsGiveIdsAndShownViews)
{
    MapViewManager manager(nullptr);
    EXPECT_EQ(manager.activeMapId(0), QStringLiteral("-1"));
    // An empty list does not start a new view, even when forced.
    manager.setFileNameList({}, true);
    EXPECT_FALSE(manager.isNewView());
    EXPECT_TRUE(manager.fileNames().isEmpty());

    const struct {
        QStringList files;
        // An id is the base name after its first underscore; later underscores stay, as in
        // 570310_012_01_02. The file id equals the id of the first file.
        const char *fileId;
        QStringList ids;
        // At most three views are shown, so four files still give 0, 1, 2 although all four have
        // ids.
        QList<int> shown;
    } cases[] = {
        { { "/m/K_a.idx", "/m/K_b.idx" }, "a", { "a", "b" }, { 0, 1 } },
        { { "/m/K_one.idx" }, "one", { "one" }, { 0 } },
        { { "/m/K_w.idx", "/m/K_x.idx", "/m/K_y.idx", "/m/K_z.idx" }, "w", { "w", "x", "y", "z" }, { 0, 1, 2 } },
        { { "/m/K_570310_012_01_02.idx" }, "570310_012_01_02", { "570310_012_01_02" }, { 0 } },
        // The base name ends at the first dot.
        { { "/m/K_v.2.idx" }, "v", { "v" }, { 0 } },
    };
    for (const auto &c : cases) {
        MapViewManager m(nullptr);
        m.setFileNameList(c.files, false);
        EXPECT_TRUE(m.isNewView());
        EXPECT_EQ(m.fileId(), QString(c.fileId));
        EXPECT_EQ(m.mapIds(), c.ids);
        EXPECT_EQ(m.shownViews(), c.shown);
        EXPECT_EQ(m.activeMapId(0), c.ids.first());
        // An index one past the last id gives "-1", like the manager without files above.
        EXPECT_EQ(m.activeMapId(c.ids.size()), QStringLiteral("-1"));
    }

    // The same first file again without force: the lists change, the renderers stay.
    manager.setFileNameList({ "/m/K_a.idx", "/m/K_b.idx" }, false);
    ASSERT_TRUE(manager.isNewView());
    // Clears the flag, so that the check after the next call tells whether that call set it again.
    manager.setNewView(false);
    manager.setFileNameList({ "/m/K_a.idx", "/m/K_c.idx", "/m/K_d.idx" }, false);
    EXPECT_FALSE(manager.isNewView());
    EXPECT_EQ(manager.fileNames().size(), 3);
    EXPECT_EQ(manager.mapIds(), QStringList({ "a", "c", "d" }));
    EXPECT_EQ(manager.shownViews(), QList<int>({ 0, 1, 2 }));
    manager.setFileNameList({ "/m/K_a.idx" }, true);
    EXPECT_TRUE(manager.isNewView());
    EXPECT_TRUE(manager.isForce());
}

TEST_F(MapSceneManager, ViewOrderOneShowsOnlyTheBase)
{
    m_manager->setViewOrder(1);
    showFiles(m_files.mid(0, 3));
    EXPECT_EQ(m_manager->mapView(1)->blend(), 0.0f);
    EXPECT_EQ(m_manager->mapView(2)->blend(), 0.0f);
    EXPECT_PRED2(Near, drawn(), FileColour(0));
    // With order 0 the upper views are opaque again, so file 2, drawn last, covers the other two.
    m_manager->setViewOrder(0);
    EXPECT_PRED2(Near, drawn(), FileColour(2));
    EXPECT_EQ(m_manager->mapView(1)->blend(), 1.0f);
}

TEST_F(MapSceneManager, SliderSegmentsCrossFadeNeighbouringFiles)
{
    showFiles(m_files);
    ASSERT_EQ(m_manager->shownViews(), QList<int>({ 0, 1, 2 }));
    // Drawing order by i mod 3.
    const QList<int> byGroup[3] = { { 2, 1, 0 }, { 0, 1, 2 }, { 1, 2, 0 } };
    // 25 percent of the slider range. 0.25 is exact in a float, so the blends can be compared with
    // EXPECT_EQ.
    const float f = 0.25f;
    // File n sits in renderer n % 3. Segment i fades from file i - 1, opaque, to file i, blended
    // at f, and the third renderer is at 0. For i = 4, renderer 0 holds file 3, renderer 1 holds
    // file 4 and renderer 2 is invisible. Each order in byGroup draws the opaque file before the
    // blended one, which the mixed colour depends on.
    const auto check = [&](int i, const char *how) {
        SCOPED_TRACE(testing::Message() << how << " segment " << i);
        EXPECT_EQ(fileOf((i - 1) % 3), i - 1);
        EXPECT_EQ(fileOf(i % 3), i);
        EXPECT_EQ(m_manager->mapView((i - 1) % 3)->blend(), 1.0f);
        EXPECT_EQ(m_manager->mapView(i % 3)->blend(), f);
        EXPECT_EQ(m_manager->mapView((i + 1) % 3)->blend(), 0.0f);
        EXPECT_EQ(m_manager->shownViews(), byGroup[i % 3]);
        EXPECT_PRED2(Near, drawn(), Mix(FileColour(i - 1), FileColour(i), f));
    };
    // Nine files have eight gaps between neighbours, hence segments 1 to 8.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(m_manager->sliderIndexValueChanged(i, 25));
        check(i, "forward");
    }
    // Starts at 7 because the forward pass ended on 8, so every call moves by one segment.
    for (int i = 7; i >= 1; --i) {
        EXPECT_TRUE(m_manager->sliderIndexValueChanged(i, 25));
        check(i, "backward");
    }
    // Jumps across several segments still show the right files.
    for (const auto &jump : { std::make_pair(1, 8), std::make_pair(8, 1), std::make_pair(2, 7) }) {
        m_manager->sliderIndexValueChanged(jump.first, 25);
        EXPECT_TRUE(m_manager->sliderIndexValueChanged(jump.second, 25));
        check(jump.second, "jump");
    }
    // Segment 3 at 25: file 2 opaque in renderer 2, file 3 in renderer 0 drawn last.
    m_manager->sliderIndexValueChanged(3, 25);
    EXPECT_EQ(fileOf(2), 2);
    EXPECT_EQ(fileOf(0), 3);
    EXPECT_EQ(m_manager->shownViews().last(), 0);

    // Outside 1 to 8 only a repaint.
    for (int index : { 0, 9, -1 }) {
        // The value 50 would give a blend of 0.5; the order and the 0.25 left from segment 3 show
        // that it was ignored.
        EXPECT_FALSE(m_manager->sliderIndexValueChanged(index, 50));
        EXPECT_EQ(m_manager->shownViews(), QList<int>({ 2, 1, 0 }));
        EXPECT_EQ(m_manager->mapView(0)->blend(), f);
    }
}

TEST_F(MapSceneManager, FewFilesOnlyBlendAndLogNothing)
{
    showFiles(m_files.mid(0, 2));
    // Files 0 and 1 are already in renderers 0 and 1, so the slider value just sets the upper
    // blend, 40 / 100 = 0.4.
    EXPECT_FALSE(m_manager->sliderIndexValueChanged(1, 40));
    EXPECT_EQ(m_manager->mapView(0)->blend(), 1.0f);
    EXPECT_EQ(m_manager->mapView(1)->blend(), 0.4f);
    EXPECT_EQ(m_manager->shownViews(), QList<int>({ 0, 1 }));
    EXPECT_PRED2(Near, drawn(), Mix(FileColour(0), FileColour(1), 0.4f));
    // Segment 2 needs file 2, which is not in the list: not loaded, the blends still set.
    EXPECT_TRUE(m_manager->sliderIndexValueChanged(2, 40));
    EXPECT_TRUE(m_manager->mapView(2)->fileName().isEmpty());
    EXPECT_EQ(m_manager->mapView(1)->blend(), 1.0f);
    EXPECT_EQ(m_manager->mapView(2)->blend(), 0.4f);

    showFiles(m_files.mid(0, 1));
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    // These segments start at files 0, 3 and 6, which all belong to renderer 0. It has to keep the
    // single file, opaque, though files 3 and 6 are not in the list.
    for (int index : { 1, 4, 7 }) {
        g_warnings.clear();
        EXPECT_FALSE(m_manager->sliderIndexValueChanged(index, 40)) << index;
        // A slider moving over a one-file map is no fault: nothing is logged on each move.
        EXPECT_TRUE(g_warnings.isEmpty()) << index << ": " << g_warnings.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_manager->shownViews(), QList<int>({ 0 })) << index;
        EXPECT_EQ(m_manager->mapView(0)->blend(), 1.0f) << index;
    }
    // The handler is process-wide, so the previous one is put back for later tests. The loop uses
    // EXPECT checks, which do not return early, so this line is reached after a failed check too.
    qInstallMessageHandler(previous);
}
