#pragma once

#include <QStringList>
#include <QWidget>

class Button;
class QTreeWidget;

// The downloads page of the home panel: the tree of what can be fetched for the running
// product, and the button that looks for updates. It keeps a flag while it downloads.
class KartenDLWidget3 : public QWidget
{
    Q_OBJECT

public:
    explicit KartenDLWidget3(QWidget *parent = nullptr);

    // Empties the tree and makes the page usable again.
    void reset();
    void retranslateUi();
    // Ticks the look-for-updates control.
    void setAktualisierenStatus(bool on);
    void setDownloading(bool on) { m_downloading = on; }
    bool isDownloading() const { return m_downloading; }

    // Map ids to tick when the tree is next built, as for maps the user chose to download
    // because they are missing; replaces the ids handed over before.
    void setCheckMapId(const QStringList &mapIds) { m_checkMapIds = mapIds; }
    QStringList checkMapIds() const { return m_checkMapIds; }

    QTreeWidget *treeWidget() const { return m_tree; }
    Button *aktualisierenButton() const { return m_btnAktualisieren; }

public slots:
    // A look for updates requested from outside the page (the view control, for missing
    // maps). While the page downloads, the user is asked to repeat it afterwards. The look
    // itself is the update manager's, which has no check yet: nothing more happens.
    void slotCheckForUpdate();

private:
    QTreeWidget *m_tree;
    Button *m_btnAktualisieren;
    bool m_downloading = false;
    QStringList m_checkMapIds;
};
