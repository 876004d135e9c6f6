/*
 * Turns text with nested delimiters into a tree of groups under mRoot and looks up name:value
 * items in it. ParseString gathers each group's own text and leaves a numbered mark in the parent
 * where a child closed. FindContent then walks the finished tree and collects matching values in
 * mResults, so parsing has to come first. The nodes are heap-allocated and owned by the tree,
 * which the destructor frees.
 */
#include "CBraceParser.h"

#include "NStringTool.h"

#include <algorithm>
#include <utility>

namespace {

std::string upperAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

CBraceParser::~CBraceParser()
{
    DeleteAll(&mRoot, false);
}

void CBraceParser::ParseString(const char *text, char open, char close)
{
    if (!text)
        return;
    // The root is not cleared, so a second call adds to the existing tree while numbering starts
    // at 1 again.
    Node *current = &mRoot;
    int counter = 1;
    for (const char *p = text; *p; ++p) {
        const char c = *p;
        if (c == open) {
            auto *node = new Node;
            node->mParent = current;
            current->mChildren.push_back(node);
            current = node;
        } else if (c == close) {
            // Numbers follow closing order, inner groups first: with braces, {a:{b:1}} gives the
            // inner group 1, the outer one the text a:#k1 and number 2, and the root #k2. A group
            // still open at the end of the text gets no number here and leaves no mark in its
            // parent.
            current->mNumber = counter;
            Node *parent = current->mParent;
            if (!parent)
                return; // the root itself closed: nothing after it belongs to the answer
            parent->mContent += "#k";
            parent->mContent += std::to_string(counter);
            ++counter;
            current = parent;
        } else {
            current->mContent += c;
        }
    }
}

bool CBraceParser::FindContent(const std::string &name, bool upper)
{
    mResults.clear();
    mLastMatch = nullptr;
    // This overload appends to mResults without clearing it, and searches the groups below the
    // given node but not that node's own text.
    FindContent(&mRoot, name, upper);
    return !mResults.empty();
}

const CBraceParser::Node *CBraceParser::FindContent(const Node *node, const std::string &name,
                                                    bool upper)
{
    if (!node)
        return nullptr;
    const std::string wanted = upper ? upperAscii(name) : name;
    const Node *lastMatch = nullptr;

    // Groups before their children, children in order; an explicit stack, since an answer
    // may nest deeper than the call stack would allow.
    std::vector<const Node *> pending(node->mChildren.rbegin(), node->mChildren.rend());
    std::vector<std::string> items;
    std::vector<std::string> parts;
    while (!pending.empty()) {
        const Node *group = pending.back();
        pending.pop_back();
        if (!group->mContent.empty()) {
            items.clear();
            NStringTool::Split(group->mContent, &items, ',', '[', ']');
            for (const std::string &item : items) {
                parts.clear();
                // Guards the reads of parts[0] and parts[1] below.
                if (NStringTool::Split(item, &parts, ':') != 2)
                    continue;
                std::string key = NStringTool::Trim(parts[0], "\"");
                if (upper)
                    key = upperAscii(std::move(key));
                if (key == wanted) {
                    // A value that was itself a group comes back as its mark, such as #k1.
                    mResults.push_back(NStringTool::Trim(parts[1], "\""));
                    mLastMatch = group;
                    lastMatch = group;
                }
            }
        }
        // Pushed in reverse so that the first child is popped next, which keeps mResults in
        // document order of the groups' openings.
        pending.insert(pending.end(), group->mChildren.rbegin(), group->mChildren.rend());
    }
    return lastMatch;
}

void CBraceParser::ShowContent(std::ostream &out) const
{
    ShowContent(out, &mRoot, 0);
}

void CBraceParser::ShowContent(std::ostream &out, const Node *node, int depth) const
{
    if (!node)
        return;
    std::vector<std::pair<const Node *, int>> pending{{node, depth}};
    while (!pending.empty()) {
        // Copied, not referenced, because pop_back destroys the entry.
        const auto [group, level] = pending.back();
        pending.pop_back();
        for (int i = 0; i < level; ++i)
            out << "--";
        out << " n=" << group->mNumber << ' ' << group->mContent << '\n';
        for (auto child = group->mChildren.rbegin(); child != group->mChildren.rend(); ++child)
            pending.emplace_back(*child, level + 1);
    }
}

void CBraceParser::DeleteAll(Node *node, bool deleteNode)
{
    if (!node)
        return;
    std::vector<Node *> pending(std::move(node->mChildren));
    node->mChildren.clear();
    while (!pending.empty()) {
        Node *group = pending.back();
        pending.pop_back();
        // The children must be taken over before their parent is deleted, or they could no longer
        // be reached.
        pending.insert(pending.end(), group->mChildren.begin(), group->mChildren.end());
        delete group;
    }
    // The root is a member of the parser, not a heap node, so it is emptied but not deleted.
    if (deleteNode && node != &mRoot) {
        if (node->mParent) {
            auto &siblings = node->mParent->mChildren;
            // Unlinking keeps the parent from holding a dangling pointer that a later DeleteAll
            // would free again.
            siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
        }
        delete node;
    }
}
