/*
 * Tessellates one closed outline with GLU and records the triangles in a display list. CreateTess
 * opens the list, registers the callbacks and feeds the points; GLU then calls back with the
 * glBegin, vertex and glEnd steps. The object itself goes along as polygon data, so OnCombine can
 * store crossing vertices in it.
 */
#include "CGL_TessObject.h"

#include "TraceHooks.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

#ifndef CALLBACK
#define CALLBACK
#endif

using TessCallback = void(CALLBACK *)();

void CALLBACK OnBegin(GLenum type) { glBegin(type); }
void CALLBACK OnEnd() { glEnd(); }
void CALLBACK OnVertex(void *data) { glVertex3dv(static_cast<const GLdouble *>(data)); }
void CALLBACK OnError(GLenum) {}
void CALLBACK OnCombine(GLdouble coords[3], void *[4], GLfloat[4], void **out, void *polygon)
{
    auto *object = static_cast<CGL_TessObject *>(polygon);
    // Each new vertex gets its own heap block, so the address handed to GLU stays valid when
    // mCombined grows.
    object->mCombined.emplace_back(new double[3]{coords[0], coords[1], coords[2]});
    *out = object->mCombined.back().get();
}

} // namespace

CGL_TessObject::~CGL_TessObject()
{
    Clear();
}

void CGL_TessObject::CreateTess(std::vector<CVector3<double>> &points, const SColor4 & /*colour*/)
{
    mList = glGenLists(1);
    mTess = gluNewTess();
    glNewList(mList, GL_COMPILE);
    gluTessCallback(mTess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(OnBegin));
    gluTessCallback(mTess, GLU_TESS_END, reinterpret_cast<TessCallback>(OnEnd));
    gluTessCallback(mTess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(OnVertex));
    gluTessCallback(mTess, GLU_TESS_ERROR, reinterpret_cast<TessCallback>(OnError));
    gluTessCallback(mTess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(OnCombine));
    gluTessBeginPolygon(mTess, this);
    gluTessBeginContour(mTess);
    // Recorded in the list like the triangles: each replay shows both sides and leaves culling
    // switched on.
    glDisable(GL_CULL_FACE);
    for (CVector3<double> &p : points)
        gluTessVertex(mTess, &p.x, &p.x);
    gluTessEndContour(mTess);
    gluTessEndPolygon(mTess);
    glEnable(GL_CULL_FACE);
    glEndList();
    GlobalDebugT("PointCount:", int(points.size()), TRACE_PATCH2D);
}

void CGL_TessObject::Clear()
{
    DeleteDisplayList();
    if (mTess) {
        gluDeleteTess(mTess);
        mTess = nullptr;
    }
    mCombined.clear();
}
