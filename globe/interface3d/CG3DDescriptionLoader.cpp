/*
 * Turns description records into nodes, placed children and colours of a CG3DResourceList. Handle
 * looks up a record's first field as a tag and acts on it at once or passes the record to the
 * method for that tag. HandleName makes a node and sets the current pointers; the records after it
 * fill in whatever those pointers hold, so what a record does depends on the ones before it.
 * References to nodes are stored by name, while colours and group parents are looked up at once.
 */
#include "CG3DDescriptionLoader.h"

#include "CErrorMessage.h"
#include "CG3DGlobals.h"
#include "CG3DResourceBox.h"
#include "CG3DResourceClipframe.h"
#include "CG3DResourceDialog.h"
#include "CG3DResourceDisk.h"
#include "CG3DResourceFont.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceKnot.h"
#include "CG3DResourceLine.h"
#include "CG3DResourceList.h"
#include "CG3DResourceOButton.h"
#include "CG3DResourceRoot.h"
#include "CG3DResourceScrollList.h"
#include "CG3DResourceSlider.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTableau.h"
#include "CG3DResourceTextfield.h"
#include "CG3DResourceTooltipp.h"
#include "CG3DTags.h"
#include "GlobalMetrics.h"

#include <cstring>
#include <sstream>

namespace {

// Numbers read as a stream reads them: leading blanks skipped, 0 when nothing parses.
int toInt(const std::string &text)
{
    // Reading stops at the first character that does not fit, so "12.5" gives 12 and "7px" gives
    // 7. A number too large for an int makes the stream fail and gives 0.
    std::istringstream in(text);
    int value = 0;
    in >> value;
    return in.fail() ? 0 : value;
}

float toFloat(const std::string &text)
{
    std::istringstream in(text);
    float value = 0.0f;
    in >> value;
    return in.fail() ? 0.0f : value;
}

// The index is not checked, so callers must have tested the field count first. Field 0 is the tag,
// and the parameters start at 1.
const std::string &field(const CRecord &record, size_t i)
{
    return record.mFields[i];
}

} // namespace

// Scale and window size are read once, so gGlobals must be set before the loader is made. Without
// globals the window counts as 0 by 0: frames start empty and right or bottom alignment adds
// nothing.
CG3DDescriptionLoader::CG3DDescriptionLoader(CG3DResourceList &list)
    : mList(list)
    , mScale(GlobalRetinaScaleFactor())
    , mWindowWidth(gGlobals ? gGlobals->mWindowWidth : 0)
    , mWindowHeight(gGlobals ? gGlobals->mWindowHeight : 0)
{
    // The maps turn the words of a description into numbers; the handlers take a negative result
    // of Find as an unknown word.
    CG3DResourceList::InitParamSet(mTags, NG3DTags::kTags);
    CG3DResourceList::InitParamSet(mTypes, NG3DTags::kTypes);
    CG3DResourceList::InitParamSet(mStatus, NG3DTags::kStatus);
    CG3DResourceList::InitParamSet(mColorSlots, NG3DTags::kColorSlots);
    CG3DResourceList::InitParamSet(mLanguages, NG3DTags::kLanguages);
    CG3DResourceList::InitParamSet(mButtonProps, NG3DTags::kButtonProps);
}

void CG3DDescriptionLoader::HandleRecords(const std::list<CRecord> &records)
{
    // The order of the records must be kept. The current objects outlast this call, so a second
    // list goes on where the first ended. When a record throws, the nodes made before it stay in
    // the list.
    for (const CRecord &record : records)
        Handle(record);
}

// For objects a record cannot do without; handlers that can do without test the pointer and skip
// the record. A REF before the first node gives "not defined: NAME".
void CG3DDescriptionLoader::Need(const void *object, const char *what, const CRecord &record)
{
    if (!object)
        throw CErrorMessage(3, what, record.mLineNumber, record.mFileName);
}

// Callers keep the address of the new child in mChild or hand it to a button, so mChildren must
// not move its elements when it grows.
CG3DResChild &CG3DDescriptionLoader::AppendChild(const CRecord &record, const std::string &name)
{
    Need(mNode, "NAME", record);
    mNode->mChildren.emplace_back(name);
    return mNode->mChildren.back();
}

