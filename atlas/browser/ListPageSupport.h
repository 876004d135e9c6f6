#pragma once

#include "CfScene.h"

#include <QString>

// The constructor wiring that the browser's list pages (map index, subject groups, double
// pages) share; their forms differ in type but name the same widgets. The form is set up on
// the page, keeping a name the window gave the page; its strip, title list and view area go
// to the shared page behaviour, and the cover flow gets its page scale. `arrange` then does
// what only this page's form needs (its layouts, its strip's flow, extra views) before the
// page is styled and captioned and the form's separators are hidden.
template <typename Page, typename Form, typename Arrange>
void setUpListPage(Page &page, Form &form, const QString &defaultName, Arrange arrange)
{
    const QString given = page.objectName();
    form.setupUi(&page);
    page.setObjectName(given.isEmpty() ? defaultName : given);
    page.setTopBar(form.topBar);
    page.setTable(form.table);
    page.setViews(form.views);
    if (page.mScene)
        page.mScene->setScale(1.3f);
    arrange();
    page.initUi();
    page.retranslateUi();
    form.trenner1->hide();
    form.trenner2->hide();
}
