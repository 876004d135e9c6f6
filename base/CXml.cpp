/*
 * Turns text into a tree with a character-driven state machine. Read fetches line after line with
 * GetLine and passes each character to Feed, which handles quoted and skipped parts itself and
 * leaves the rest to FeedMarkup. At the '>' of a tag EndOfTag acts: NewTag makes a node current,
 * CloseCurrent gives it its text, joins it to its parent and steps back up. So mCurrent marks the
 * innermost open element, while mTextBuffer is one buffer shared by all elements. Find and Clear
 * walk the tree with their own stacks instead of recursion.
 */
#include "CXml.h"

#include "CException.h"
#include "TraceHooks.h"
#include "NStringTool.h"

#include <iostream>

namespace {

bool isBlank(char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

} // namespace

CXml::CXml()
    : mCurrent(this)
{
    mName = "ROOT";
}

CXml::~CXml()
{
    Clear();
}

bool CXml::Read(const char *source, int size)
{
    GlobalEnter("CXml::Read START", TRACE_XML_INPUT);
    if (size != 0) {
        GlobalDebugT("Memsize: ", size, TRACE_XML_INPUT);
        mMemoryInput = true;
        // A negative size is a caller's mistake; read nothing rather than guess a length.
        mBuffer = size > 0 ? source : nullptr;
        mSize = size > 0 && source ? size : 0;
        OpenRead(source);
    } else {
        mMemoryInput = false;
        GlobalDebug("File: ", source ? source : "", TRACE_XML_INPUT);
        if (!source || !OpenRead(source)) {
            GlobalDebug("open error:  ", source ? source : "", TRACE_XML_INPUT);
            GlobalLeave("CXml::Read OK", TRACE_XML_INPUT);
            CloseRead();
            return false;
        }
    }

    mName = "ROOT";
    mCurrent = this;
    ResetParser();

    std::string line;
    do {
        // An unterminated last line arrives together with the end of the file, so it is fed before
        // EndOfFile is asked. Line breaks do not reach Feed.
        GetLine(&line);
        GlobalDebug("Getline OK", TRACE_XML);
        GlobalDebug("Line=", line.c_str(), TRACE_XML);
        for (char c : line)
            Feed(c);
    } while (!EndOfFile());

    // Elements still open at the end of the input join their parents without a text.
    while (mCurrent->mParent) {
        mCurrent->mParent->push_back(mCurrent);
        mCurrent = mCurrent->mParent;
    }

    GlobalLeave("CXml::Read OK", TRACE_XML_INPUT);
    CloseRead();
    mMemoryInput = false;
    mBuffer = nullptr;
    mSize = 0;
    return true;
}

// An earlier document may have ended inside a tag or quote; without this its leftovers would run
// into the next one.
void CXml::ResetParser()
{
    mState = State::Between;
    mPrevChar = 0;
    mClosing = false;
    mTagBuffer.clear();
    mTextBuffer.clear();
    mHeldSlashes = 0;
    mStateDepth = 0;
}

void CXml::Feed(char c)
{
    switch (mState) {
    case State::Quote:
        mTextBuffer += c;
        if (c == '"')
            RestoreState();
        break;
    case State::Bracket:
        // A '[' that finds the state stack full is skipped like any other bracketed byte.
        if (c == '[')
            SaveState();
        else if (c == ']')
            RestoreState();
        break;
    case State::Declaration:
        // The stack serves as a nesting counter. In "<!A <b> c>" the '!' saves Tag, the inner '<'
        // saves Declaration, the first '>' returns to Declaration and the last one to Tag.
        if (c == '<')
            SaveState();
        else if (c == '>')
            RestoreState();
        break;
    case State::Tag:
    case State::Text:
    case State::Between:
        FeedMarkup(c);
        break;
    }
    mPrevChar = c;
}

void CXml::FeedMarkup(char c)
{
    switch (c) {
    case '!':
        if (mPrevChar != '<')
            return;
        if (SaveState())
            mState = State::Declaration;
        else
            FeedOrdinary(c);
        return;
    case '"':
        if (mPrevChar == '\\')
            return;
        if (SaveState()) {
            mTextBuffer += c;
            mState = State::Quote;
        } else {
            FeedOrdinary(c);
        }
        return;
    case '/':
        if (mState == State::Tag) {
            if (mPrevChar == '<')
                mClosing = true;
            else if (mPrevChar == '>')
                mClosing = false;
            else
                ++mHeldSlashes;
        } else if (mState == State::Text) {
            // Held back until it is clear what follows: "1/2" keeps its slash through AppendText,
            // while "ab/" before an end tag becomes "ab".
            ++mHeldSlashes;
        }
        return;
    case '<':
        mState = State::Tag;
        return;
    case '>':
        EndOfTag();
        return;
    case '[':
        if (SaveState())
            mState = State::Bracket;
        else
            FeedOrdinary(c);
        return;
    default:
        if (isBlank(c)) {
            // The first blank ends the tag name, and what follows goes to mTextBuffer. For <a
            // b="1"> that is b="1", which EndOfTag clears; for a self-closing tag CloseCurrent
            // stores it as the text.
            if (mState == State::Tag)
                mState = State::Text;
            else if (mState == State::Text)
                AppendText(c);
            return;
        }
        FeedOrdinary(c);
    }
}

// In state Between the character is dropped: it stands before the first start tag or after a
// closed element and joins no element's text.
void CXml::FeedOrdinary(char c)
{
    if (mState == State::Tag)
        mTagBuffer += c;
    else if (mState == State::Text)
        AppendText(c);
}

void CXml::AppendText(char c)
{
    // Slashes count as text only when more text follows; one just before an end tag goes.
    mTextBuffer.append(static_cast<size_t>(mHeldSlashes), '/');
    mHeldSlashes = 0;
    mTextBuffer += c;
}

// For <a>hi</a> the first '>' creates the node and starts an empty text; the second, with mClosing
// set, stores "hi" and closes it. A tag ending in "/>" does both at once, so its node must be made
// before CloseCurrent runs.
void CXml::EndOfTag()
{
    if (mPrevChar == '/') {
        NewTag(mTagBuffer);
        CloseCurrent();
    } else if (mClosing) {
        CloseCurrent();
    } else {
        NewTag(mTagBuffer);
        mTextBuffer.clear();
        mState = State::Text;
    }
    mTagBuffer.clear();
}

void CXml::CloseCurrent()
{
    if (!mCurrent->mParent) {
        // More end tags than start tags: the surplus one closes nothing.
        GlobalDebug("***** XmlElem->mParent==NULL!", TRACE_XML);
    } else {
        mCurrent->mText = mTextBuffer;
        mCurrent->mParent->push_back(mCurrent);
        mCurrent = mCurrent->mParent;
    }
    mTextBuffer.clear();
    mHeldSlashes = 0;
    // Left set, this flag would make the next start tag count as an end tag.
    mClosing = false;
    mState = State::Between;
}

bool CXml::SaveState()
{
    // Deeper nesting than the stack holds is not followed: the caller then treats the
    // character as an ordinary one.
    if (mStateDepth >= StateStackSize)
        return false;
    mStateStack[static_cast<size_t>(mStateDepth++)] = mState;
    return true;
}

void CXml::RestoreState()
{
    mState = mStateDepth > 0 ? mStateStack[static_cast<size_t>(--mStateDepth)] : State::Between;
}

// Until CloseCurrent or the end of Read joins it to its parent, the new node is reachable only
// through mCurrent, and Clear would not find it.
void CXml::NewTag(std::string &tag)
{
    auto *node = new Node(mCurrent);
    node->mName = tag;
    NStringTool::Split(tag, &node->mWords, ' ');
    mCurrent = node;
}

void CXml::GetLine(std::string *line)
{
    GlobalEnter("CXml::GetLine START", TRACE_XML);
    line->clear();
    if (mMemoryInput) {
        const int start = mPos;
        int end = start;
        while (end < mSize) {
            const char c = mBuffer[end];
            if (c == '\n' || c == '\r' || c == 0)
                break;
            ++end;
        }
        line->assign(mBuffer + start, static_cast<size_t>(end - start));
        mPos = end;
        if (mPos < mSize && mBuffer[mPos] == 0) {
            // A zero byte ends the text, whatever size the caller gave.
            mPos = mSize;
        }
        // A run of line breaks is taken as one, so empty lines vanish and EndOfFile is already
        // true after the last line.
        while (mPos < mSize && (mBuffer[mPos] == '\n' || mBuffer[mPos] == '\r'))
            ++mPos;
    } else {
        ReadLineFromFile(line);
    }
    GlobalDebug("LineBuffer:", line->c_str(), TRACE_XML);
    GlobalLeave("CXml::GetLine ok", TRACE_XML);
}

bool CXml::OpenRead(const char *source)
{
    if (mMemoryInput) {
        mPos = 0;
        return true;
    }
    mFile.close();
    mFile.clear();
    mFile.open(source);
    return mFile.is_open();
}

void CXml::CloseRead()
{
    if (mFile.is_open())
        mFile.close();
    mFile.clear();
}

// Answers false at the end of the file although line may then hold an unterminated last line;
// GetLine ignores the answer and uses the text.
bool CXml::ReadLineFromFile(std::string *line)
{
    line->clear();
    char c;
    while (mFile.get(c)) {
        if (c == '\n')
            return true;
        if (c != '\r')
            *line += c;
    }
    return false;
}

bool CXml::EndOfFile()
{
    if (mMemoryInput)
        return mPos >= mSize;
    // A stream that fails without reaching its end (a folder, a read error) ends the input too.
    return !mFile.good();
}

int CXml::Find(Node *start, const char *name, std::vector<Node *> *found, std::vector<int> *depths,
               int maxDepth)
{
    mSearchDepth = 0;
    if (found)
        found->clear();
    if (depths)
        depths->clear();
    FindDeep(start ? start : this, name, found, depths, maxDepth);
    return 0;
}

bool CXml::FindEx(Node *start, const char *name, std::vector<Node *> *found,
                  std::vector<int> *depths, int maxDepth)
{
    Find(start, name, found, depths, maxDepth);
    // FindDeep collects nothing when found or depths is null, so leaving out either one ends in
    // the exception too.
    if (!found || found->empty())
        throw CException(0, name ? name : "");
    return true;
}

int CXml::FindDeep(Node *node, const char *name, std::vector<Node *> *found,
                   std::vector<int> *depths, int maxDepth)
{
    if (!node || !name || !found || !depths)
        return 0;
    // Depth-first in document order with an explicit stack of sibling ranges, so that the
    // depth of a document cannot exhaust the call stack.
    struct Level {
        CKnot::const_iterator next;
        CKnot::const_iterator end;
    };
    std::vector<Level> levels{{node->cbegin(), node->cend()}};
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        // The iterator moves on before the push_back below, which may reallocate levels and leave
        // the reference level dangling.
        auto *child = static_cast<Node *>(*level.next++);
        const int depth = mSearchDepth + static_cast<int>(levels.size());
        if (child->mName == name) {
            found->push_back(child);
            depths->push_back(depth);
        }
        // With maxDepth 1 only direct children are visited; 0 gives the same, as the first level
        // is always looked at.
        if (maxDepth == -1 || depth < maxDepth)
            levels.push_back({child->cbegin(), child->cend()});
    }
    return 0;
}

void CXml::ShowResults(const std::vector<Node *> *found, const std::vector<int> *depths) const
{
    if (!found || !depths)
        return;
    for (size_t i = 0; i < found->size() && i < depths->size(); ++i)
        std::cout << (*depths)[i] << ' ' << (*found)[i]->mName << '\n';
}

void CXml::Clear()
{
    Clear(this, false);
    mCurrent = this;
}

void CXml::Clear(Node *node, bool deleteNode)
{
    if (!node)
        return;
    std::vector<CKnot *> pending(node->begin(), node->end());
    node->clear();
    while (!pending.empty()) {
        CKnot *knot = pending.back();
        pending.pop_back();
        // The children are noted before their parent is deleted, since its list goes with it.
        pending.insert(pending.end(), knot->begin(), knot->end());
        delete knot;
    }
    if (deleteNode && node != this) {
        // Unlinking first keeps the parent from holding a pointer to a deleted node.
        if (node->mParent)
            node->mParent->remove(node);
        delete node;
    }
}
