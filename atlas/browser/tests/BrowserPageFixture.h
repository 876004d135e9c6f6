#pragma once

#include "CoverFlowFixture.h"
#include "KartenTitelWidget3.h"
#include "MyListModel.h"
#include "TableWidgetUi2.h"
#include "VLSkinManager.h"

#include <QDir>
#include <QListView>

#include <gtest/gtest.h>

#include <memory>

// A small product of the browser's tests, made anew from the services for each test, in
// a shared folder of its own.
template <typename Product, typename Services = CoverFlowServices>
class BrowserProductTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shared.dir.isValid());
        loadKnownColours();
        product = std::make_unique<Product>(services);
    }
    void TearDown() override { product.reset(); }

    SharedFolder shared;
    Services services;
    std::unique_ptr<Product> product;
};

// One list page of the browser over a small product, made after the product for each test
// at 1200 × 800, with the page's lists at hand.
template <typename Page, typename Product, typename Services = CoverFlowServices>
class BrowserPageTest : public BrowserProductTest<Product, Services>
{
    using Base = BrowserProductTest<Product, Services>;

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Base::SetUp());
        page = std::make_unique<Page>();
        // The browser hands its pages the product's catalogue and view control.
        page->setMapManager(this->services.maps);
        page->setViewControl(this->services.views);
        page->resize(1200, 800);
    }
    void TearDown() override
    {
        page.reset();
        Base::TearDown();
    }

    QListView *titles() const { return page->table(); }
    QListView *strip() const { return page->topTable(); }
    MyListModel *titleModel() const { return page->tableUi()->model(); }
    KartenTitelWidget3 *mapTable() const { return page->ktWidget(); }

    std::unique_ptr<Page> page;
};

// A small product in a main window of its own, which holds the browser; the product's
// settings file lies in the shared folder.
template <typename Product>
class BrowserInMainWindowTest : public BrowserProductTest<Product>
{
    using Base = BrowserProductTest<Product>;

protected:
    BrowserInMainWindowTest()
    {
        this->services.setSettingFile(QDir(this->shared.dir.path()).filePath(QStringLiteral("settings.ini")));
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Base::SetUp());
        window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        // As the product does: the window hands both on to its browser.
        window->setMapManager(this->services.maps);
        window->setViewControl(this->services.views);
    }
    void TearDown() override
    {
        window.reset();
        Base::TearDown();
    }

    std::unique_ptr<VLSkinManager> window;
};
