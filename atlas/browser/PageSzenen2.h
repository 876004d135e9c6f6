#pragma once

#include <QString>
#include <QWidget>

// The scenes page of the map browser: the user's saved scenes, and the way every scene
// file reaches the running product's views.
class PageSzenen2 : public QWidget
{
    Q_OBJECT

public:
    explicit PageSzenen2(QWidget *parent = nullptr);

    // The scene file that waits for maps still to be downloaded; kept for the program run.
    static QString GlobalSceneFile;

    // Loads the scene file into the running product's views; `atStart` is set when the
    // main window opens a scene at its start. True when the scene was loaded, its loading
    // goes on (maps being unpacked) or a switch to its atlas was started.
    bool szeneLaden(const QString &file, bool atStart);

    // Checks the first scene folder and shows it.
    void initialize();
    // Shows the scenes of a folder; a negative id shows the checked folder again.
    void setContent(int folderId);
    void retranslateUi() {}
    // The folder checked last; -1 before the first `initialize`.
    int checkedFolder() const { return m_checkedFolder; }

signals:
    // A scene file to be shown in the product's views.
    void signalSzeneLaden(const QString &file, bool atStart);
    // The scenes of that folder are shown.
    void signalContentShown(int folderId);

private:
    int m_checkedFolder = -1;
};
