#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace Ui {
class KartenTitelWidget3;
}
class MyListModel;
class QAbstractItemView;
class QImage;
class QModelIndex;
class ThumbnailListModel;
class ThumbnailLoader;
class VLMapManager;
class VLViewControl;

// The lower band of the browser's content pages: the maps of a chosen title or double
// page as title rows under two headings and, beside them, a strip of thumbnails that the
// loader reads and scales on its own thread. A press on a title selects its thumbnail, a
// double click opens the map; a release on a thumbnail cell opens the map or runs one of
// its actions (favourite, 3D, exercises, Coach page).
class KartenTitelWidget3 : public QWidget
{
    Q_OBJECT

public:
    explicit KartenTitelWidget3(QWidget *parent = nullptr);
    ~KartenTitelWidget3() override;

    // The product's catalogue, which the thumbnails' marks and buttons ask, and the view
    // control, which opens a map's relief or exercises; handed in by the page.
    void setMapManager(VLMapManager *catalogue);
    void setViewControl(VLViewControl *views);

    QAbstractItemView *table() const;
    QAbstractItemView *thumbs() const;
    MyListModel *titleModel() const { return m_titleModel; }
    ThumbnailListModel *thumbnailModel() const { return m_thumbnailModel; }
    ThumbnailLoader *loader() const { return m_loader; }

    // Shows the maps of one entry (`id` = map id "#" main "." sub theme) or, with `page`
    // set, of one double page. Ids without catalogue entry get no row.
    void setContent(const QString &id, const QStringList &mapIds, int mainTheme, int subTheme, bool page);
    void setLabel(const QString &category, const QString &theme);
    QString verzeichnisText() const;
    QString themaText() const;
    // Selects the title row of that text and its thumbnail; does nothing with `noSelect`.
    void setSelected(const QString &title, bool noSelect);
    // Selects and reveals the thumbnail of a map; an empty or unknown id clears the selection.
    void setThumbnail(const QString &mapId);
    void reset();
    // The form's texts in the current language.
    void retranslateUi();

    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void signalChangeMapView(const QString &mapId);

public slots:
    void slotSetImage(const QString &mapId, const QImage &image);
    void slotButtonClicked(int role, const QModelIndex &tableItem);
    void slotTableItemClicked(const QModelIndex &tableItem);
    void slotTableItemDoubleClicked(const QModelIndex &tableItem);
    // 22 and 23 scroll the title list back to its start.
    void slotBtnClicked(int btnId);

private:
    void setContent2(const QStringList &mapIds, int mainTheme, int subTheme);
    // Selects the title row of a map and reports it pressed, as a click on it would.
    void pressTitleOf(const QString &mapId);

    Ui::KartenTitelWidget3 *m_ui;
    MyListModel *m_titleModel;
    ThumbnailListModel *m_thumbnailModel;
    QString m_currentId;
    QString m_themaText;
    QPixmap m_placeholder;
    ThumbnailLoader *m_loader;
    QPointer<VLViewControl> m_views;
};
