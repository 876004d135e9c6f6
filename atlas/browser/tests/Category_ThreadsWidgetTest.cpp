// The catalogue reader extends and marks the category tables on its worker thread while
// the category lists read them on the GUI thread.
#include "CategoryFixtures.h"
#include "SGListModel.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"
#include "VZListModel.h"

#include <QPixmap>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

// Lets a worker add 5000 categories and mark groups as used while the GUI thread reads the same
// tables through list models and direct calls, then checks the outcome. The worker signals its end
// through an atomic flag. Its list of ids has no such protection and is read after the thread has
// been waited for.
TEST(CategoryThreads, WorkerAddsWhileTheListsRead)
{
    CategoryServices services;
    ThemeFolder theme;
    theme.writeIcon(QStringLiteral("i"), 8, 8);
    VLVzInfo vz;
    VLSgInfo sg;
    QStringList lines;
    for (int i = 0; i < 5; ++i)
        lines << QStringLiteral("i\t10,20,30\tThema %1\t%1").arg(i);
    vz.initialize(theme.writeTable(QStringLiteral("vz_titel.txt"), lines));
    sg.initialize(theme.writeTable(QStringLiteral("sg_titel.txt"), lines));
    const QPixmap prepared(QStringLiteral(":/icons/vz_neutral.png"));
    ASSERT_FALSE(prepared.isNull());

    constexpr int kNames = 5000;
    std::atomic<bool> done{false};
    QVector<int> ids;
    QThread *worker = QThread::create([&] {
        for (int i = 0; i < kNames; ++i) {
            ids << vz.keyFrom(QStringLiteral("Neu %1").arg(i));
            sg.markUsed(i % 5);
        }
        done = true;
    });
    worker->start();

    VZListModel vzModel;
    vzModel.setTable(&vz);
    SGListModel sgModel;
    sgModel.setTable(&sg);
    int reads = 0;
    while (!done) {
        for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(&vzModel),
                                          static_cast<QAbstractItemModel *>(&sgModel)}) {
            const int rows = model->rowCount();
            // Every 97th row keeps a pass short as the table grows: 5005 rows need 52 reads. Rows
            // added during a pass are seen by the next one.
            for (int r = 0; r < rows; r += 97) {
                const QModelIndex index = model->index(r, 0);
                for (int role = 257; role <= 262; ++role)
                    model->data(index, role);
                model->flags(index);
            }
        }
        vz.color(reads % 50);
        vz.name(reads % 50);
        ++reads;
    }
    // The flag is set inside the thread function, so the thread may still be running here; it must
    // have finished before it is deleted.
    ASSERT_TRUE(worker->wait(120000));
    delete worker;

    ASSERT_EQ(ids.size(), kNames);
    // The file's lines hold 0 to 4, so new name i gets 5 + i without gaps or repeats, up to 5004.
    for (int i = 0; i < kNames; ++i)
        ASSERT_EQ(ids.at(i), 5 + i);
    EXPECT_EQ(vz.rowCount(), 5 + kNames);
    EXPECT_EQ(vz.name(5004), QStringLiteral("Neu 4999"));
    // The added categories carry the icon prepared on the GUI thread.
    const qint64 key = vz.vzInfoMap().value(5)->icon.cacheKey();
    EXPECT_FALSE(vz.vzInfoMap().value(5)->icon.isNull());
    EXPECT_EQ(vz.vzInfoMap().value(5004)->icon.cacheKey(), key);
    for (int g = 0; g < 5; ++g)
        EXPECT_TRUE(sg.sgInfoMap().value(g)->used);
}
