/*
 * Translates plain calls with names and numbers into commands for the interface behind
 * gReslistInterface. Many calls first look a placed child up by name into a fresh record and then
 * send a second command that works on the child found. Others, such as the activation, button and
 * colour calls, pass the name on and leave the lookup to the command. Without an interface Send
 * answers 0, the same as a command that failed. Text drawing keeps its font record between calls
 * and searches again after a new description was read.
 */
#include "CG3DResHelper.h"

#include "CG3DReslistInterface.h"
#include "CG3DResourceFont.h"
#include "GlobalBoxes.h"
#include "GlobalTrace.h"
#include "SG3DcomData.h"

#include <QString>

#include <sstream>

CG3DReslistInterface *gReslistInterface = nullptr;

namespace {

int Send(EG3DInterfaceCommand command, void *argument)
{
    return gReslistInterface ? gReslistInterface->SendCommand(command, argument) : 0;
}

// A command that takes a name, sent with a copy of the text; answers the command's answer
// (SendCommandConst would drop it).
int SendName(EG3DInterfaceCommand command, const char *name)
{
    // Commands take a writable pointer, so the name is copied; null becomes an empty name. The
    // copy lives until this function returns, which is enough because the command runs within the
    // call.
    std::string copy = name ? name : "";
    return Send(command, copy.data());
}

// A fresh record whose child is the placed child of that name; false when there is none.
bool Find(const char *name, SG3DcomData &data)
{
    data.mName = name ? name : "";
    return CG3DResHelper::SearchChild(&data);
}

// The font record of DrawString or DrawString10: remembers its node for as long as the
// description it came from is the current one.
struct SFontRecord {
    SG3DcomData data;
    unsigned reading = 0;
};

// Looks the font up again after a new description was read; false while it has none.
bool FindFont(SFontRecord &font, const char *fontName)
{
    // The read count changes with each read or reload, so a node found in an earlier tree is
    // dropped before it can be used. A fresh record starts at 0 with no child, so its first call
    // searches in any case.
    if (font.reading != CG3DReslistInterface::ReadCount()) {
        font.data.mChild = nullptr;
        font.reading = CG3DReslistInterface::ReadCount();
    }
    // A miss is not remembered: the search runs again on the next call, and the font is picked up
    // once it exists.
    if (!font.data.mChild) {
        font.data.mName = fontName;
        Send(EG3DcomSearchResource, &font.data);
    }
    return font.data.mChild != nullptr;
}

void DrawWithFont(SFontRecord &font, const char *fontName, const char *text, int x, int y)
{
    if (!FindFont(font, fontName))
        return;
    font.data.mText = text ? text : "";
    font.data.mPos = CVector2<float>(float(x), float(y));
    Send(EG3DcomDrawString, &font.data);
}

// DrawString and StringWidth share the record: a text is measured in the font it is drawn in.
const char *const kFont12 = "verdana12";

SFontRecord &Font12()
{
    static SFontRecord font;
    return font;
}

} // namespace

bool CG3DResHelper::SetInterface(CG3DReslistInterface *interface)
{
    GlobalDebug1("CG3DResHelper::SetInterface START", 1);
    // Null is stored as well; commands then answer 0 until another interface is set.
    gReslistInterface = interface;
    if (!interface)
        GlobalDebug1("***** gReslistInterface == NULL!", 1);
    GlobalDebug1("CG3DResHelper::SetInterface OK", 1);
    return gReslistInterface != nullptr;
}

bool CG3DResHelper::TestRollOver(int x, int y)
{
    CVector2<int> point(x, y);
    return Send(EG3DcomRollover, &point) != 0;
}

bool CG3DResHelper::GetRolloverObject(int x, int y, SG3DcomData *data)
{
    if (!TestRollOver(x, y))
        return false;
    // The second answer is not passed on, so true tells only that the rollover test succeeded.
    Send(EG3DcomGetInsideObject, data);
    return true;
}

bool CG3DResHelper::LeftMouseClick(SG3DcomData *data)
{
    return Send(EG3DcomLeftMouseClick, data) != 0;
}

