#pragma once

#include <string>

// The globe's own text labels as the place search reads them: the labels that match a
// text, one by one, and where each lies. The engine's label service answers it; the
// result window needs nothing else of it.
class CLabelSearchSource
{
public:
    virtual ~CLabelSearchSource() = default;

    // Collects the matching labels; the number of hits.
    virtual int FindLayoutStrings(const char *text) = 0;
    // Identifiers of the hits in order; -1 after the last.
    virtual int GetFirstFoundString() = 0;
    virtual int GetNextFoundString() = 0;
    // Latin-1 name of the label.
    virtual std::string GetLayoutStringName(int id) = 0;
    // False when the label has no category.
    virtual bool GetLayoutStringKategorie(int id, std::string *category) = 0;
    // False when the label has no position.
    virtual bool GetLayoutStringPosition(int id, double *longitude, double *latitude) = 0;
    // The camera distance from which the label is shown.
    virtual double GetLayoutStringGrenzeVon(int id) = 0;
    virtual void SetLayoutStringVisible(int id, bool visible) = 0;
};
