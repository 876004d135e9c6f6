#pragma once

#include "CRecord.h"
#include "CRectT.h"
#include "CStringMap.h"

#include <list>
#include <string>

class CG3DGroup;
class CG3DResChild;
class CG3DResource;
class CG3DResourceBox;
class CG3DResourceButton;
class CG3DResourceDisk;
class CG3DResourceFont;
class CG3DResourceImage;
class CG3DResourceList;
class CG3DResourceOButton;
class CG3DResourceScrollList;
class CG3DResourceSlider;
class CG3DResourceString;
class CG3DResourceTableau;
class CG3DResourceTextfield;

// Turns the records of a description into nodes of a resource list, record by record in
// file order, keeping the "current" objects that later records refer to. Raises
// CErrorMessage for every fault, with the record's line and file.
class CG3DDescriptionLoader
{
public:
    explicit CG3DDescriptionLoader(CG3DResourceList &list);

    void HandleRecords(const std::list<CRecord> &records);

private:
    void Handle(const CRecord &record);
    void HandleName(const CRecord &record);
    void HandleChild(const CRecord &record, bool content);
    void HandleFrameRef(const CRecord &record);
    void HandleStatus(const CRecord &record);
    void HandleIRect(const CRecord &record);
    void HandleFRect(const CRecord &record);
    void HandleText(const CRecord &record);
    void HandleFiles(const CRecord &record);
    void HandleColor(const CRecord &record);
    void HandleColorRef(const CRecord &record);
    void HandleLine(const CRecord &record);
    void HandleTooltipp(const CRecord &record);
    void HandleProperty(const CRecord &record);
    void HandleBoxMask(const CRecord &record);

    // Raises code 3 with `what` when `object` is null.
    static void Need(const void *object, const char *what, const CRecord &record);
    CG3DResChild &AppendChild(const CRecord &record, const std::string &name);

    CG3DResourceList &mList;
    CStringMap mTags, mTypes, mStatus, mColorSlots, mLanguages, mButtonProps;
    float mScale = 1.0f; // the pixel-ratio factor
    int mWindowWidth = 0;
    int mWindowHeight = 0;

    CG3DResource *mNode = nullptr;
    CG3DResChild *mChild = nullptr;
    CG3DGroup *mGroup = nullptr;
    CG3DResourceString *mString = nullptr;
    CG3DResourceTextfield *mTextfield = nullptr;
    CG3DResourceButton *mButton = nullptr;
    CG3DResourceOButton *mOButton = nullptr;
    CG3DResourceImage *mImage = nullptr;
    CG3DResourceTableau *mTableau = nullptr;
    CG3DResourceFont *mFont = nullptr;
    CG3DResourceBox *mBox = nullptr;
    CG3DResourceDisk *mDisk = nullptr;
    CG3DResourceScrollList *mListBox = nullptr;
    CG3DResourceSlider *mSlider = nullptr;
    CRectT<float> *mRect = nullptr;
};
