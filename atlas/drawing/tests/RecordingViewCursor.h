/*
 * Records the cursor requests that items make, installing itself on construction and leaving none
 * installed once destroyed, so an earlier cursor is not put back.
 */
#pragma once

#include "ViewCursor.h"

#include <QList>
#include <QPair>

// The views' cursor as the items ask for it, recorded; installed while it lives.
class RecordingViewCursor : public ViewCursor
{
public:
    RecordingViewCursor() { install(this); }
    ~RecordingViewCursor() override { install(nullptr); }

    QCursor viewCursor() const override { return cursor; }
    void setViewCursor(const QCursor &next, bool) override
    {
        cursor = next;
        requests.append(qMakePair(0, int(next.shape())));
    }
    void setViewCursor(int kind, int id, bool) override
    {
        // The id is taken as a Qt cursor shape whatever the kind is; the kind survives only in
        // requests.
        cursor = QCursor(Qt::CursorShape(id));
        requests.append(qMakePair(kind, id));
    }
    void restoreToolCursor() override { ++toolRestores; }

    QCursor cursor;
    QList<QPair<int, int>> requests;
    int toolRestores = 0;
};
