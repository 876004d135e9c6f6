#pragma once

#include "CVKnotT.h"

#include <ostream>
#include <string>
#include <vector>

// Reads text in which an opening and a closing character nest (braces of a server's
// JSON-like answer) into a tree of groups, and finds the values of "name":value pairs in it.
// Each group keeps its own text with a marker "#k<n>" in place of each nested group, n being
// the number the nested group got when it closed (groups are numbered in the order they
// close, from 1 for each ParseString), so a value that is itself a group leads to that group.
//
// Only the simple answers the globe's servers send are meant: a value holding ':' (a time,
// a web address) is never found, since its pair splits into more than two parts.
class CBraceParser
{
public:
    using Node = CVKnotT<std::string>;

    CBraceParser() = default;
    ~CBraceParser();
    CBraceParser(const CBraceParser &) = delete;
    CBraceParser &operator=(const CBraceParser &) = delete;

    // Adds the groups of text to the tree. Text before the first group stays in the root and
    // is never searched; a closing character beyond the outermost group ends the parse.
    void ParseString(const char *text, char open, char close);

    // Collects into mResults the value of every pair called name in every group, the
    // surrounding double quotes of names and values removed; with upper, names match in any
    // ASCII letter case. True when at least one was found; mLastMatch is the group of the last.
    bool FindContent(const std::string &name, bool upper);
    // The search over the descendants of node (not node itself); returns the group of the
    // last match among them, or null. Appends to mResults.
    const Node *FindContent(const Node *node, const std::string &name, bool upper);

    // Writes one line per group, the root first and every group before its children:
    // "--" per depth, " n=", the number, a blank and the content.
    void ShowContent(std::ostream &out) const;
    void ShowContent(std::ostream &out, const Node *node, int depth) const;

    // Frees the groups below node, and node itself when deleteNode (never the root).
    void DeleteAll(Node *node, bool deleteNode);

    std::vector<std::string> mResults;
    const Node *mLastMatch = nullptr;
    Node mRoot;
};
