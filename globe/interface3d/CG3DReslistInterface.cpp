/*
 * Runs the interface's commands against the current resource list. SendCommand wraps Run, which
 * handles the globals and the reading of a description itself and passes the rest to RunOnList,
 * whose switch acts directly or calls one of the longer helpers. The real type of the argument
 * depends on the command: a record, a name, a character, a point or the globals. Callers typically
 * search first, which stores a child or node in the record, and then send a command that works on
 * it. A CErrorMessage thrown on the way is shown and handed to GlobalEndProgram.
 */
#include "CG3DReslistInterface.h"

#include "CErrorMessage.h"
#include "CG3DColorList.h"
#include "CG3DGlobals.h"
#include "CG3DResChild.h"
#include "CG3DResourceBox.h"
#include "CG3DResourceButton.h"
#include "CG3DResourceFader.h"
#include "CG3DResourceFont.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceKnot.h"
#include "CG3DResourceList.h"
#include "CG3DResourceScrollList.h"
#include "CG3DResourceSlider.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTableau.h"
#include "CG3DResourceTextfield.h"
#include "CInsideObject.h"
#include "CRectT.h"
#include "GlobalErrorLog.h"
#include "GlobalTrace.h"
#include "STexture.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>

namespace {

// Shared by all interface objects. A caller that keeps node pointers compares it with the value it
// saw before, to learn that the tree has been read anew.
unsigned sReadCount = 0;

// The placed child the record points at. Only commands whose argument is a record may ask:
// the others are handed a name, a character or a point, far shorter than a record.
CG3DResChild *PlacedChild(const SG3DcomData *data)
{
    // A record filled by EG3DcomSearchResource holds a bare node and no placed child, so commands
    // that ask here treat it like an empty one.
    return data ? data->mChild.Child() : nullptr;
}

// The node of the placed child the record points at, when it is of that kind.
template <class T>
T *ChildNode(const SG3DcomData *data, EResourceType type)
{
    CG3DResChild *child = PlacedChild(data);
    // The type is compared before the static_cast, which checks nothing itself. A node of the
    // wrong kind therefore looks the same to the caller as a missing one.
    if (!child || !child->mNode || child->mNode->mType != type)
        return nullptr;
    return static_cast<T *>(child->mNode);
}

// The node of the placed child named so, when it is of that kind.
template <class T>
T *NamedNode(CG3DResourceList &list, const std::string &name, EResourceType type)
{
    // This goes by the name in the tree and ignores whatever child the record may already hold.
    CG3DResChild *child = list.SearchChild(name);
    if (!child || !child->mNode || child->mNode->mType != type)
        return nullptr;
    return static_cast<T *>(child->mNode);
}

// A null argument becomes an empty name, so the commands that take a name need no null test of
// their own.
std::string NameArgument(void *argument)
{
    return argument ? std::string(static_cast<const char *>(argument)) : std::string();
}

// Both pointers must be valid; the two commands that use this make sure of it beforehand.
void CopyTexture(const CG3DResourceTableau *tableau, STexture *out)
{
    out->mTexId = tableau->TexId();
    out->mWidth = tableau->mWidth;
    out->mHeight = tableau->mHeight;
    out->mBits = tableau->mBits;
}

} // namespace

CG3DReslistInterface::CG3DReslistInterface() = default;

// The list's destructor takes it out of the toolkit (gResourceList) when it is the current one.
CG3DReslistInterface::~CG3DReslistInterface() = default;

unsigned CG3DReslistInterface::ReadCount()
{
    return sReadCount;
}

int CG3DReslistInterface::SendCommandConst(EG3DInterfaceCommand command, const char *text)
{
    const size_t length = text ? std::strlen(text) : 0;
    // The handlers take a writable pointer, so they get a private copy, one character longer than
    // the text for the closing zero. A null text arrives as an empty one.
    std::unique_ptr<char[]> copy(new char[length + 1]);
    if (text)
        std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    SendCommand(command, copy.get());
    return 0;
}

bool CG3DReslistInterface::Init(const char *path, CG3DGlobals *globals)
{
    // The globals are set before the description is read, so that they are in place while the list
    // builds its nodes. The answer is true in any case; a CErrorMessage from the read is dealt
    // with in SendCommand.
    SendCommand(EG3DcomSetGlobals, globals);
    SendCommandConst(EG3DcomInit, path);
    return true;
}

