/*
 * Prints one element; counting from word 1 also copes with no words.
 */
#include "CXmlElem.h"

#include <iostream>

void CXmlElem::Show(int depth) const
{
    std::cout << depth << " Name:" << mName << '\n';
    for (size_t i = 1; i < mWords.size(); ++i)
        std::cout << "    " << mWords[i] << '\n';
}
