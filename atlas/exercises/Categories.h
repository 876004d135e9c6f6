#pragma once

#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The fixed table of exercise categories (rivers, mountains, capitals, ...): the names
// in the interface language and the built-in icon of each. The names are translated once,
// when the table is made; a later change of language leaves them as they are.
class Categories
{
public:
    Categories();

    // Fills the table when it is empty; a table holding any name is left alone.
    void initializeCategoryStringMap();
    void restoreCategories();
    // The table is not stored anywhere; kept for the manager's shutdown.
    void saveCategories() {}

    QStringList categories() const { return names; }
    void setCategories(const QStringList &categories) { names = categories; }
    void addCategory(const QString &name) { names.append(name); }
    // Removes the first entry equal to `name`.
    void removeCategory(const QString &name) { names.removeOne(name); }

    // The name of the built-in icon of a category name; "neutral" for a name it does not
    // know.
    static QString getCategoryLayername(const QString &name);
    // The icon kept in a category icon file: an XML document whose root has an "icon"
    // child holding a Base64 PNG. Null when the file is missing, unreadable, not XML or
    // holds no such picture.
    static QPixmap getCategoryPixmap(const QString &path);

private:
    QStringList names;
};