int CG3DReslistInterface::SendCommand(EG3DInterfaceCommand command, void *argument)
{
    try {
        // Only CErrorMessage is caught here; an exception of another type passes through to the
        // caller.
        return Run(command, argument);
    } catch (const CErrorMessage &error) {
        error.ShowErrorMessage();
        // The text names the command number along with the full error. Should this call return,
        // the command answers 0.
        GlobalEndProgram(1, ("***** interface command " + std::to_string(int(command)) + ": " + error.FullText())
                                .c_str());
    }
    return 0;
}

int CG3DReslistInterface::Run(EG3DInterfaceCommand command, void *argument)
{
    // These two commands are handled ahead of the list test below because they must work before
    // there is a list.
    switch (command) {
    case EG3DcomSetGlobals:
        gGlobals = static_cast<CG3DGlobals *>(argument);
        return 0;
    case EG3DcomInit: {
        const std::string path = NameArgument(argument);
        // A list is created only when this object has none and no other is current. Otherwise the
        // current one is reused, and this object then reads into a list it does not own.
        if (!mOwnList && !gResourceList)
            mOwnList = std::make_unique<CG3DResourceList>(); // becomes the current list
        CG3DResourceList *list = mOwnList ? mOwnList.get() : gResourceList;
        // Another list may have become current since the last read, so the chosen one is put back
        // in place.
        gResourceList = list;
        // Raised before the read, so that nodes kept from the old tree count as stale even when
        // the read throws halfway.
        ++sReadCount;
        list->Read(path);
        return 0;
    }
    default:
        break;
    }
    // Every other command needs the tree that command 1 reads.
    if (!gResourceList || int(command) < 0 || int(command) > EG3DcomGetSize)
        return 0;
    return RunOnList(*gResourceList, command, argument);
}

