#pragma once

#include "EG3DInterfaceCommand.h"
#include "SG3DcomData.h"

#include <memory>

class CG3DGlobals;
class CG3DResChild;
class CG3DResource;
class CG3DResourceList;

// The one door of the application into the in-view interface: numbered commands with one
// argument whose kind the command fixes. The commands act on the toolkit's current list
// (gResourceList) with its globals (gGlobals). Reading a description when no list is current
// makes one that belongs to this object: its pictures and fonts live in the OpenGL context
// they were read in, so they go with the object, in that context, and a later object (a
// later window) reads its own.
class CG3DReslistInterface
{
public:
    CG3DReslistInterface();
    ~CG3DReslistInterface();
    CG3DReslistInterface(const CG3DReslistInterface &) = delete;
    CG3DReslistInterface &operator=(const CG3DReslistInterface &) = delete;

    // Runs one command and answers its result (0 for unknown numbers). An error raised while
    // the command runs is shown in a box and ends the program.
    int SendCommand(EG3DInterfaceCommand command, void *argument);
    // Sends a command that takes a name with a copy of the text; answers 0 whatever the
    // command answered.
    int SendCommandConst(EG3DInterfaceCommand command, const char *text);
    // Hands over the globals and reads the description file.
    bool Init(const char *path, CG3DGlobals *globals);

    // Counts the readings of a description (commands 1 and 4), so that callers who keep
    // nodes between calls can tell that their nodes are gone.
    static unsigned ReadCount();

private:
    int Run(EG3DInterfaceCommand command, void *argument);
    int RunOnList(CG3DResourceList &list, EG3DInterfaceCommand command, void *argument);
    int ListBoxCommand(CG3DResourceList &list, EG3DInterfaceCommand command, SG3DcomData *data);
    int LeftMouseClick(CG3DResourceList &list, SG3DcomData *data);
    int GetTexHandle(CG3DResourceList &list, SG3DcomData *data);
    int SearchChildParent(CG3DResourceList &list, SG3DcomData *data);
    int SimulateClick(CG3DResourceList &list, SG3DcomData *data);
    int Inside(SG3DcomData *data);

    std::unique_ptr<CG3DResourceList> mOwnList;
};