void CG3DDescriptionLoader::Handle(const CRecord &record)
{
    // A record without fields is looked up as an empty word, because field 0 does not exist there.
    const int tag = mTags.Find(record.mFields.empty() ? std::string() : field(record, 0));
    if (tag < 0)
        throw CErrorMessage(1, record.mFields.empty() ? std::string() : field(record, 0), record.mLineNumber,
                            record.mFileName);
    switch (tag) {
    case G3DTAG_NAME:
        HandleName(record);
        break;
    case G3DTAG_REF:
        mList.CheckParamCount(record, 2);
        Need(mNode, "NAME", record);
        // Only the name is stored, with a null node; nothing is looked up here, so the name may
        // belong to a node that is not made yet.
        mNode->mRefs.push_back({field(record, 1), nullptr});
        break;
    case G3DTAG_CHILD:
        HandleChild(record, false);
        break;
    case G3DTAG_CONTENT:
        HandleChild(record, true);
        break;
    case G3DTAG_FRAMEREF:
        HandleFrameRef(record);
        break;
    case G3DTAG_SCALE:
        mList.CheckParamCount(record, 3);
        // Scale and stretch go to the child placed last. HandleName clears mChild, so before the
        // first child of a new node they change nothing.
        if (mChild) {
            mChild->mRelative.scaleX = toFloat(field(record, 1));
            mChild->mRelative.scaleY = toFloat(field(record, 2));
        }
        break;
    case G3DTAG_STRETCH: {
        mList.CheckParamCount(record, 2);
        const unsigned stretch = mList.GetStretchMode(field(record, 1), &record);
        if (mChild)
            mChild->mStretch = stretch;
        break;
    }
    case G3DTAG_STATUS:
        HandleStatus(record);
        break;
    case G3DTAG_IRECT:
        HandleIRect(record);
        break;
    case G3DTAG_FRECT:
        HandleFRect(record);
        break;
    case G3DTAG_TEXT:
        HandleText(record);
        break;
    case G3DTAG_FILES:
        HandleFiles(record);
        break;
    case G3DTAG_COLOR:
        HandleColor(record);
        break;
    case G3DTAG_COLORREF:
        HandleColorRef(record);
        break;
    // Without a current group or a number this record is passed over, whereas GROUPPARENT insists
    // on a group.
    case G3DTAG_GROUP:
        // Only knots, buttons and option buttons have a group.
        if (mGroup && record.mFields.size() >= 2)
            mGroup->SetGroup(toInt(field(record, 1)));
        break;
    case G3DTAG_GROUPPARENT:
        mList.CheckParamCount(record, 2);
        Need(mGroup, "GROUP", record);
        // The parent is looked up now. A group starts with AUTOGROUPPARENT set, and it has to be
        // cleared here so that the layout does not search for a parent in place of the one named.
        mGroup->SetGroupParent(mList.Find(mNode, field(record, 1), ERES_ANY));
        mGroup->SetProperty(CG3DGroup::PROP_AUTOGROUPPARENT, false);
        break;
    case G3DTAG_BTPROP:
        Need(mButton, "BUTTON", record);
        // One record can carry several properties. They are set one by one, so those before an
        // unknown word are already in force when it throws.
        for (size_t i = 1; i < record.mFields.size(); ++i) {
            const int property = mButtonProps.Find(field(record, i));
            if (property < 0)
                throw CErrorMessage(3, field(record, i), record.mLineNumber, record.mFileName);
            mButton->SetProperty(property, true);
        }
        break;
    case G3DTAG_BRADIUS:
        mList.CheckParamCount(record, 2);
        Need(mButton, "BUTTON", record);
        mButton->SetRadius(toInt(field(record, 1)));
        break;
    case G3DTAG_OPOS:
        mList.CheckParamCount(record, 5);
        if (mOButton)
            mOButton->SetOptionParams(toFloat(field(record, 1)), toFloat(field(record, 2)),
                                      toFloat(field(record, 3)), toFloat(field(record, 4)));
        break;
    case G3DTAG_SLIDERLIMIT:
        mList.CheckParamCount(record, 3);
        Need(mSlider, "SLIDER", record);
        // The length is scaled: 100 at a scale of 2 becomes 200. An orientation word other than
        // the two below leaves the slider's orientation as it was.
        mSlider->mLength = float(toInt(field(record, 2))) * mScale;
        if (field(record, 1) == "VERTICAL")
            mSlider->mOrientation = CG3DResourceSlider::VERTICAL;
        else if (field(record, 1) == "HORIZONTAL")
            mSlider->mOrientation = CG3DResourceSlider::HORIZONTAL;
        break;
    case G3DTAG_TPARAMS:
        mList.CheckParamCount(record, 5);
        // These numbers are passed on without mScale. A STRING node clears mTextfield, so a record
        // after one is dropped.
        if (mTextfield)
            mTextfield->SetTextParams(float(toInt(field(record, 1))), float(toInt(field(record, 2))),
                                      toInt(field(record, 3)), toInt(field(record, 4)));
        break;
    case G3DTAG_LINE:
        HandleLine(record);
        break;
    case G3DTAG_TOOLTIPP:
        HandleTooltipp(record);
        break;
    case G3DTAG_TOOLTIPPTIME:
        // This is a setting of the whole toolkit, whichever node is current, and the last such
        // record wins.
        mList.CheckParamCount(record, 2);
        if (gGlobals)
            gGlobals->mTooltippTime = toInt(field(record, 1));
        break;
    case G3DTAG_PROPERTY:
        HandleProperty(record);
        break;
    case G3DTAG_BOXMASK:
        HandleBoxMask(record);
        break;
    case G3DTAG_RADIUS:
        mList.CheckParamCount(record, 2);
        if (mDisk)
            mDisk->mRadius = toFloat(field(record, 1));
        break;
    case G3DTAG_SEGS:
        mList.CheckParamCount(record, 2);
        if (mDisk)
            mDisk->mSegments = toInt(field(record, 1));
        break;
    case G3DTAG_TMINMAX: {
        mList.CheckParamCount(record, 3);
        if (!mNode)
            break;
        // Asks the node's own class whether it is, or derives from, a fader, so no separate
        // current pointer is needed. Without a node the record is skipped; a node of another kind
        // raises code 9.
        auto *fader = dynamic_cast<CG3DResourceFader *>(mNode);
        if (!fader)
            throw CErrorMessage(9, "Not a fader object", record.mLineNumber, record.mFileName);
        fader->mTranspMin = toFloat(field(record, 1));
        fader->mTranspMax = toFloat(field(record, 2));
        break;
    }
    // These words are in the tag table, so descriptions that use them still load; a word outside
    // the table was refused above.
    default: // VOID, TYPE, POS, PARENT, PBUTTON, JOIN
        break;
    }
}

