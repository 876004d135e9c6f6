#pragma once

#include <QString>

// The description of one lesson file of place keywords.
class RegisterInfo
{
public:
    RegisterInfo() = default;

    // Everything but the version, which comes from an element of its own.
    void setInfo(const QString &name, const QString &id, float width, float height,
                 float imageWidth, float imageHeight);

    QString name;
    QString id;
    QString version;
    float width = 0;          // reference drawing
    float height = 0;
    float imageWidth = -1;    // map picture the lesson was made on; -1 when not given
    float imageHeight = -1;
};
