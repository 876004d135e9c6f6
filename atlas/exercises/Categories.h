#pragma once

#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The fixed table of exercise categories (rivers, mountains, capitals, ...) and the
// built-in icon of each. A category is known by its key, the German name that lesson files
// carry in their file names in every interface language; `displayName` gives the text a
// user reads.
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

    // The name of the built-in icon of a category key; "neutral" for a key it does not
    // know.
    static QString getCategoryLayername(const QString &name);
    // The key's text in the interface language (the key itself where none is known).
    static QString displayName(const QString &key);
    // The key of the entry "no category", whose icon stands in for a missing one.
    static QString noCategory();
    // The icon kept in a category icon file: an XML document whose root has an "icon"
    // child holding a Base64 PNG. Null when the file is missing, unreadable, not XML or
    // holds no such picture.
    static QPixmap getCategoryPixmap(const QString &path);

private:
    QStringList names;
};