// Makes the node of a NAME record, whose fields are the tag, the type and the name. The type is
// checked before anything changes, so an unknown one leaves the list and the current objects as
// they were.
void CG3DDescriptionLoader::HandleName(const CRecord &record)
{
    mList.CheckParamCount(record, 3);
    const std::string &name = field(record, 2);
    mList.TestDoubleEntry(name, &record);
    const int type = mTypes.Find(field(record, 1));
    if (type < 0)
        throw CErrorMessage(2, field(record, 1), record.mLineNumber, record.mFileName);

    // The new node has no children yet, and child records must not reach those of the node before.
    // The group is dropped too, unless the type sets its own below. Other pointers can stay: a
    // BTPROP after a STRING node still reaches the last button.
    mChild = nullptr;
    if (type != ERES_BUTTON && type != ERES_OBUTTON)
        mGroup = nullptr;
    std::unique_ptr<CG3DResource> node;
    switch (type) {
    case ERES_KNOT: {
        auto *knot = new CG3DResourceKnot;
        node.reset(knot);
        mGroup = knot;
        break;
    }
    case ERES_STRING:
        // STRING and TEXTFIELD clear each other's pointer because STRCOLOR colours both when both
        // are set; otherwise a colour meant for the new node would also change the older one.
        node.reset(mString = new CG3DResourceString);
        mTextfield = nullptr;
        break;
    case ERES_BUTTON: {
        auto *button = new CG3DResourceButton;
        node.reset(button);
        mButton = button;
        mGroup = button;
        break;
    }
    case ERES_DIALOG:
        node.reset(new CG3DResourceDialog);
        break;
    case ERES_IMAGE:
        node.reset(mImage = new CG3DResourceImage);
        break;
    case ERES_TABLEAU:
        node.reset(mTableau = new CG3DResourceTableau);
        break;
    case ERES_FONT:
        node.reset(mFont = new CG3DResourceFont);
        break;
    case ERES_FRAME:
    case ERES_CLIPFRAME: {
        // Both results become a pointer to CG3DResourceFrame, so the clip frame has to derive from
        // it.
        auto *frame = type == ERES_FRAME ? new CG3DResourceFrame : new CG3DResourceClipframe;
        node.reset(frame);
        // The frame covers the whole window until an FRECT record replaces the rectangle through
        // mRect.
        frame->mRect.Set(0.0f, 0.0f, float(mWindowWidth), float(mWindowHeight));
        mRect = &frame->mRect;
        break;
    }
    case ERES_BOX:
        node.reset(mBox = new CG3DResourceBox);
        mRect = &mBox->mRect;
        // Box and disk share the FRAMECOLOR slot, so a new BOX forgets the disk and a new DISK
        // forgets the box.
        mDisk = nullptr;
        break;
    case ERES_OBUTTON: {
        auto *button = new CG3DResourceOButton;
        node.reset(button);
        mOButton = button;
        // An option button is also a button and a group member, so BTPROP, BRADIUS, CONTENT and
        // GROUP work on it as well as OPOS.
        mButton = button;
        mGroup = button;
        break;
    }
    case ERES_ROOT: {
        auto *root = new CG3DResourceRoot;
        node.reset(root);
        // A later ROOT record takes the place of this one as the list's root.
        mList.mRoot = root;
        root->InitRoot(mWindowWidth, mWindowHeight);
        break;
    }
    case ERES_TEXTFIELD:
        node.reset(mTextfield = new CG3DResourceTextfield);
        mString = nullptr;
        break;
    case ERES_SLIDER: {
        auto *slider = new CG3DResourceSlider;
        node.reset(slider);
        mSlider = slider;
        break;
    }
    case ERES_LISTBOX: {
        auto *listBox = new CG3DResourceScrollList;
        node.reset(listBox);
        mListBox = listBox;
        // The list box also becomes the current box, so BOXCOLOR, FRAMECOLOR, BOXMASK and FRECT
        // reach it.
        mBox = listBox;
        mRect = &listBox->mRect;
        // The two offsets are optional and are read only from a record of exactly five fields.
        // They are not scaled.
        if (record.mFields.size() == 5) {
            listBox->mContentOffsetX = toInt(field(record, 3));
            listBox->mContentOffsetY = toInt(field(record, 4));
        }
        break;
    }
    case ERES_DISK:
        node.reset(mDisk = new CG3DResourceDisk);
        mBox = nullptr;
        break;
    }
    node->mName = name;
    node->mType = type;
    // The plain pointer must be taken before the move, which leaves `node` empty. It stays good
    // because the list then owns the object.
    mNode = node.get();
    mList.mNodes.push_back(std::move(node));
}