int CG3DReslistInterface::RunOnList(CG3DResourceList &list, EG3DInterfaceCommand command, void *argument)
{
    // The cast is made for each command but is meaningful only where the argument is a record.
    // Cases that take a name, a character or a point must use the argument itself and leave data
    // alone.
    auto *data = static_cast<SG3DcomData *>(argument);

    switch (command) {
    case EG3DcomDraw:
        list.DrawList();
        return 0;
    case EG3DcomAdjust:
        list.Adjust();
        return 0;
    case EG3DcomReload:
        // Counted before the reload for the same reason as in Run.
        ++sReadCount;
        list.Reload();
        return 0;
    case EG3DcomSendChar:
        if (!list.mActiveTextfield || !argument)
            return 0;
        // Read as unsigned, so that character codes above 127 do not turn negative. The answer 1
        // says that a field was there to take the character.
        list.mActiveTextfield->SendChar(*static_cast<unsigned char *>(argument));
        return 1;
    case EG3DcomRollover:
        return argument && list.Rollover(static_cast<CVector2<int> *>(argument)) ? 1 : 0;
    case EG3DcomLeftMouseClick:
        return LeftMouseClick(list, data);
    case EG3DcomSearchChild:
        if (!data)
            return 0;
        // A miss overwrites mChild as well, so a child from an earlier search does not linger in
        // the record.
        data->mChild = list.SearchChild(std::string(data->mName));
        return data->mChild ? 1 : 0;
    case EG3DcomSearchResource: {
        if (!data)
            return 0;
        const std::string name = data->mName;
        // This finds a node by name whether or not it is placed, and the record then holds the
        // node itself. Commands that move or measure need EG3DcomSearchChild instead.
        data->mChild = list.SearchResource(name);
        if (!data->mChild)
            std::cout << "***** EG3DcomSearchResource NOT found:" << name << std::endl;
        return data->mChild ? 1 : 0;
    }
    case EG3DcomSetChildPos:
    case EG3DcomAddChildPos: {
        CG3DResChild *child = PlacedChild(data);
        if (!child)
            return 0;
        // mFlags goes in as the axis mode. Afterwards mPos holds the resulting offset, so for the
        // adding command it no longer contains the distance that was passed in.
        if (command == EG3DcomSetChildPos)
            child->SetPosition(&data->mPos, data->mFlags);
        else
            child->AddPosition(&data->mPos, data->mFlags);
        return 1;
    }
    case EG3DcomGetChildPos: {
        CG3DResChild *child = PlacedChild(data);
        if (!child)
            return 0;
        // This is where the last layout put the child, alignment included; EG3DcomGetRelpos gives
        // the offset that was set.
        data->mPos = CVector2<float>(child->mPlacement.x, child->mPlacement.y);
        return 1;
    }
    case EG3DcomSetButton:
        if (data) {
            // Only bit 1 of mFlags counts. The answer is 0 whether or not a button was found.
            if (auto *button = NamedNode<CG3DResourceButton>(list, data->mName, ERES_BUTTON))
                button->SetButtonStatus((data->mFlags & 1) ? EG3DBT_PRESSED : EG3DBT_RELEASED);
        }
        return 0;
    case EG3DcomGetButton:
        if (data) {
            // mFlags is replaced as a whole by 1 or 0, and stays as it was when no button has that
            // name.
            if (auto *button = NamedNode<CG3DResourceButton>(list, data->mName, ERES_BUTTON))
                data->mFlags = button->GetButtonStatus() == EG3DBT_PRESSED ? 1 : 0;
        }
        return 0;
    case EG3DcomClrButton:
        if (data) {
            if (auto *button = NamedNode<CG3DResourceButton>(list, data->mName, ERES_BUTTON)) {
                button->ResetButtonState();
                return 1;
            }
        }
        return 0;
    case EG3DcomActivateKnot: {
        CG3DResChild *found = list.SearchChild(NameArgument(argument));
        if (!found || !found->mNode || found->mNode->mType != ERES_KNOT)
            return 0;
        // The group is switched off first and the knot on afterwards. In the other order a knot
        // that belongs to its own group would end up inactive.
        static_cast<CG3DResourceKnot *>(found->mNode)->DisableRadioGroup();
        found->SetActive(true);
        return 1;
    }
    case EG3DcomDeactivateKnot:
    case EG3DcomActivate:
    case EG3DcomDeactivate:
    case EG3DcomEnable:
    case EG3DcomDisable:
    case EG3DcomSetInvisible:
    case EG3DcomSetVisible: {
        // These commands share one lookup and differ only in the bit they change; 1 means that the
        // name was found.
        CG3DResChild *found = list.SearchChild(NameArgument(argument));
        if (!found)
            return 0;
        switch (command) {
        case EG3DcomActivate:
        case EG3DcomDeactivate:
            // The bit belongs to this placement, while the call on the node lets the node itself
            // react too.
            found->SetActive(command == EG3DcomActivate);
            if (found->mNode)
                found->mNode->Activate(command == EG3DcomActivate);
            break;
        case EG3DcomEnable:
        case EG3DcomDisable:
            // Enabling works on the shown bit and leaves the active bit alone. Active() needs
            // both, so a child that was inactive before it was disabled is still inactive once
            // enabled again.
            found->mStatus.Set(G3DSTAT_SHOWN, command == EG3DcomEnable);
            break;
        case EG3DcomSetInvisible:
        case EG3DcomSetVisible:
            // The bit means invisible, so the command that hides is the one that sets it. Draw
            // still lays such a child out and skips only the drawing.
            found->mStatus.Set(G3DSTAT_INVISIBLE, command == EG3DcomSetInvisible);
            break;
        default:
            // EG3DcomDeactivateKnot is the one command left for this branch. It clears the bit of
            // the placed child and, unlike EG3DcomDeactivate, does not call the node; nor does it
            // check that the node is a knot.
            found->SetActive(false);
            break;
        }
        return 1;
    }
    case EG3DcomChangeString:
        if (auto *string = ChildNode<CG3DResourceString>(data, ERES_STRING)) {
            // mFlags is the index of the language here, and an index out of range changes nothing.
            if (data->mFlags < unsigned(CG3DResourceString::LANGUAGES))
                string->mTexts[data->mFlags] = data->mText;
        }
        return 0;
    case EG3DcomSetScale:
        if (CG3DResChild *child = PlacedChild(data)) {
            // Both axes are replaced, so a caller that wants to change one must pass the other's
            // current value too. The placement follows with the next layout.
            child->mRelative.scaleX = data->mPos.x;
            child->mRelative.scaleY = data->mPos.y;
        }
        return 0;
    case EG3DcomSetbox:
        if (auto *box = ChildNode<CG3DResourceBox>(data, ERES_BOX)) {
            // The bits choose the edges: with mPos (100, 40), flags 1 sets right to 100 and keeps
            // bottom, flags 3 sets both. The values are edge positions, not a width and height.
            if (data->mFlags & 1)
                box->mRect.right = data->mPos.x;
            if (data->mFlags & 2)
                box->mRect.bottom = data->mPos.y;
        }
        return 0;
    case EG3DcomGetbox:
        if (auto *box = ChildNode<CG3DResourceBox>(data, ERES_BOX))
            data->mPos = CVector2<float>(box->mRect.right, box->mRect.bottom);
        return 0;
    case EG3DcomSetBoxFrame:
        if (auto *box = ChildNode<CG3DResourceBox>(data, ERES_BOX)) {
            // The array is ordered left, top, right, bottom, and a bit picks the entry at its own
            // place. Flags 5 changes left and right and never reads the other two.
            const auto *edges = static_cast<const float *>(data->mData);
            if (edges) {
                if (data->mFlags & 1)
                    box->mRect.left = edges[0];
                if (data->mFlags & 2)
                    box->mRect.top = edges[1];
                if (data->mFlags & 4)
                    box->mRect.right = edges[2];
                if (data->mFlags & 8)
                    box->mRect.bottom = edges[3];
            }
        }
        return 0;
    case EG3DcomGetTextfield:
        if (!data)
            return 0;
        // With no active field the text becomes a question mark and the name in the record stays
        // as it was.
        if (list.mActiveTextfield) {
            data->mName = list.mActiveTextfield->mName;
            data->mText = list.mActiveTextfield->GetText();
        } else {
            data->mText = "?";
        }
        return 0;
    case EG3DcomGetNamedTextfield:
    case EG3DcomSetNamedTextfield: {
        if (!data)
            return 0;
        CG3DResChild *found = list.SearchChild(std::string(data->mName));
        // The question mark stands for a missing name. A child that exists but is not a text field
        // leaves mText unchanged.
        if (!found) {
            data->mText = "?";
            return 0;
        }
        if (found->mNode && found->mNode->mType == ERES_TEXTFIELD) {
            auto *field = static_cast<CG3DResourceTextfield *>(found->mNode);
            if (command == EG3DcomGetNamedTextfield)
                data->mText = field->GetText();
            else
                field->SetText(data->mText);
        }
        return 0;
    }
    case EG3DcomDeactivateTextfield:
        // The flag has to be cleared while the pointer is still there; after that the list no
        // longer knows which field had the focus.
        if (list.mActiveTextfield)
            list.mActiveTextfield->mFocus = false;
        list.mActiveTextfield = nullptr;
        return 0;
    case EG3DcomTextfieldActive:
        return list.mActiveTextfield ? 1 : 0;
    case EG3DcomActivateTextfield: {
        if (!data)
            return 0;
        auto *field = NamedNode<CG3DResourceTextfield>(list, data->mName, ERES_TEXTFIELD);
        if (!field)
            return 0;
        field->mFocus = true;
        field->Activate(true);
        // From here on EG3DcomSendChar delivers its characters to this field.
        list.mActiveTextfield = field;
        return 1;
    }
    case EG3DcomTextoverflow:
        if (auto *field = ChildNode<CG3DResourceTextfield>(data, ERES_TEXTFIELD))
            return field->mOverflow ? 1 : 0;
        return 0;
    case EG3DcomGetTexHandle:
        return GetTexHandle(list, data);
    case EG3DcomLBAddstring:
    case EG3DcomLBAddimage:
    case EG3DcomLBScroll:
    case EG3DcomLBSetpos:
    case EG3DcomLBSetposSlider:
    case EG3DcomLBAddButton:
    case EG3DcomLBFineScroll:
        // These commands share one type check, which raises an error for a node that is not a list
        // box.
        return ListBoxCommand(list, command, data);
    case EG3DcomLBGetSelected:
        // Here and in the list box commands below, a node of another kind is passed over quietly
        // with the answer 0.
        if (auto *box = ChildNode<CG3DResourceScrollList>(data, ERES_LISTBOX))
            return box->mRolloverRow;
        return 0;
    case EG3DcomLBClrSelected:
        if (auto *box = ChildNode<CG3DResourceScrollList>(data, ERES_LISTBOX))
            box->ClearSelection();
        return 0;
    case EG3DcomLBClear:
        if (auto *box = ChildNode<CG3DResourceScrollList>(data, ERES_LISTBOX))
            box->Clear();
        return 0;
    case EG3DcomLBClickRelease:
        if (auto *box = ChildNode<CG3DResourceScrollList>(data, ERES_LISTBOX))
            return box->ClickReleaseAction() ? 1 : 0;
        return 0;
    case EG3DcomLBSetFinescrollMode:
        if (auto *box = ChildNode<CG3DResourceScrollList>(data, ERES_LISTBOX))
            box->mFineScrollMode = data->mFlags != 0;
        return 0;
    case EG3DcomLBFinescrollDelay:
        if (auto *box = ChildNode<CG3DResourceScrollList>(data, ERES_LISTBOX))
            return box->FinescrollDelay() ? 1 : 0;
        return 0;
    case EG3DcomResetTooltipp:
        list.ResetToolTipp();
        return 0;
    case EG3DcomRotateImage: {
        CG3DResChild *child = PlacedChild(data);
        // A child that was found implies a record, so data needs no null test of its own before
        // mData is read.
        if (!child || !child->mNode || !data->mData)
            return 0;
        const float degrees = *static_cast<const float *>(data->mData);
        if (child->mNode->mType == ERES_IMAGE) {
            static_cast<CG3DResourceImage *>(child->mNode)->SetRotation(degrees);
            return 1;
        }
        // The button may turn the rotation down, which answers 0 just like a node that cannot be
        // rotated.
        if (child->mNode->IsButton())
            return static_cast<CG3DResourceButton *>(child->mNode)->SetRotation(degrees) ? 1 : 0;
        return 0;
    }
    case EG3DcomGetImageKoors:
        if (auto *image = ChildNode<CG3DResourceImage>(data, ERES_IMAGE)) {
            if (!data->mData)
                return 0;
            // The caller provides the rectangle in mData; nothing is allocated here.
            image->GetDrawRect(static_cast<CRectT<float> *>(data->mData));
            return 1;
        }
        return 0;
    case EG3DcomDeactivateGroup: {
        // The inside object is forgotten before the group is switched off, so that it cannot keep
        // pointing at a button that has just gone inactive. This step and the final Adjust run
        // even when no such button is found.
        list.ClearInsideObject();
        CG3DResChild *found = data ? list.SearchChild(std::string(data->mName)) : nullptr;
        if (found && found->mNode && found->mNode->IsButton())
            static_cast<CG3DResourceButton *>(found->mNode)->DisableRadioGroupAll();
        list.Adjust();
        return 0;
    }
    case EG3DcomLoadTableau: {
        CG3DResource *node = list.SearchResource(NameArgument(argument));
        if (!node || node->mType != ERES_TABLEAU)
            return 0;
        // The order matters: the texture is loaded, then the list is told about it, and only then
        // does Adjust run, so that it works with the new state.
        static_cast<CG3DResourceTableau *>(node)->Load();
        list.TableauLoaded(node);
        list.Adjust();
        return 1;
    }
    case EG3DcomUnloadTableau: {
        CG3DResource *node = list.SearchResource(NameArgument(argument));
        if (node && node->mType == ERES_TABLEAU)
            static_cast<CG3DResourceTableau *>(node)->Unload();
        return 0;
    }
    case EG3DcomLoadTableauFilename: {
        CG3DResource *node = data ? data->mChild.Node() : nullptr;
        if (!node || node->mType != ERES_TABLEAU || !data->mData)
            return 0;
        // mData is the file name. When the load fails, the list is not told and nothing is
        // adjusted.
        if (!static_cast<CG3DResourceTableau *>(node)->Load(static_cast<const char *>(data->mData)))
            return 0;
        list.TableauLoaded(node);
        list.Adjust();
        return 1;
    }
    case EG3DcomDrawString: {
        // A font is normally found by EG3DcomSearchResource, so the record is asked for its node
        // and not for a placed child.
        CG3DResource *node = data ? data->mChild.Node() : nullptr;
        if (node && node->mType == ERES_FONT)
            static_cast<CG3DResourceFont *>(node)->DrawStringRawUc(data->mText.c_str(), int(data->mPos.x),
                                                                   int(data->mPos.y));
        return 0;
    }
    case EG3DcomGetInsideObject: {
        CG3DResource *inside = list.GetInsideObject();
        if (!data || !inside)
            return 0;
        // The record receives the bare node, not a placement. The name is stored along with it, so
        // the caller can search for the placed child afterwards.
        data->mChild = inside;
        data->mName = inside->mName;
        return 1;
    }
    case EG3DcomSetOption: {
        auto *option = ChildNode<CG3DResourceButton>(data, ERES_OBUTTON);
        if (!option)
            return 0;
        option->SetContent(static_cast<CG3DResChild *>(data->mData));
        return 1;
    }
    case EG3DcomSwitchChildren: {
        auto *button = NamedNode<CG3DResourceButton>(list, NameArgument(argument), ERES_BUTTON);
        if (button) {
            button->SetButtonStatus(EG3DBT_RELEASED);
            button->Deactivate();
            button->ResetStringColor();
        }
        return 0;
    }
    case EG3DcomSearchChildParent:
        return SearchChildParent(list, data);
    case EG3DcomSetSliderPos:
        // Stores mPos.x as the value itself, with no scaling by the track length and no clamping.
        if (auto *slider = ChildNode<CG3DResourceSlider>(data, ERES_SLIDER))
            slider->mValue = data->mPos.x;
        return 0;
    case EG3DcomAddSliderAbs:
        // mPos.x is a distance along the track: with a length of 200 and a value of 0.5, moving by
        // 50 gives 0.75, and moving by 150 gives 1.25, which is held at 1.
        if (auto *slider = ChildNode<CG3DResourceSlider>(data, ERES_SLIDER)) {
            // A slider without a track has nowhere to move; its value stays.
            if (slider->mLength > 0.0f)
                slider->mValue = std::clamp(slider->mValue + data->mPos.x / slider->mLength, 0.0f, 1.0f);
            // The new value goes back in y, so the distance in x stays as the caller set it.
            data->mPos.y = slider->mValue;
        }
        return 0;
    case EG3DcomSetSliderAbs:
        if (auto *slider = ChildNode<CG3DResourceSlider>(data, ERES_SLIDER))
            slider->SetSliderAbs(data->mPos.x);
        return 0;
    case EG3DcomGetSliderParams:
        if (auto *slider = ChildNode<CG3DResourceSlider>(data, ERES_SLIDER)) {
            if (!data->mData)
                return 0;
            slider->GetParams(static_cast<SSliderParams *>(data->mData));
            return 1;
        }
        return 0;
    case EG3DcomSimulateClick:
        return SimulateClick(list, data);
    case EG3DcomSetImageTransp:
        if (auto *image = ChildNode<CG3DResourceImage>(data, ERES_IMAGE)) {
            image->SetTransparenz(data->mPos.x);
            return 1;
        }
        return 0;
    case EG3DcomSetImageColor:
        if (auto *image = ChildNode<CG3DResourceImage>(data, ERES_IMAGE)) {
            if (!data->mData)
                return 0;
            image->SetColor(static_cast<const float *>(data->mData));
            return 1;
        }
        return 0;
    case EG3DcomTimer:
        return list.Timer() ? 1 : 0;
    case EG3DcomBackDraw:
        return 0;
    case EG3DcomChangeColor: {
        if (!data || !data->mData)
            return 0;
        SG3DColor *colour = list.FindColor(data->mName);
        if (!colour)
            return 0;
        // mData must hold four floats. The entry is overwritten in place, so whatever refers to it
        // by pointer sees the new colour without being told.
        std::copy_n(static_cast<const float *>(data->mData), 4, colour->rgba);
        return 1;
    }
    case EG3DcomGetTableau: {
        if (!data || !data->mData)
            return 0;
        CG3DResource *node = list.SearchResource(data->mName);
        if (!node || node->mType != ERES_TABLEAU)
            return 0;
        // The caller must provide the STexture; unlike EG3DcomGetTexHandle, this command does not
        // create one.
        CopyTexture(static_cast<CG3DResourceTableau *>(node), static_cast<STexture *>(data->mData));
        return 1;
    }
    case EG3DcomResetInsideObject:
        list.ClearInsideObject();
        return 0;
    case EG3DcomFadeRecursive:
        if (CG3DResChild *child = PlacedChild(data); child && child->mNode)
            child->mNode->FadeRecursive(data->mPos.x);
        return 0;
    case EG3DcomInside:
        return Inside(data);
    case EG3DcomSetButtonTracker:
        if (auto *button = ChildNode<CG3DResourceButton>(data, ERES_BUTTON))
            button->SetTracker(static_cast<int *>(data->mData));
        return 0;
    case EG3DcomSetTranspMinMax:
        if (CG3DResChild *child = PlacedChild(data); child && data->mData) {
            // The limits belong to a class that is looked for by cast and not by a type number. A
            // null node gives a null fader, so it needs no separate test.
            if (auto *fader = dynamic_cast<CG3DResourceFader *>(child->mNode)) {
                // Two floats are expected, the minimum first.
                const auto *limits = static_cast<const float *>(data->mData);
                fader->mTranspMin = limits[0];
                fader->mTranspMax = limits[1];
            }
        }
        return 0;
    case EG3DcomGetRelpos: {
        CG3DResChild *child = PlacedChild(data);
        if (!child)
            return 0;
        data->mPos = CVector2<float>(child->mRelative.x, child->mRelative.y);
        return 1;
    }
    case EG3DcomGetSize:
        // The size is taken at the scale of the last placement. Without a child or node mPos keeps
        // its old content, and the answer is 0 either way.
        if (CG3DResChild *child = PlacedChild(data); child && child->mNode)
            data->mPos = CVector2<float>(child->Width(), child->Height());
        return 0;
    default:
        return 0;
    }
}