bool CG3DResHelper::SearchChild(SG3DcomData *data)
{
    GlobalDebug1("CG3DResHelper::SearchChild START", 1);
    if (!gReslistInterface) {
        GlobalDebug1("***** gReslistInterface == NULL!", 1);
        return false;
    }
    const bool found = Send(EG3DcomSearchChild, data) != 0;
    GlobalDebug1("CG3DResHelper::SearchChild OK", 1);
    return found;
}

bool CG3DResHelper::Inside(SG3DcomData *data)
{
    return Send(EG3DcomInside, data) != 0;
}

void CG3DResHelper::DrawString(const char *text, int x, int y)
{
    DrawWithFont(Font12(), kFont12, text, x, y);
}

int CG3DResHelper::StringWidth(const char *text)
{
    SFontRecord &font = Font12();
    if (!FindFont(font, kFont12))
        return 0;
    // The search goes by name alone and may find a node of another kind, so the type is checked
    // before the cast.
    CG3DResource *node = font.data.mChild.Node();
    if (!node || node->mType != ERES_FONT)
        return 0;
    return static_cast<CG3DResourceFont *>(node)->FontWidth(text ? text : "");
}

void CG3DResHelper::DrawString10(const char *text, int x, int y)
{
    // A record of its own keeps the two fonts from displacing each other, which would force a
    // search at each change of font.
    static SFontRecord font;
    DrawWithFont(font, "verdana13", text, x, y);
}

void CG3DResHelper::InterfaceActivateKnot(const char *name, bool on)
{
    // An answer of 0 raises the box, so it also appears while no interface is set or no
    // description has been read.
    if (!SendName(on ? EG3DcomActivateKnot : EG3DcomDeactivateKnot, name))
        GlobalShowError(QStringLiteral("Knoten nicht gefunden:%1").arg(QString::fromLatin1(name ? name : "")));
}

void CG3DResHelper::InterfaceActivate(const char *name, bool on)
{
    if (!SendName(on ? EG3DcomActivate : EG3DcomDeactivate, name))
        GlobalShowError(QStringLiteral("Item nicht gefunden:%1").arg(QString::fromLatin1(name ? name : "")));
}

bool CG3DResHelper::InterfaceSetVisible(const char *name, bool visible)
{
    // This changes the invisible bit alone; the child keeps its active state and its place in the
    // layout.
    return SendName(visible ? EG3DcomSetVisible : EG3DcomSetInvisible, name) != 0;
}

void CG3DResHelper::InterfaceSetpos(const char *name, int x, int y, bool relative)
{
    SG3DcomData data;
    if (!Find(name, data))
        return;
    data.mPos = CVector2<float>(float(x), float(y));
    // Mode 0 moves both axes. With relative set, an offset of (10, 20) and the arguments 5, 5 give
    // (15, 25).
    data.mFlags = 0;
    Send(relative ? EG3DcomAddChildPos : EG3DcomSetChildPos, &data);
}

void CG3DResHelper::InterfaceSetposX(const char *name, int x)
{
    SG3DcomData data;
    if (!Find(name, data))
        return;
    data.mPos.x = float(x);
    // Mode 1 takes x alone, so the y left unset in the record is not used and the child keeps its
    // own.
    data.mFlags = 1;
    Send(EG3DcomSetChildPos, &data);
}

void CG3DResHelper::InterfaceSetposY(const char *name, int y)
{
    SG3DcomData data;
    if (!Find(name, data))
        return;
    data.mPos.y = float(y);
    data.mFlags = 2;
    Send(EG3DcomSetChildPos, &data);
}

bool CG3DResHelper::InterfaceSetGroupTransp(const char *name, float transparency)
{
    SG3DcomData data;
    if (!Find(name, data))
        return false;
    data.mPos.x = transparency;
    return Send(EG3DcomFadeRecursive, &data) != 0;
}

bool CG3DResHelper::InterfaceSetImageTransp(const char *name, float transparency)
{
    SG3DcomData data;
    if (!Find(name, data))
        return false;
    // The command reads the value from mPos.x and answers 1 only for an image node.
    data.mPos.x = transparency;
    return Send(EG3DcomSetImageTransp, &data) != 0;
}

