#pragma once

class QVBoxLayout;
class QWidget;
class TitleBar;

// The form of the small dialogs' standard frame: an outer area "widget1" around the area
// "widget", inside it "widget_2" with the title bar "header" above the dialog's own
// content "mainwidget". Built on the dialog by `setupMyUi`.
class Ui_Interface
{
public:
    virtual ~Ui_Interface() = default;

    // Names the dialog "VLStandardUI" when it has no name, sizes it 334 × 305 and builds the
    // nested areas; the inner margins are the display scale cut to whole pixels.
    void setupMyUi(QWidget *dialog);

    QVBoxLayout *verticalLayout_1 = nullptr;
    QWidget *widget1 = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QWidget *widget_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    // The application's title bar; null when the application offers none.
    TitleBar *header = nullptr;
    QWidget *mainwidget = nullptr;
};

namespace Ui {
class VLInterfaceUI : public Ui_Interface
{
};
} // namespace Ui
