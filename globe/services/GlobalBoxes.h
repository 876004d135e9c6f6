#pragma once

#include "TraceHooks.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The modal boxes of the globe program: warning icon, the program's name as title, fixed
// size. Boxes that may open while the program runs put the initialisation stage to 3 while
// they are open and restore the previous stage after; the raw boxes, used before the main
// widget exists, leave it alone. (GlobalShowError(const char *) and the stream form are
// the base library's hooks: the program forwards them to GlobalShowErrorBox.)

struct SBoxButton {
    QString caption; // empty: the standard OK button
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
};

struct SBoxRequest {
    QWidget *parent = nullptr;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    std::vector<SBoxButton> buttons;
};

// Shows a box and answers the index of the pressed button (-1 when none was).
using GlobalBoxRunner = std::function<int(const SBoxRequest &)>;
// Replaces how boxes are shown (tests answer them); an empty runner restores the Qt box.
void GlobalSetBoxRunner(GlobalBoxRunner runner);
// A runner that spins an event loop of its own while the box "is open", as a modal box
// does, and then answers with `answer`: timers and posted events run meanwhile.
GlobalBoxRunner GlobalNestedLoopBoxRunner(GlobalBoxRunner answer);

// A message box that also closes when its window is closed.
class CRavaveMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// OK box with the main widget as parent; stage 3 while open.
void GlobalShowErrorBox(const char *text);
void GlobalShowErrorBox(const std::stringstream &text);
// The same without a parent (the wide text is UCS-4).
void GlobalShowError(const QString &text);
void GlobalShowError(const wchar_t *text);
// OK box without parent; the stage is left alone.
void GlobalShowErrorRaw(const char *text);
void GlobalShowErrorRaw(const QString &text);
// Two buttons, the first accepts; no parent, stage left alone. True for the first.
bool ShowMessageBox(const char *text, const char *button1, const char *button2);
// Buttons with interface texts 1110 and 1111; stage 3 while open. True for the first.
bool MessageBoxYesNo(const char *text);

// The interface texts of the yes/no box come from the program's text table, which lies
// above this library; the program hands its lookup down at start. Unset: "?".
using GlobalInterfaceTextSource = std::function<std::string(int id)>;
void GlobalSetInterfaceTextSource(GlobalInterfaceTextSource source);
