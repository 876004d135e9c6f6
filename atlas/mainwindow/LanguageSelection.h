#pragma once

#include <QWidget>

namespace Ui {
class LanguageSelection;
}

// The language chooser of the options page: "Deutsch" (de) and "English" (en). Choosing an
// entry switches the interface language of the whole program; building the widget never
// does.
class LanguageSelection : public QWidget
{
    Q_OBJECT

public:
    explicit LanguageSelection(QWidget *parent = nullptr);
    ~LanguageSelection() override;

    void retranslateUi();
    void initUi();
    // Makes the entry of the code current; an empty or unknown code changes nothing.
    void setSelection(const QString &code);

    Ui::LanguageSelection *form() const { return ui; }

public slots:
    void slotLanguageChanged(int index);

private:
    Ui::LanguageSelection *ui;
};