void CG3DDescriptionLoader::HandleChild(const CRecord &record, bool content)
{
    mList.CheckParamCount(record, 2);
    // Checked before the child is appended, so a CONTENT without a button leaves no stray child
    // behind.
    if (content)
        Need(mButton, "BUTTON", record);
    unsigned align = 0;
    float x = 0.0f;
    float y = 0.0f;
    // The short form has just a name and places the child at 0, 0. The long form adds x, y and
    // alignment: 10 and 20 at a scale of 2 become 20 and 40.
    if (record.mFields.size() != 2) {
        mList.CheckParamCount(record, 5);
        x = float(toInt(field(record, 2))) * mScale;
        y = float(toInt(field(record, 3))) * mScale;
        align = mList.GetAlignStatus(field(record, 4), &record);
    }
    CG3DResChild &child = AppendChild(record, field(record, 1));
    child.mRelative.x = x;
    child.mRelative.y = y;
    // The bits are added to those a new child starts with and do not replace them.
    if (align > 0)
        child.mAlign |= align;
    mChild = &child;
    // This step is what sets CONTENT apart from CHILD: the child joins the current node's children
    // and the button made last is told of it.
    if (content)
        mButton->SetContent(&child);
}

// Places a child with alignment and stretch in one record. Unlike in HandleChild, the position is
// taken without mScale, so 10 stays 10 at a scale of 2.
void CG3DDescriptionLoader::HandleFrameRef(const CRecord &record)
{
    mList.CheckParamCount(record, 6);
    const unsigned align = mList.GetAlignStatus(field(record, 4), &record);
    const int stretch = CTagList::Find(field(record, 5), NG3DTags::kStretch);
    CG3DResChild &child = AppendChild(record, field(record, 1));
    child.mRelative.x = float(toInt(field(record, 2)));
    child.mRelative.y = float(toInt(field(record, 3)));
    if (align > 0)
        child.mAlign |= align;
    // A stretch word whose number is 0 or less raises no error here and leaves the child's own
    // setting.
    if (stretch > 0)
        child.mStretch = unsigned(stretch);
    mChild = &child;
}

