#pragma once

// What the tests of a view object over a real map scene set up alike: a catalogue of
// hand-made entries, services that hand out the product's interface images, and one view
// object on a shown main graphics view.

#include "LegendeManager2.h"
#include "MainGraphicsView.h"
#include "MainWindowServices.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "PaintItemManager.h"
#include "VLPsdManager.h"
#include "VLViewObject.h"
#include "VelmoraResources.h"

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

// A catalogue of hand-made entries, installed as the product's catalogue while it lives.
// An id with a "#" suffix names the entry of its part before the "#".
class EntryCatalogue : public MapCatalogue
{
public:
    EntryCatalogue() { install(this); }
    ~EntryCatalogue() override { install(nullptr); }
    MapInfoExt *mapInfoExt(const QString &id) override
    {
        auto it = m_entries.find(id.section(QLatin1Char('#'), 0, 0));
        return it == m_entries.end() ? nullptr : it->second.get();
    }

protected:
    // A new entry of a map of `width` × `height` pixels drawn from a reference of
    // `refWidth` × `refHeight`, whose picture container is "K_<id>.idx" in `folder`.
    MapInfoExt *addEntry(const QString &id, const QString &folder, int width, int height, int refWidth, int refHeight)
    {
        auto entry = std::make_unique<MapInfoExt>();
        entry->id = id;
        entry->idxFile = folder + QStringLiteral("/K_") + id + QStringLiteral(".idx");
        entry->width = width;
        entry->height = height;
        entry->refWidth = refWidth;
        entry->refHeight = refHeight;
        MapInfoExt *raw = entry.get();
        m_entries[id] = std::move(entry);
        return raw;
    }

private:
    std::map<QString, std::unique_ptr<MapInfoExt>> m_entries;
};

// Services with the main window and the product's interface images.
class ImageServices : public MainWindowServices
{
public:
    using MainWindowServices::MainWindowServices;
    VLPsdManager *productImages() override { return &images; }
    VLPsdManager images;
};

// One view object, "ViewObject1", on a main graphics view of kViewWidth × kViewHeight
// without frame, shown and exposed, as on the main window's map view.
class ShownViewObjectTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }
    void showViewObject()
    {
        m_view = std::make_unique<MainGraphicsView>();
        m_view->setFrameStyle(QFrame::NoFrame);
        m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view->resize(kViewWidth, kViewHeight);
        m_object = std::make_unique<VLViewObject>(QStringLiteral("ViewObject1"), nullptr);
        // The drawing layer and the legend, as the view control hands them in.
        m_object->setPaintManager(std::make_unique<PaintItemManager>());
        LegendeManager2::attachTo(m_object.get());
        wire(m_object.get());
        m_object->setToView(m_view.get());
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void TearDown() override
    {
        m_object.reset();
        m_view.reset();
    }
    // Connects the new view object as its creator would, before it is attached.
    virtual void wire(VLViewObject *object) { (void)object; }

    std::unique_ptr<MainGraphicsView> m_view;
    std::unique_ptr<VLViewObject> m_object;
};
