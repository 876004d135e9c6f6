#pragma once

#include "CKnotT.h"
#include "CXmlElem.h"

#include <array>
#include <fstream>
#include <string>
#include <vector>

// A small reader of element-structured text, as the globe's servers answer and as its scene
// and fly-path files are written. It knows elements and their texts, nothing else: attributes
// are dropped (a self-closing tag keeps them as its text), end-tag names are not checked,
// comments, declarations and bracketed sections are skipped, entities are left for the caller
// to decode. Any input gives some tree; nothing in the input can stop the program or make the
// reader touch memory outside its buffers.
//
// The object is itself the root node, named "ROOT"; the document's top elements are its
// children. The object owns every node below it.
class CXml : public CKnotT<CXmlElem>
{
public:
    using Node = CKnotT<CXmlElem>;

    CXml();
    ~CXml() override;

    // Parses a document and adds its elements below the root (a second Read without Clear
    // adds after the first document). With size 0, source is a file path; otherwise it is a
    // buffer of size bytes, of which nothing beyond size (or beyond a zero byte) is read.
    // False only when the file cannot be opened.
    bool Read(const char *source, int size);

    // Collects the nodes called name below start (the root when null), parents before their
    // descendants, with their depths (children of start have depth 1). maxDepth -1 searches
    // every depth, otherwise only nodes above that depth. Always returns 0.
    int Find(Node *start, const char *name, std::vector<Node *> *found, std::vector<int> *depths,
             int maxDepth);
    // As Find, but throws CException(0, name) when nothing is found.
    bool FindEx(Node *start, const char *name, std::vector<Node *> *found, std::vector<int> *depths,
                int maxDepth);
    // The search below one node, appending to found and depths without clearing them.
    int FindDeep(Node *node, const char *name, std::vector<Node *> *found, std::vector<int> *depths,
                 int maxDepth);
    void ShowResults(const std::vector<Node *> *found, const std::vector<int> *depths) const;

    // Deletes every node below the root; the root keeps its name and text.
    void Clear();
    // Deletes the subtree below node, and node itself when deleteNode (never the root).
    void Clear(Node *node, bool deleteNode);

    // Starts a node called tag under the current node and makes it current. It joins its
    // parent's children when it is closed.
    void NewTag(std::string &tag);

    // Input: the next line without its line break (see Read for where lines end).
    void GetLine(std::string *line);
    bool OpenRead(const char *source);
    void CloseRead();
    bool ReadLineFromFile(std::string *line);
    bool EndOfFile();

private:
    enum class State { Tag, Text, Between, Quote, Bracket, Declaration };
    static constexpr int StateStackSize = 32;

    void ResetParser();
    void Feed(char c);
    void FeedMarkup(char c);
    void FeedOrdinary(char c);
    void AppendText(char c);
    void EndOfTag();
    void CloseCurrent();
    bool SaveState();
    void RestoreState();

    Node *mCurrent;
    int mSearchDepth = 0;

    std::ifstream mFile;
    bool mMemoryInput = false;
    const char *mBuffer = nullptr;
    int mSize = 0;
    int mPos = 0;

    State mState = State::Between;
    char mPrevChar = 0;
    bool mClosing = false;
    std::string mTagBuffer;
    std::string mTextBuffer;
    int mHeldSlashes = 0;
    std::array<State, StateStackSize> mStateStack{};
    int mStateDepth = 0;
};
