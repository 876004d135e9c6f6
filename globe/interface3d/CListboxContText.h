#pragma once

#include "CListboxContent.h"

#include <string>

// A row of text, wrapped at the row's x limit.
class CListboxContText : public CListboxContent
{
public:
    explicit CListboxContText(const std::string &text) : mText(text) {}
    void Draw(CG3DResourceFont *font, int x, int y, int limit) override;

    std::string mText;
};
