#pragma once

#include "SearchLineExtEdit.h"

// The search line as the forms place it by class name.
class SearchLineEdit : public SearchLineExtEdit
{
public:
    explicit SearchLineEdit(QWidget *parent = nullptr)
        : SearchLineExtEdit(parent)
    {
    }
};
