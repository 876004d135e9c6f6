#pragma once

#include "CVector3.h"

// Base of static 3D geometry: a derived class describes its geometry once in immediate-
// mode OpenGL calls in MakeObject; Init records those calls into a display list and Draw
// replays the list, applying no matrix of its own. After changing its parameters an
// object is recorded again: DeleteDisplayList, then Init.
//
// Display lists belong to the OpenGL context that was current at Init: recording,
// drawing and destroying need that context current on the calling thread. An object owns
// its list, so it cannot be copied.
class CGL_Object
{
public:
    CGL_Object() = default;
    virtual ~CGL_Object();
    CGL_Object(const CGL_Object &) = delete;
    CGL_Object &operator=(const CGL_Object &) = delete;

    // Records MakeObject into a new display list. `name` is kept as a pointer for traces,
    // so it must outlive the object. A list from an earlier Init is not deleted.
    void Init(const char *name);
    // Replays the list; nothing before Init.
    void Draw() const;
    // Deletes the list, once; Draw then draws nothing until the next Init.
    void DeleteDisplayList();

    // Emit the unit normal from `centre` towards `p` (left as it is when p is the centre),
    // then the vertex p, into the caller's glBegin block; the forms with `normal` also
    // hand the normal back.
    static void SetSphereVertex(const CVector3<double> *centre, const CVector3<double> *p);
    static void SetSphereVertex(const CVector3<float> *centre, const CVector3<float> *p);
    static void SetSphereVertex(const CVector3<double> *centre, const CVector3<double> *p,
                                CVector3<double> *normal);
    static void SetSphereVertex(const CVector3<float> *centre, const CVector3<float> *p,
                                CVector3<float> *normal);

    unsigned int mList = 0;
    const char *mName = nullptr;

protected:
    // Issues the object's OpenGL calls; runs while the list is being recorded.
    virtual void MakeObject() = 0;
};
