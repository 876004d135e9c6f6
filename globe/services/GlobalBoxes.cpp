/*
 * Turns each kind of message into an SBoxRequest and shows it through one function, runBox, which
 * uses the replaceable runner or else a Qt message box. The answer is the index of the pressed
 * button in the request, and the yes/no forms count index 0 alone as yes. Some boxes go through
 * runBoxInStage3, which changes the shared initialisation stage around the call; the others call
 * runBox directly.
 */
#include "GlobalBoxes.h"

#include "GlobalIdentity.h"
#include "GlobalStartState.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

namespace {

GlobalBoxRunner gRunner;
GlobalInterfaceTextSource gTextSource;

int runQtBox(const SBoxRequest &request)
{
    CRavaveMessageBox box(request.icon, request.title, request.text, QMessageBox::NoButton, request.parent,
                          Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Kept in request order, because Qt may lay the buttons out in another order by role; the
    // index found below is therefore the caller's own.
    std::vector<QAbstractButton *> buttons;
    for (const SBoxButton &button : request.buttons) {
        // The standard button brings its own caption and role, so the role in the request is not
        // used here.
        if (button.caption.isEmpty())
            buttons.push_back(box.addButton(QMessageBox::Ok));
        else
            buttons.push_back(box.addButton(button.caption, button.role));
    }
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return int(i);
    }
    // No button was clicked, as when the window itself was closed; callers that test for 0 take
    // this as a no.
    return -1;
}

int runBox(const SBoxRequest &request)
{
    return gRunner ? gRunner(request) : runQtBox(request);
}

SBoxRequest okBox(QWidget *parent, const QString &text)
{
    SBoxRequest request;
    request.parent = parent;
    request.title = QStringLiteral(GLOBAL_APP_NAME);
    request.text = text;
    // A default SBoxButton has an empty caption, which runQtBox turns into the standard OK button.
    request.buttons.push_back(SBoxButton());
    return request;
}

// Runs a box with the stage at 3 and gives the previous stage back when it closes.
int runBoxInStage3(const SBoxRequest &request)
{
    // Saved rather than assumed, so boxes can nest: a second box opened at stage 3 returns to 3,
    // and the first then returns to, say, 2.
    const int previous = GlobalGetInitStage();
    GlobalSetInitStage(EINITSTAGE_ERRORBOX);
    const int answer = runBox(request);
    GlobalSetInitStage(previous);
    return answer;
}

QString interfaceText(int id)
{
    return QString::fromStdString(gTextSource ? gTextSource(id) : std::string("?"));
}

} // namespace

void GlobalSetBoxRunner(GlobalBoxRunner runner)
{
    gRunner = std::move(runner);
}

GlobalBoxRunner GlobalNestedLoopBoxRunner(GlobalBoxRunner answer)
{
    return [answer](const SBoxRequest &request) {
        QEventLoop loop;
        int result = -1;
        // The zero timer fires only once exec() is running, so quit() has a loop to end. The
        // captured references stay valid because this frame waits in exec().
        QTimer::singleShot(0, &loop, [&]() {
            result = answer(request);
            loop.quit();
        });
        loop.exec();
        return result;
    };
}

void CRavaveMessageBox::closeEvent(QCloseEvent *event)
{
    // QMessageBox ignores a close when it finds no escape button. Accepting here lets the box
    // close without recording a clicked button, so runQtBox answers -1.
    event->accept();
}

void GlobalShowErrorBox(const char *text)
{
    runBoxInStage3(okBox(GlobalGetWidget(), QString::fromUtf8(text ? text : "")));
}

void GlobalShowErrorBox(const std::stringstream &text)
{
    GlobalShowErrorBox(text.str().c_str());
}

void GlobalShowError(const QString &text)
{
    runBoxInStage3(okBox(nullptr, text));
}

void GlobalShowError(const wchar_t *text)
{
    GlobalShowError(QString::fromWCharArray(text ? text : L""));
}

void GlobalShowErrorRaw(const char *text)
{
    // The QString argument selects the other overload, so this does not call itself.
    GlobalShowErrorRaw(QString::fromUtf8(text ? text : ""));
}

void GlobalShowErrorRaw(const QString &text)
{
    runBox(okBox(nullptr, text));
}

bool ShowMessageBox(const char *text, const char *button1, const char *button2)
{
    SBoxRequest request;
    request.title = QStringLiteral(GLOBAL_APP_NAME);
    request.text = QString::fromUtf8(text ? text : "");
    request.buttons = {{QString::fromUtf8(button1 ? button1 : ""), QMessageBox::AcceptRole},
                       {QString::fromUtf8(button2 ? button2 : ""), QMessageBox::RejectRole}};
    return runBox(request) == 0;
}

bool MessageBoxYesNo(const char *text)
{
    SBoxRequest request;
    request.title = QStringLiteral(GLOBAL_APP_NAME);
    request.text = QString::fromUtf8(text ? text : "");
    request.buttons = {{interfaceText(1110), QMessageBox::AcceptRole}, {interfaceText(1111), QMessageBox::RejectRole}};
    return runBoxInStage3(request) == 0;
}

void GlobalSetInterfaceTextSource(GlobalInterfaceTextSource source)
{
    gTextSource = std::move(source);
}
