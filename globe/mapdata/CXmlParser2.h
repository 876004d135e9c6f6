#pragma once

#include "SXmlKnot.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Reads an XML file with libxml2's streaming reader into a plain tree of SXmlKnot and looks
// things up in it. The tree follows the depths the reader reports, so the end knot of an
// element lands among its siblings, right after it. All operations are class operations.
class CXmlParser2
{
public:
    static constexpr int kEndElement = 15;

    // The tree of the file (the caller releases it with DeleteKnot); null when the file
    // cannot be opened or holds no node. A document broken part-way gives the knots read
    // before the error.
    static SXmlKnot *Parse(const char *path);

    // The attribute's value; "" when absent.
    static std::string GetAttrib(const SXmlKnot *knot, const std::string &name);
    // The value of the knot's first "#text" child; "".
    static std::string TextVal(const SXmlKnot *knot);

    // Appends every knot named `name` at or below `knot`, in document order; end knots are
    // skipped with everything below them.
    static void FindKnots(SXmlKnot *knot, std::vector<SXmlKnot *> &list, const std::string &name);
    static void FindKnots(SXmlKnot *knot, std::vector<SXmlKnot *> &list, const std::string &name,
                          const std::string &unused);

    // TextVal of the first child named `name` (of any type); "" when there is none.
    static std::string FindChildVal(const SXmlKnot *knot, const char *name);
    static std::string FindChildVal(const SXmlKnot *knot, const std::string &name);
    // TextVal of every child named `name` that is not an end knot.
    static void FindChilds(const SXmlKnot *knot, const std::string &name, std::vector<std::string> &list);
    // map[name] = TextVal of the children named in the set (a later one replaces an earlier).
    static void FindChildSet(const SXmlKnot *knot, const std::set<std::string> &names,
                             std::map<std::string, std::string> &map);
    // One new map by FindChildSet per knot; the caller owns the maps.
    static void FindVecKeyset(const std::vector<SXmlKnot *> &knots, const std::set<std::string> &names,
                              std::vector<std::map<std::string, std::string> *> &maps);

    // Releases the knot and everything below it; nothing for null.
    static void DeleteKnot(SXmlKnot *knot);

    // "key=<name> value=<value>" lines in name order.
    static std::string ShowAttribs(const SXmlKnot *knot);
    // "k:<name> v=<value>" with "k:" right-aligned in 2 x indent characters, then the
    // children with indent + 2, on standard output.
    static void ShowKnot(const SXmlKnot *knot, int indent);
    // FindChildVal(knot, name) of every knot, one per line on standard output.
    static void ShowVec(const std::vector<SXmlKnot *> &knots, const std::string &name);
    // Walk their data and write nothing.
    static void ShowKeymap(const std::map<std::string, std::string> &map);
    static void ShowVecKeyset(const std::vector<SXmlKnot *> &knots, const std::set<std::string> &names);
};
