#pragma once

#include "ContentHelper2.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace Ui {
class PageVerzeichnis2;
}
class MyListModel;
class QTimer;
class Unzip2;

// The double-page page of the map browser: the printed atlas's double pages by map-index
// category in the title list, each with its page tag ("12", "05", "U1"); their thumbnails
// in the cover flow; the maps of a chosen page in the map title table; and a chosen page
// large in the double-page preview, after its packed archive, when it has one, has been
// unpacked. A double-page id is "<atlas id>_<page number>_<third part>", the page number
// three characters ("012", or "-01" for a cover page).
//
// Ids come from the catalogue; one is joined into a path only when it is made of letters,
// digits, "_", "." and "-" (and is neither "." nor ".."), so that no id can reach files
// outside the product's folders.
class PageDoppelseiten2 : public QWidget, public ContentHelper2
{
    Q_OBJECT

public:
    explicit PageDoppelseiten2(QWidget *parent = nullptr);
    ~PageDoppelseiten2() override;

    void initUi();
    void retranslateUi();
    // The preview forgets its page; the next preview loads its picture afresh.
    void reset();

    // Appends one title row per page with a title; empties the model first when the list
    // holds one category at a time.
    void setTableContent(MyListModel *model, int category, const QStringList &pageIds);
    // Shows a page in the preview and switches to it.
    void changePreview(const QString &pageId);

    // The tag of a page in the title list: the page number without one leading "0", or
    // "U" and the cover-page number.
    static QString pageTag(const QString &pageId);
    // Whether an id can become part of a file name here.
    static bool isPathSafeId(const QString &id);

    enum FileKind { PageArchive, PagePicture };
    struct FoundFile
    {
        bool found = false;
        QString id;
        QString path;
    };
    // The page's archive or picture under the running edition's id or the base edition's,
    // in that order.
    FoundFile findPageFile(const QString &pageId, FileKind kind) const;

    // The unpacking service the page waits on; the application's by default.
    void setUnzipWorker(Unzip2 *unzip);

    // The cover flow's sequence as the last `initialize` built it.
    QStringList coverFlowFiles() const { return mCoverFlowFiles; }
    QStringList coverFlowIds() const { return mCoverFlowIds; }
    QStringList coverFlowOpenIds() const { return mCoverFlowOpenIds; }

    QString currentPageId() const { return mCurrentPageId; }
    QString unzipPageId() const { return mUnzipPageId; }
    bool isFirstPreview() const { return mFirstPreview; }
    // False lets the next preview update the shown picture instead of loading it afresh.
    void setFirstPreview(bool first) { mFirstPreview = first; }
    // The preview's deferred refresh; null before the first preview.
    QTimer *previewTimer() const { return mPreviewTimer; }
    Ui::PageVerzeichnis2 *form() const { return ui; }

    // Operations of the shared page behaviour.
    QString platzhalter() override;
    void initialize(int category) override;
    int verzeichnisId(const QString &pageId) override;
    QString titel(const QString &pageId) override;
    void setContent(int category) override;
    int rowfrom(int category) override;
    void setListContent(const QString &pageId) override;
    void changeMapView(const QString &pageId) override;
    void checkViews() override {}
    QStringList idList(const QString &pageId) override;
    int rows(int category) override;
    void showViewSelection(int view) override;

public slots:
    // Continues the preview of the page whose archive was being unpacked.
    void slotUnzipFinished(const QString &id);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString pageThumbnail(const QString &pageId) const;
    void buildCoverFlow();

    Ui::PageVerzeichnis2 *ui;
    bool mFirstPreview = true;
    QString mCurrentPageId;
    QTimer *mPreviewTimer = nullptr;
    QString mUnzipPageId;
    QPointer<Unzip2> mUnzip;
    QStringList mCoverFlowFiles;
    QStringList mCoverFlowIds;
    QStringList mCoverFlowOpenIds;
};
