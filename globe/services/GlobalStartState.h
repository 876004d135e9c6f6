#pragma once

class QApplication;
class QWidget;

// What the start-up finds out and the rest of the program reads.

// The hand-off file to open, or null: the first command-line argument, replaced by the
// file of a file-open event. A value that begins with "-" is an option, never a file.
extern const char *GlobalArg1;
// A portable installation: the user data lives in "LocalCache" beside the resources.
extern bool GlobalStickVersion;
// Set by the options "-whiteboard" and "-grundschule".
extern bool GlobalWhiteboardFlag;
extern bool GlobalGrundschule;
// The mouse pointer is drawn in the whiteboard interface (the main menu's option).
extern bool GlobalShowCursorWhiteboard;
// The outlines of every atlas map are fetched with the map list (off: nothing turns it on).
extern bool GlobalMapInfo;

// The application object and the main widget (null before they exist). Error boxes take
// the main widget as their parent.
QApplication *GlobalGetApplication();
QWidget *GlobalGetWidget();
void GlobalSetWidget(QWidget *widget);

// How far the program has got; see EInitStage.
enum EInitStage {
    EINITSTAGE_NONE = 0,        // nothing set up
    EINITSTAGE_WINDOWSIZE = 1,  // the window size is known
    EINITSTAGE_INITIALISED = 2, // engine, clients, interface and tick exist
    EINITSTAGE_ERRORBOX = 3     // a modal error or question box is open
};
void GlobalSetInitStage(int stage);
int GlobalGetInitStage();
