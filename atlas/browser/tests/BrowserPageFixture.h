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

// One list page of the browser over a small product, made anew for each test at
// 1200 × 800, with the page's lists at hand. The product is made from the services, in its
// own shared folder, before the page that reads it.
template <typename Page, typename Product, typename Services = CoverFlowServices>
class BrowserPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shared.dir.isValid());
        loadKnownColours();
        product = std::make_unique<Product>(services);
        page = std::make_unique<Page>();
        page->resize(1200, 800);
    }
    void TearDown() override
    {
        page.reset();
        product.reset();
    }

    QListView *titles() const { return page->mTable; }
    QListView *strip() const { return page->mTopTable; }
    MyListModel *titleModel() const { return page->mTableUi->model(); }
    KartenTitelWidget3 *mapTable() const { return page->mKtWidget; }

    SharedFolder shared;
    Services services;
    std::unique_ptr<Product> product;
    std::unique_ptr<Page> page;
};

// A small product in a main window of its own, which holds the browser; the main window is
// the services' main window controller while it lives, and the product's settings file
// lies in the shared folder.
template <typename Product>
class BrowserInMainWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shared.dir.isValid());
        loadKnownColours();
        services.setSettingFile(QDir(shared.dir.path()).filePath(QStringLiteral("settings.ini")));
        product = std::make_unique<Product>(services);
        window = std::make_unique<VLSkinManager>(nullptr, nullptr);
        services.setMainWindowController(window.get());
    }
    void TearDown() override
    {
        services.setMainWindowController(nullptr);
        window.reset();
        product.reset();
    }

    SharedFolder shared;
    CoverFlowServices services;
    std::unique_ptr<Product> product;
    std::unique_ptr<VLSkinManager> window;
};