int CG3DReslistInterface::ListBoxCommand(CG3DResourceList &, EG3DInterfaceCommand command, SG3DcomData *data)
{
    CG3DResChild *child = PlacedChild(data);
    // An empty record is passed over quietly; only a node that is there but of the wrong kind
    // raises the error below.
    if (!child || !child->mNode)
        return 0;
    if (child->mNode->mType != ERES_LISTBOX) {
        // This text remains for a command without a case of its own in the switch, which is
        // EG3DcomLBAddimage.
        const char *what = " is not a Listbox";
        switch (command) {
        case EG3DcomLBAddstring: what = " is not a Listbox (EG3DcomLBAddstring)"; break;
        case EG3DcomLBScroll: what = " is not a Listbox (EG3DcomLBScroll)"; break;
        case EG3DcomLBSetpos: what = " is not a Listbox (EG3DcomLBSetpos)"; break;
        case EG3DcomLBSetposSlider: what = " is not a Listbox (EG3DcomLBSetposSlider)"; break;
        case EG3DcomLBAddButton: what = " not a Listbox (EG3DcomLBAddButton)"; break;
        case EG3DcomLBFineScroll: what = " is not a Listbox (EG3DcomLBFineScroll)"; break;
        default: break;
        }
        // The exception travels up to SendCommand, so sending one of these commands to another
        // kind of node ends in GlobalEndProgram and not in an answer of 0.
        throw CErrorMessage(9, data->mName + what);
    }
    auto *box = static_cast<CG3DResourceScrollList *>(child->mNode);
    switch (command) {
    case EG3DcomLBAddstring:
        box->AddText(data->mText);
        break;
    case EG3DcomLBAddimage:
        box->AddImage(static_cast<const CG3DDcomGraf *>(data->mData));
        break;
    case EG3DcomLBScroll:
        // Any value of mFlags other than 0 counts as 1.
        box->Scroll(data->mFlags != 0 ? 1 : 0);
        break;
    case EG3DcomLBSetpos:
        // The position is cut to a whole number, while fine scrolling below keeps its fraction.
        box->Setpos(int(data->mPos.y));
        break;
    case EG3DcomLBSetposSlider:
        box->SetposFromSlider();
        break;
    case EG3DcomLBAddButton:
        std::cout << "Listbox EG3DcomLBAddButton " << data->mText << std::endl;
        box->AddTextButton(data->mText);
        break;
    case EG3DcomLBFineScroll:
        box->AddFineScroll(data->mPos.y);
        break;
    default:
        break;
    }
    // The answer says that a list box received the command, not that its content or position
    // changed.
    return 1;
}

