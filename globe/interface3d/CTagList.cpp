/*
 * Looks a keyword up by linear scan; a null table gives -1 too.
 */
#include "CTagList.h"

int CTagList::Find(const std::string &text, const STag *table)
{
    for (const STag *tag = table; tag && tag->name; ++tag) {
        if (text == tag->name)
            return tag->id;
    }
    return -1;
}
