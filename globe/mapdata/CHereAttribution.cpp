#include "CHereAttribution.h"

#include "CXmlParser2.h"
#include "GlobalMetrics.h"

#include <GL/gl.h>

CHereAttribution::~CHereAttribution()
{
    CXmlParser2::DeleteKnot(mTree);
}

void CHereAttribution::Init(const std::string &xmlPath, const std::string &logoPath)
{
    mTree = CXmlParser2::Parse(xmlPath.c_str());
    if (mTree)
        mMaps.ParseXml(mTree);
    mLogo.LoadTexture(logoPath.c_str());
}

void CHereAttribution::GetAreas(int zoom, double longitude, double latitude, std::vector<std::string> &list) const
{
    mMaps.FindSchemes(zoom, longitude, latitude, list, "normal");
}

void CHereAttribution::DrawLogo(float x) const
{
    const float r = GlobalRetinaScaleFactor();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.3f);
    glRectf(x, 0.0f, x + 320.0f * r, 36.0f * r);

    if (mLogo.mTexId != 0) {
        const float w = float(mLogo.mWidth / 4 / 4) * r;
        const float h = float(mLogo.mHeight / 4 / 4) * r;
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, mLogo.mTexId);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(x, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(x + w, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(x + w, h);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(x, h);
        glEnd();
    }

    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}