int CG3DReslistInterface::LeftMouseClick(CG3DResourceList &list, SG3DcomData *data)
{
    if (!data)
        return 0;
    GlobalDebug1("EG3DcomLeftMouseClick START", 256);
    // Must be matched by the GlobalLeave at the end, so a new early return in between would have
    // to call it too.
    GlobalEnter(256);
    CG3DResChild *clicked = nullptr;
    const bool hit = list.ClickAction(&data->mName, &clicked);
    if (!hit) {
        // On a miss only the child is cleared and mFlags keeps its old bits, so the answer has to
        // be checked before the flags are read.
        data->mChild = nullptr;
    } else {
        data->mFlags = 0;
        CG3DResource *node = clicked ? clicked->mNode : nullptr;
        if (node && node->mType == ERES_BUTTON) {
            // The status is read after the click action, so the flags show what the click led to.
            // Bit 1 means pressed, bit 2 rollover and bit 4 a slider; at most one of them is set,
            // since a node has one type and a button one status.
            const int state = static_cast<CG3DResourceButton *>(node)->GetButtonStatus();
            if (state == EG3DBT_PRESSED)
                data->mFlags |= 1;
            if (state == EG3DBT_ROLLOVER)
                data->mFlags |= 2;
        } else if (node && node->mType == ERES_SLIDER) {
            data->mFlags |= 4;
        }
        data->mChild = clicked;
    }
    GlobalDebug1("EG3DcomLeftMouseClick OK", 256);
    GlobalLeave(256);
    return hit ? 1 : 0;
}

