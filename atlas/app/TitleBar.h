#pragma once

#include <QString>

class QWidget;

// The title bar that frameless windows put at their top in place of a window frame. The
// main-window library provides it (HeaderWidget); widgets of this library reach it only
// through this interface, created by the application services, so that this library
// does not link the main-window library, which links this one.
class TitleBar
{
public:
    virtual ~TitleBar() = default;

    virtual QWidget *titleBarWidget() = 0;
    virtual void setTitel(const QString &titel) = 0;
    virtual QString titel() const = 0;
    virtual void setTitleVisible(bool visible) = 0;
    // The group of the minimise and close labels.
    virtual void setButtonsVisible(bool visible) = 0;
    virtual void initUi() = 0;
    // The tool tips of the minimise and close labels in the current language.
    virtual void retranslateUi() = 0;
};