void CG3DDescriptionLoader::HandleStatus(const CRecord &record)
{
    for (size_t i = 1; i < record.mFields.size(); ++i) {
        const int bit = mStatus.Find(field(record, i));
        if (bit < 0)
            throw CErrorMessage(3, field(record, i), record.mLineNumber, record.mFileName);
        // Goes on instead of returning, so an unknown word later in the record is still reported
        // when there is no child.
        if (!mChild)
            continue;
        // The word that maps to the ACTIVE bit switches it off; the other words switch their bits
        // on.
        if (bit == G3DSTAT_ACTIVE) // INACTIVE
            mChild->mStatus.Clr(G3DSTAT_ACTIVE);
        else
            mChild->mStatus.Set(uint32_t(bit));
    }
}

void CG3DDescriptionLoader::HandleIRect(const CRecord &record)
{
    mList.CheckParamCount(record, 6);
    Need(mImage, "IMAGE", record);
    // Selects one of the image's three rectangles, 0 to 2. Text that is not a number reads as 0
    // and so selects the first.
    const int n = toInt(field(record, 1));
    if (n < 0 || n > 2)
        throw CErrorMessage(3, field(record, 1), record.mLineNumber, record.mFileName);
    // The scaled value is cut to a whole number, not rounded: 5 at a scale of 1.5 is 7.5 and gives
    // 7.
    const auto scaled = [this](const std::string &text) { return int(float(toInt(text)) * mScale); };
    mImage->mRects[n].Set(scaled(field(record, 2)), scaled(field(record, 3)), scaled(field(record, 4)),
                          scaled(field(record, 5)));
}

void CG3DDescriptionLoader::HandleFRect(const CRecord &record)
{
    mList.CheckParamCount(record, 6);
    // mRect belongs to the last FRAME, CLIPFRAME, BOX or LISTBOX, even when a node of another type
    // was made since.
    Need(mRect, "RECT", record);
    const unsigned align = mList.GetAlignStatus(field(record, 5), &record);
    CRectT<float> rect(toFloat(field(record, 1)) * mScale, toFloat(field(record, 2)) * mScale,
                       toFloat(field(record, 3)) * mScale, toFloat(field(record, 4)) * mScale);
    // Right and bottom alignment count from that window edge, so inner positions are negative. In
    // a window 800 wide at scale 1, left -100 and right -10 become 700 and 790. Both sides move
    // together, which keeps the size.
    if (align & G3DALIGN_RIGHT) {
        rect.left += float(mWindowWidth);
        rect.right += float(mWindowWidth);
    }
    if (align & G3DALIGN_BOTTOM) {
        rect.top += float(mWindowHeight);
        rect.bottom += float(mWindowHeight);
    }
    *mRect = rect;
}

void CG3DDescriptionLoader::HandleText(const CRecord &record)
{
    // A TEXTFIELD clears mString, so a TEXT record after one raises "not defined: STRING".
    Need(mString, "STRING", record);
    mList.CheckParamCount(record, 2);
    const int language = mLanguages.Find(field(record, 1));
    if (language < 0)
        throw CErrorMessage(6, field(record, 1), record.mLineNumber, record.mFileName);
    // Without a third field the language gets an empty text, which also replaces one set before.
    mString->mTexts[language] = record.mFields.size() >= 3 ? field(record, 2) : std::string();
}