int CG3DReslistInterface::GetTexHandle(CG3DResourceList &list, SG3DcomData *data)
{
    // This command works on bare nodes, so a record that holds a placed child is turned away.
    if (!data || data->mChild.Child())
        return 0;
    // The name is looked up only for an empty record. The search stores the node there, so a
    // second call with the same record goes straight to it.
    if (data->mChild.IsNull())
        RunOnList(list, EG3DcomSearchResource, data);
    CG3DResource *node = data->mChild.Node();
    // A missing node answers 0, whereas a node of another kind throws.
    if (!node)
        return 0;
    if (node->mType != ERES_TABLEAU)
        throw CErrorMessage(9, data->mName + " is not a tableau (EG3DcomGetTexHandle)");
    // An existing mData is filled again instead of being replaced, so it must be null or point at
    // an STexture.
    if (!data->mData)
        data->mData = new STexture; // the caller owns it from now on
    CopyTexture(static_cast<CG3DResourceTableau *>(node), static_cast<STexture *>(data->mData));
    return 1;
}

int CG3DReslistInterface::SearchChildParent(CG3DResourceList &list, SG3DcomData *data)
{
    if (!data)
        return 0;
    // mText names the parent and mName the child to look for below it, which tells apart children
    // of the same name under different parents.
    CG3DResChild *parent = list.SearchChild(data->mText);
    if (!parent)
        return 0;
    // A missing parent answers 0, but a missing child throws, and so does a parent without a node.
    CG3DResChild *found = parent->mNode ? list.SearchChild2(parent->mNode, data->mName) : nullptr;
    if (!found)
        throw CErrorMessage(11, data->mName + " not found");
    data->mChild = found;
    return 1;
}

