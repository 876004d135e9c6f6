#pragma once

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>

// The delegate of the downloads tree: per-row progress bar with its percentage (column 1),
// state icon and text of a file row (column 2), a greyed row for content already installed
// (column 0), and a plain left click that toggles a row's tick.
class DownloadDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int ProgressRole = Qt::UserRole + 35;
    static constexpr int StateRole = Qt::UserRole + 36;
    // The state of content that is already installed ("Geladen").
    static constexpr int InstalledState = 1243;

    explicit DownloadDelegate(QObject *parent = nullptr);

    // The owner's tables of state icons and texts; they must outlive the delegate.
    void setStateIcons(const QMap<int, QPixmap> *icons) { m_icons = icons; }
    void setStateTexts(const QMap<int, QString> *texts) { m_texts = texts; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void paintProgress(QPainter *painter, const QRect &rect, int percent) const;
    void paintState(QPainter *painter, const QRect &rect, int state) const;
    void paintInstalled(QPainter *painter, const QRect &rect, const QString &title) const;

    const QMap<int, QPixmap> *m_icons = nullptr;
    const QMap<int, QString> *m_texts = nullptr;
};
