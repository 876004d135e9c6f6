#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// One subject group of the map browser: a plain record, copied whole when a model reads it.
class SgInfo
{
public:
    // Assigns the four values; `used` stays as it is.
    void set(int id, const QString &name, const QString &text, const QPixmap &icon)
    {
        this->id = id;
        this->name = name;
        this->text = text;
        this->icon = icon;
    }

    int id = -1;
    QString name;
    QString text;
    QPixmap icon;
    // At least one map of the catalogue belongs to the group.
    bool used = false;
};

// One map-index category: a subject group with a colour.
class VzInfo : public SgInfo
{
public:
    VzInfo();

    void set(int id, const QString &name, const QString &text, const QPixmap &icon, const QColor &color)
    {
        SgInfo::set(id, name, text, icon);
        this->color = color;
    }

    QColor color;
};
