/*
 * Turns an XML file into a tree of heap-allocated knots and answers name lookups on it. Parse
 * pulls one node after another from libxml2's reader, ReadKnot copies each into a knot, and the
 * reported depths decide which parent it joins. The lookups treat a null knot as empty. Because
 * end tags are knots too, carrying their element's name, searches that collect several matches
 * have to pass over them. Knots found still belong to the tree and become invalid with DeleteKnot.
 */
#include "CXmlParser2.h"

#include <libxml/xmlreader.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

std::string Text(const xmlChar *text)
{
    return text ? std::string(reinterpret_cast<const char *>(text)) : std::string();
}

// The element's attributes that have a value, entities substituted.
void ReadAttributes(xmlTextReaderPtr reader, SXmlKnot *knot)
{
    if (xmlTextReaderMoveToFirstAttribute(reader) != 1)
        return;
    do {
        if (xmlTextReaderHasValue(reader) != 1)
            continue;
        const std::string name = Text(xmlTextReaderConstName(reader));
        // This call returns an allocated copy, to be released with xmlFree, whereas the name above
        // stays the reader's.
        xmlChar *value = xmlTextReaderValue(reader);
        knot->mAttributes[name] = Text(value);
        xmlFree(value);
    } while (xmlTextReaderMoveToNextAttribute(reader) == 1);
    xmlTextReaderMoveToElement(reader);
}

SXmlKnot *ReadKnot(xmlTextReaderPtr reader)
{
    auto *knot = new SXmlKnot;
    knot->mName = Text(xmlTextReaderConstName(reader));
    if (xmlTextReaderHasValue(reader) == 1)
        knot->mValue = Text(xmlTextReaderConstValue(reader));
    knot->mType = xmlTextReaderNodeType(reader);
    knot->mDepth = xmlTextReaderDepth(reader);
    if (knot->mType == XML_READER_TYPE_ELEMENT && xmlTextReaderHasAttributes(reader) == 1)
        ReadAttributes(reader, knot);
    return knot;
}

// Keeps the reader's complaints about broken documents off the console: a broken file
// simply ends the tree.
void IgnoreError(void *, const char *, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

} // namespace

SXmlKnot *CXmlParser2::Parse(const char *path)
{
    const int fd = path ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0)
        return nullptr;
    xmlTextReaderPtr reader = xmlReaderForFd(fd, nullptr, nullptr, 0);
    if (!reader) {
        ::close(fd);
        return nullptr;
    }
    xmlTextReaderSetErrorHandler(reader, IgnoreError, nullptr);

    SXmlKnot *root = nullptr;
    SXmlKnot *previous = nullptr;
    std::vector<SXmlKnot *> parents;
    while (xmlTextReaderRead(reader) == 1) {
        SXmlKnot *knot = ReadKnot(reader);
        if (!root) {
            root = knot;
            parents.push_back(root);
        } else {
            // Depth changes by at most one level between nodes, so one push or pop is enough. For
            // an element a holding b with a text, the depths run 0, 1, 2, 1, 0: b goes below a,
            // the text below b, the end of b pops b and lands below a, and the end of a lands
            // below the root itself.
            if (knot->mDepth > previous->mDepth)
                parents.push_back(previous);
            else if (knot->mDepth < previous->mDepth && !parents.empty())
                parents.pop_back();
            // A document that climbs above its first node hangs the rest below the root.
            (parents.empty() ? root : parents.back())->mChildren.push_back(knot);
        }
        previous = knot;
    }
    xmlFreeTextReader(reader);
    ::close(fd);
    return root;
}

std::string CXmlParser2::GetAttrib(const SXmlKnot *knot, const std::string &name)
{
    if (!knot)
        return std::string();
    const auto it = knot->mAttributes.find(name);
    return it == knot->mAttributes.end() ? std::string() : it->second;
}

std::string CXmlParser2::TextVal(const SXmlKnot *knot)
{
    if (!knot)
        return std::string();
    // Only the first direct piece of text counts: with "one", a child element and then "two" the
    // result is "one".
    for (const SXmlKnot *child : knot->mChildren)
        if (child->mName == "#text")
            return child->mValue;
    return std::string();
}

