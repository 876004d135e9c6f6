#pragma once

#include <QMessageBox>

class DragMoveCharm;
class QDialogButtonBox;
class QLabel;
class TitleBar;

// The program's one way to inform the user and ask for decisions: a frameless message
// box in the program's look, with a panel title bar in place of a window frame, that
// the user can drag with the left mouse button.
//
// The application keeps one MessageWidget (ApplicationServices::messageWidget()); each
// of its five calls builds, runs and deletes a fresh box, so a call made while another
// box is open never touches that box. Each call returns the pressed
// QMessageBox::StandardButton.
class MessageWidget : public QMessageBox
{
    Q_OBJECT

public:
    MessageWidget();
    ~MessageWidget() override;

    int information(QWidget *parent, const QString &title, const QString &text,
                    QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // The same for a text that carries content (a catalogue title), which must never be
    // read as markup: shown as plain text.
    int plainInformation(QWidget *parent, const QString &title, const QString &text,
                         QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    int question(QWidget *parent, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No);
    // A question about content (a product title from the server): shown as plain text.
    int plainQuestion(QWidget *parent, const QString &title, const QString &text,
                      QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No);
    int warning(QWidget *parent, const QString &title, const QString &text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    int critical(QWidget *parent, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    int about(QWidget *parent, const QString &title, const QString &text,
              QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    // Shows this box modally over `parent` and returns the pressed button.
    int execution(QWidget *parent, const QString &title, const QString &text,
                  QMessageBox::StandardButtons buttons);
    // Puts the title into the title bar and arranges the box's grid.
    void setOwnLayout(const QString &title);

    void setVisible(bool visible) override;

    TitleBar *header() const { return m_header; }
    QLabel *textLabel() const { return m_textLabel; }
    QLabel *iconLabel() const { return m_iconLabel; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    // The style sheet every box gets, at the current scale.
    static QString boxStyleSheet();
    // The one drag charm all boxes share; made with the first box.
    static DragMoveCharm *dragMoveCharm();

private:
    int run(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons, Qt::TextFormat format = Qt::AutoText);

    TitleBar *m_header = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
