#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;
class NotizWidget;
class VLSkinManager;

// What the main window's own controls do: the top bar (home panel, map browser, back to
// the map), the help button, the map toolbar's actions and the search line. The window
// owns the router and connects its controls to it; the router acts on the window's
// panels, pages and views. The ids it takes are the top bar's
// (VLMainWidgetBasis::TopBarButton), the help button's (VLMainWidgetBasis::HelpButton) and
// the map toolbar's (MapAction::Id).
class MainWindowActions : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowActions(VLSkinManager *window);

    // Connects the help button, the search line and the top bar's clicks; once is enough.
    void connectControls();

    // The atlas program's own folder, beside which a standalone installation keeps the
    // globe program; empty (the default) means the running program's folder.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // The search line's decision: a page number opens that atlas page in the map browser,
    // any other text runs the search in the search window.
    void suchen(const QString &text);
    // Looks up the atlas page of the number and shows it in the map browser's double-page
    // view; the page id found, or empty (with a message when the number has no page).
    QString showDoppelseite(const QString &number);

public slots:
    // Top bar: home panel, map browser (each toggled, the map panels hidden), back to the
    // map panels unless no map is shown.
    void slotTopBarButtonClicked(int id);
    // A click on a top-bar button, after its check state has shown or hidden its panel.
    void slotAfterTopBarClick(int id);
    // The help button opens the product's help file.
    void slotKartenButtonClicked(int id);
    // The search line's return key.
    void slotSuchen();
    // An action of the map toolbar (a MapAction::Id); a read scene is the window's own.
    void slotToolbarClicked(int id);

private:
    // The information box with the PDF reader's download link.
    void informNoHelpViewer();
    void toggleFavorit();
    void showSplitView();
    void showSingleView();
    void setSplitOrientation(int orientation);
    void show3DRelief();
    void showOnGlobe();
    void placeWidgetSelection();
    // The map the toolbar acts on: that of the chosen view, which after a return to one
    // view with the first view chosen is the second view object's.
    QString chosenMapId() const;
    // Moves note widgets into a map view at the place each had, keeping their window flags.
    static void moveNotizWidgets(const QList<NotizWidget *> &notes, QWidget *view);
    // Ends a cut-out frame the screenshot tool shows.
    void cancelSnapShotFrame();
    void postRepositionItems();
    // Shows the map browser with its top-bar button checked; an open browser stays.
    void showBrowser();

    VLSkinManager *m_window;
    QString m_programFolder;
    // The help file last handed to the desktop, so that its failure is told as the help's.
    QUrl m_helpUrl;
};