void CG3DDescriptionLoader::HandleFiles(const CRecord &record)
{
    if (!mNode)
        return;
    // The node's type decides what the fields mean: a tableau has a load word and one or two
    // picture files, a font a folder and a base name. Other nodes ignore the record.
    if (mNode->mType == ERES_TABLEAU) {
        mList.CheckParamCount(record, 3);
        Need(mTableau, "TABL", record);
        mTableau->mFile = mList.mBasePath + field(record, 2);
        // The second picture counts only when the record has exactly four fields.
        mTableau->mHasSecondFile = record.mFields.size() == 4;
        mTableau->mFile2 = mTableau->mHasSecondFile ? mList.mBasePath + field(record, 3) : std::string();
        // LOADLINEAR sets the linear flag before it asks for loading. A word other than LOAD and
        // LOADLINEAR just stores the file names.
        if (field(record, 1) == "LOADLINEAR")
            mTableau->mLinear = true;
        // Loaded now as far as anyone can tell; the pictures are decoded when first drawn,
        // so a face the start does not show (the whiteboard's) costs it nothing.
        if (field(record, 1) == "LOAD" || field(record, 1) == "LOADLINEAR")
            mTableau->LoadOnUse();
    } else if (mNode->mType == ERES_FONT) {
        mList.CheckParamCount(record, 3);
        // With "fonts" and "small" the files are "fonts/small.png" and "fonts/R_small.bin" below
        // the base path. mFont needs no test, since HandleName set it together with this font
        // node.
        const std::string folder = mList.mBasePath + field(record, 1) + "/";
        // Its glyph table now, its picture at the first text drawn in it.
        mFont->LoadPngAlphaOnUse(folder + field(record, 2) + ".png", folder + "R_" + field(record, 2) + ".bin",
                                 mWindowHeight, ETEXMODE_NEAREST);
    }
}

void CG3DDescriptionLoader::HandleColor(const CRecord &record)
{
    // Tag, name and four colour parts make six fields; a record of another length is ignored
    // without an error.
    if (record.mFields.size() != 6)
        return;
    const float rgba[4] = {toFloat(field(record, 2)), toFloat(field(record, 3)), toFloat(field(record, 4)),
                           toFloat(field(record, 5))};
    const std::string &name = field(record, 1);
    // A repeated name is added again. A search from the front keeps finding the first entry, while
    // the global copy below takes the last.
    mList.mColors.Add(name, rgba);
    if (!gGlobals)
        return;
    // Four names also set a toolkit colour. The values are copied, so a later change to the list's
    // entry does not reach the globals.
    float *global = name == "ROLLOVER"   ? gGlobals->mRolloverColor
                    : name == "TT_FRAME" ? gGlobals->mTooltippFrameColor
                    : name == "TT_BOX"   ? gGlobals->mTooltippBoxColor
                    : name == "TT_FONT"  ? gGlobals->mTooltippFontColor
                                         : nullptr;
    if (global)
        std::memcpy(global, rgba, sizeof rgba);
}

void CG3DDescriptionLoader::HandleColorRef(const CRecord &record)
{
    mList.CheckParamCount(record, 3);
    const int slot = mColorSlots.Find(field(record, 1));
    if (slot < 0)
        throw CErrorMessage(3, field(record, 1), record.mLineNumber, record.mFileName);
    // Relies on the order of the slot numbers: from BOXCOLOR on, SEPACOLOR excepted, a colour is
    // held per state and field 3 gives the state, 0 to 2. A new slot must be numbered on the right
    // side of BOXCOLOR.
    const bool perState = slot >= G3DCOL_BOXCOLOR && slot != G3DCOL_SEPACOLOR;
    // SEPACOLOR must have four fields as well, though its fourth is not read.
    if (perState || slot == G3DCOL_SEPACOLOR)
        mList.CheckParamCount(record, 4);
    SG3DColor *colour = mList.FindColor(field(record, 2));
    if (!colour)
        throw CErrorMessage(7, field(record, 2), record.mLineNumber, record.mFileName);
    int state = 0;
    if (perState) {
        state = toInt(field(record, 3));
        if (state < 0 || state > 2)
            throw CErrorMessage(3, field(record, 3), record.mLineNumber, record.mFileName);
    }
    // The nodes get the address of the entry's values, not a copy, so the colour entry must
    // outlive the nodes that use it. Where the slot's object is missing, the record has no effect.
    float *rgba = colour->rgba;
    switch (slot) {
    case G3DCOL_STRCOLOR:
        if (mString)
            mString->mColor = rgba;
        if (mTextfield)
            mTextfield->mColor = rgba;
        break;
    case G3DCOL_SELCOLOR:
        if (mListBox)
            mListBox->mSelectionColor = rgba;
        break;
    case G3DCOL_LSTCOLOR:
        if (mListBox)
            mListBox->mListColor = rgba;
        break;
    case G3DCOL_SEPACOLOR:
        if (mListBox)
            mListBox->mSeparatorColor = rgba;
        break;
    case G3DCOL_BOXCOLOR:
        if (mBox)
            mBox->mFillColor[state] = rgba;
        break;
    case G3DCOL_FRAMECOLOR:
        if (mBox)
            mBox->mFrameColor[state] = rgba;
        if (mDisk)
            mDisk->mFrameColor[state] = rgba;
        break;
    case G3DCOL_DISKCOLOR:
        if (mDisk)
            mDisk->mFillColor[state] = rgba;
        break;
    }
}

