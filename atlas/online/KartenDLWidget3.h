#pragma once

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

    QTreeWidget *treeWidget() const { return m_tree; }
    Button *aktualisierenButton() const { return m_btnAktualisieren; }

private:
    QTreeWidget *m_tree;
    Button *m_btnAktualisieren;
    bool m_downloading = false;
};