void CXmlParser2::FindKnots(SXmlKnot *knot, std::vector<SXmlKnot *> &list, const std::string &name)
{
    if (!knot || knot->mType == kEndElement)
        return;
    if (knot->mName == name)
        list.push_back(knot);
    // The search goes on below a match, so nested knots of the same name are listed as well, outer
    // before inner.
    for (SXmlKnot *child : knot->mChildren)
        FindKnots(child, list, name);
}

void CXmlParser2::FindKnots(SXmlKnot *knot, std::vector<SXmlKnot *> &list, const std::string &name,
                            const std::string &)
{
    FindKnots(knot, list, name);
}

std::string CXmlParser2::FindChildVal(const SXmlKnot *knot, const char *name)
{
    // The explicit std::string selects the other overload; passing `name` as it is would call this
    // one again.
    return FindChildVal(knot, std::string(name ? name : ""));
}

std::string CXmlParser2::FindChildVal(const SXmlKnot *knot, const std::string &name)
{
    if (!knot)
        return std::string();
    for (const SXmlKnot *child : knot->mChildren)
        if (child->mName == name)
            return TextVal(child);
    return std::string();
}

void CXmlParser2::FindChilds(const SXmlKnot *knot, const std::string &name, std::vector<std::string> &list)
{
    if (!knot)
        return;
    // An end knot has the name but no text; without the type test two elements "1" and "2" would
    // give "1", "", "2", "".
    for (const SXmlKnot *child : knot->mChildren)
        if (child->mType != kEndElement && child->mName == name)
            list.push_back(TextVal(child));
}

void CXmlParser2::FindChildSet(const SXmlKnot *knot, const std::set<std::string> &names,
                               std::map<std::string, std::string> &map)
{
    if (!knot)
        return;
    // Here an end knot would replace the value just stored with an empty one. Names without a
    // child get no entry.
    for (const SXmlKnot *child : knot->mChildren)
        if (child->mType != kEndElement && names.count(child->mName))
            map[child->mName] = TextVal(child);
}

void CXmlParser2::FindVecKeyset(const std::vector<SXmlKnot *> &knots, const std::set<std::string> &names,
                                std::vector<std::map<std::string, std::string> *> &maps)
{
    for (const SXmlKnot *knot : knots) {
        // A knot without matches still adds an empty map, so the new maps follow the order of the
        // knots one to one.
        auto *map = new std::map<std::string, std::string>;
        FindChildSet(knot, names, *map);
        maps.push_back(map);
    }
}

void CXmlParser2::DeleteKnot(SXmlKnot *knot)
{
    if (!knot)
        return;
    // Iteratively, so that a deeply nested document cannot exhaust the stack.
    std::vector<SXmlKnot *> pending{knot};
    while (!pending.empty()) {
        SXmlKnot *k = pending.back();
        pending.pop_back();
        // The children are queued before the delete, which takes the list of them away. A parent
        // of the starting knot keeps its pointer, so release whole trees from the root.
        pending.insert(pending.end(), k->mChildren.begin(), k->mChildren.end());
        delete k;
    }
}

std::string CXmlParser2::ShowAttribs(const SXmlKnot *knot)
{
    std::string text;
    if (!knot)
        return text;
    for (const auto &attribute : knot->mAttributes)
        text += "key=" + attribute.first + " value=" + attribute.second + "\n";
    return text;
}

void CXmlParser2::ShowKnot(const SXmlKnot *knot, int indent)
{
    if (!knot)
        return;
    // The width applies to "k:" alone: indent 1 gives width 2 and no padding, indent 3 gives width
    // 6 and four blanks.
    std::cout << std::setw(std::max(0, 2 * indent)) << "k:" << knot->mName << " v=" << knot->mValue << "\n";
    for (const SXmlKnot *child : knot->mChildren)
        ShowKnot(child, indent + 2);
}

void CXmlParser2::ShowVec(const std::vector<SXmlKnot *> &knots, const std::string &name)
{
    for (const SXmlKnot *knot : knots)
        std::cout << FindChildVal(knot, name) << "\n";
}

void CXmlParser2::ShowKeymap(const std::map<std::string, std::string> &map)
{
    for (const auto &entry : map)
        static_cast<void>(entry);
}

void CXmlParser2::ShowVecKeyset(const std::vector<SXmlKnot *> &knots, const std::set<std::string> &names)
{
    for (const SXmlKnot *knot : knots) {
        std::map<std::string, std::string> map;
        FindChildSet(knot, names, map);
        ShowKeymap(map);
    }
}