void CG3DDescriptionLoader::HandleLine(const CRecord &record)
{
    mList.CheckParamCount(record, 6);
    // The line is owned by its child through mOwnedNode and does not enter the list's mNodes;
    // mNode is the plain pointer to the same object.
    auto line = std::make_shared<CG3DResourceLine>();
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CG3DResource::ParseColor(field(record, 1), rgba);
    // Only red, green and blue are taken over; the alpha part is dropped.
    for (int i = 0; i < 3; ++i)
        line->mColor[i] = rgba[i];
    // Half a pixel moves the ends from the pixel's corner to its centre: 10 becomes 10.5. The
    // coordinates are not scaled.
    line->mStartX = toFloat(field(record, 2)) + 0.5f;
    line->mStartY = toFloat(field(record, 3)) + 0.5f;
    line->mEndX = toFloat(field(record, 4)) + 0.5f;
    line->mEndY = toFloat(field(record, 5)) + 0.5f;
    CG3DResChild &child = AppendChild(record, "_LN_");
    child.mNode = line.get();
    child.mOwnedNode = line;
    mChild = &child;
}

void CG3DDescriptionLoader::HandleTooltipp(const CRecord &record)
{
    mList.CheckParamCount(record, 2);
    Need(mNode, "NAME", record);
    auto tooltip = std::make_unique<CG3DResourceTooltipp>();
    // The tooltip refers to its content by name, with a null node for now, as a REF record does.
    tooltip->mRefs.push_back({field(record, 1), nullptr});
    CG3DResChild &child = AppendChild(record, "_TT_");
    child.mNode = tooltip.get();
    child.mStatus.Set(G3DSTAT_BACKDRAW);
    // The list takes over the tooltip, and the child's plain pointer stays good. mChild is left
    // alone, so STATUS or SCALE records after this one still go to the child placed before it.
    mList.mNodes.push_back(std::move(tooltip));
}

void CG3DDescriptionLoader::HandleProperty(const CRecord &record)
{
    mList.CheckParamCount(record, 2);
    if (!mListBox)
        return;
    const std::string &word = field(record, 1);
    // These two words need a value, taken without mScale, while SEPARATOR is a bare switch. Other
    // words are ignored.
    if (word == "LINEHEIGHT" || word == "RIGHTBORDER") {
        mList.CheckParamCount(record, 3);
        (word == "LINEHEIGHT" ? mListBox->mLineHeight : mListBox->mRightBorder) = toInt(field(record, 2));
    } else if (word == "SEPARATOR") {
        mListBox->mFlags |= CG3DResourceScrollList::FLAG_SEPARATOR;
    }
}

void CG3DDescriptionLoader::HandleBoxMask(const CRecord &record)
{
    mList.CheckParamCount(record, 2);
    const std::string &mask = field(record, 1);
    // The length is tested before the box, so a short mask is an error even when no box is
    // current.
    if (mask.size() < 4)
        throw CErrorMessage(5, "expected 4, got " + std::to_string(mask.size()), record.mLineNumber,
                            record.mFileName);
    if (!mBox)
        return;
    // The mask is rebuilt from zero, with character i setting bit i: "1010" gives 1 + 4 = 5.
    // Characters after the fourth are ignored.
    mBox->mMask = 0;
    for (int i = 0; i < 4; ++i) {
        if (mask[size_t(i)] == '1')
            mBox->mMask |= 1u << i;
    }
}
