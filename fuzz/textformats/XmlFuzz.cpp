// Any bytes read as an XML answer from memory: no crash, no hang, every element of the tree
// is found again by its name, and clearing frees the whole tree.
#include "CException.h"
#include "CXml.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

void collectNames(const CKnot &node, std::set<std::string> *names)
{
    std::vector<const CKnot *> pending{&node};
    while (!pending.empty()) {
        const CKnot *knot = pending.back();
        pending.pop_back();
        for (const CKnot *child : *knot) {
            names->insert(static_cast<const CXml::Node *>(child)->mName);
            pending.push_back(child);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A size of 0 would make the reader take the bytes for a file name.
    if (size == 0 || size > 1 << 24)
        return 0;
    CXml xml;
    if (!xml.Read(reinterpret_cast<const char *>(data), static_cast<int>(size)))
        std::abort();

    std::set<std::string> names;
    collectNames(xml, &names);
    std::vector<CXml::Node *> found;
    std::vector<int> depths;
    for (const std::string &name : names) {
        if (name.find('\0') != std::string::npos)
            continue;
        xml.Find(nullptr, name.c_str(), &found, &depths, -1);
        if (found.empty() || found.size() != depths.size())
            std::abort();
        for (size_t i = 0; i < found.size(); ++i)
            if (found[i]->mName != name || depths[i] < 1)
                std::abort();
    }
    try {
        xml.FindEx(nullptr, "\x01 not an element name", &found, &depths, -1);
        std::abort();
    } catch (const CException &e) {
        if (e.GetCode() != 0)
            std::abort();
    }
    xml.Clear();
    if (!xml.empty())
        std::abort();
    return 0;
}