void CG3DResHelper::InterfaceSimulateClick(const char *name)
{
    SG3DcomData data;
    // No Find is needed here, as the command looks the button up by its name.
    data.mName = name ? name : "";
    Send(EG3DcomClrButton, &data);
}

void CG3DResHelper::InterfaceSimulateClick(const char *name, bool click)
{
    if (!click)
        return;
    SG3DcomData data;
    data.mName = name ? name : "";
    Send(EG3DcomSimulateClick, &data);
}

void CG3DResHelper::InterfaceGetpos(const char *name, int *x, int *y)
{
    SG3DcomData data;
    // This is the position from the last layout. After InterfaceSetpos it stays the old one until
    // the child is laid out again, while InterfaceGetRelpos shows the new offset at once.
    if (!Find(name, data) || !Send(EG3DcomGetChildPos, &data))
        return;
    *x = int(data.mPos.x);
    *y = int(data.mPos.y);
}

void CG3DResHelper::InterfaceGetRelpos(const char *name, int *x, int *y)
{
    SG3DcomData data;
    if (!Find(name, data) || !Send(EG3DcomGetRelpos, &data))
        return;
    *x = int(data.mPos.x);
    *y = int(data.mPos.y);
}

bool CG3DResHelper::InterfaceGetSize(const char *name, int *w, int *h)
{
    SG3DcomData data;
    if (!Find(name, data))
        return false;
    // The size command answers 0 even when it has filled mPos, so its answer is not tested.
    Send(EG3DcomGetSize, &data);
    *w = int(data.mPos.x);
    *h = int(data.mPos.y);
    return true;
}

void CG3DResHelper::InterfaceCenter(const char *name, int w, int h)
{
    GlobalDebug1("CG3DResHelper::InterfaceCenter START", 256);
    SG3DcomData data;
    if (Find(name, data)) {
        Send(EG3DcomGetSize, &data);
        // The size is read from mPos before the offset overwrites it. Both halves are whole
        // numbers: w 800 and a child 301 wide give 400 - 150 = 250.
        data.mPos = CVector2<float>(float(w / 2 - int(data.mPos.x) / 2), float(h / 2 - int(data.mPos.y) / 2));
        std::stringstream line;
        line << "w=" << w << " h=" << h << " scom.mPos.x=" << data.mPos.x << " scom.mPos.y=" << data.mPos.y;
        GlobalDebug1(line, 256);
        data.mFlags = 0;
        Send(EG3DcomSetChildPos, &data);
    }
    GlobalDebug1("CG3DResHelper::InterfaceCenter OK", 256);
}

void CG3DResHelper::InterfaceSetImageColor(const char *name, float *rgba)
{
    SG3DcomData data;
    if (!Find(name, data))
        return;
    data.mData = rgba;
    Send(EG3DcomSetImageColor, &data);
}

void CG3DResHelper::SetButton(const char *name, bool on)
{
    SG3DcomData data;
    data.mName = name ? name : "";
    data.mFlags = on ? 1 : 0;
    Send(EG3DcomSetButton, &data);
}

void CG3DResHelper::ClrButton(const char *name)
{
    // This sets the released status; the one-argument InterfaceSimulateClick resets the button's
    // state through a different command.
    SetButton(name, false);
}

void CG3DResHelper::SetColor(const char *colourName, float *rgba)
{
    SG3DcomData data;
    data.mName = colourName ? colourName : "";
    // rgba must point at four floats. They are copied into the colour entry, so the array need not
    // outlive the call.
    data.mData = rgba;
    Send(EG3DcomChangeColor, &data);
}

int CG3DResHelper::RotateImage(const char *name, float degrees)
{
    SG3DcomData data;
    if (!Find(name, data))
        return 1;
    // The record points at the parameter itself, which works because the command reads the angle
    // before it returns.
    data.mData = &degrees;
    return Send(EG3DcomRotateImage, &data) ? 0 : 2;
}