int CG3DReslistInterface::SimulateClick(CG3DResourceList &list, SG3DcomData *data)
{
    if (!data)
        return 0;
    CG3DResChild *found = list.SearchChild(std::string(data->mName));
    // Only a plain button can be clicked this way; option buttons and other kinds answer 0.
    if (!found || !found->mNode || found->mNode->mType != ERES_BUTTON)
        return 0;
    std::string name;
    CG3DResChild *clicked = nullptr;
    // The click action works on the inside object, so the button is put in its place first,
    // without any pointer position. It is cleared again afterwards, so that a later click does not
    // land on this button.
    list.SetInsideObject(found->mNode);
    list.ClickAction(&name, &clicked);
    list.ClearInsideObject();
    // The answer says that the button was found; what the click action itself returned is not
    // passed on.
    return 1;
}

int CG3DReslistInterface::Inside(SG3DcomData *data)
{
    CG3DResChild *child = PlacedChild(data);
    GlobalDebug1("EG3DcomInside", 256);
    int answer = 0;
    if (child && child->mNode) {
        // The node gets copies of the placement and the point, so the test cannot disturb the
        // child's layout or the record. It uses the last layout, and the coordinates are cut to
        // whole numbers.
        SG3DDrawParams placement = child->mPlacement;
        CVector2<int> point(int(data->mPos.x), int(data->mPos.y));
        try {
            // A hit is reported by throwing CInsideObject, which leaves the nested search at once
            // from any depth. An ordinary return means that the point lies outside.
            child->mNode->Inside(&placement, &point);
        } catch (const CInsideObject &) {
            answer = 1;
        }
    }
    GlobalDebug1("EG3DcomInside", 256);
    return answer;
}
