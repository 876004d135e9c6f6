#pragma once

#include "CQtStandardDialog.h"

#include <QMap>

class QLabel;
class QLineEdit;
class QPushButton;

// The widgets of the on-screen keyboard, at the places and sizes of its form.
struct Ui_CQtKeyboardMini {
    QWidget *headline = nullptr;
    QLabel *WindowTitle = nullptr;
    QPushButton *hideButton = nullptr;
    QPushButton *closeButton = nullptr;
    QWidget *body = nullptr;
    QLineEdit *lineEditKeyboard = nullptr;
    QPushButton *pushButtonEingabe = nullptr;
    QPushButton *key_shift = nullptr;
    QPushButton *key_backspace = nullptr;
    QPushButton *key_space = nullptr;
    QPushButton *buttonClearAll = nullptr;
    // Every key that types a character, by its Latin-1 code (lower case for letters).
    QMap<int, QPushButton *> characterKeys;

    void setupUi(QWidget *window);
    // The form's own German captions, letter keys upper case.
    void retranslateUi(QWidget *window);
};

// A small German keyboard for interactive whiteboards. The keys fill the keyboard's own
// input line; "Eingabe" hands the text to the attached field of another window and presses
// that field's button. Shift holds for one typed character.
class CQtKeyboardMini : public CQtStandardDialog
{
    Q_OBJECT

public:
    explicit CQtKeyboardMini(QWidget *parent);
    ~CQtKeyboardMini() override;

    void Init();
    // Attaches the keyboard to `edit` (taking over its echo mode and text) and `button`;
    // without an edit the keyboard is detached and "Eingabe" does nothing.
    void SetLineEdit(QLineEdit *edit, QPushButton *button);
    void AddChar(char c);
    void SetShift(bool on);
    bool Shift() const { return mShift; }
    QString GetText() const;
    void SetLanguage(ELanguage language) override;

    // Back at the place the last close left it, raised.
    void show();
    // Remembers the place, then closes.
    bool close();

    Ui_CQtKeyboardMini *ui() const { return mUi; }

public slots:
    void SlotKey_shift();
    void SlotKey_backspace();
    void SlotClearAll();
    void SlotEingabeClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_CQtKeyboardMini *mUi;
    QLineEdit *mTarget = nullptr;      // not owned
    QLineEdit *mLineEdit = nullptr;    // the input line, once attached
    QPushButton *mConfirm = nullptr;   // not owned
    bool mShift = false;
};
