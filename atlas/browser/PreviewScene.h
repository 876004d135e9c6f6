#pragma once

#include "ViewScene2.h"

#include <QLabel>
#include <QPointer>


// The scene of the large double-page preview, in the least form the view area needs: a
// map scene that shares the view area's title label, asks to go back to the cover flow,
// and holds its map back from drawing while its view resizes.
class PreviewScene : public ViewScene2
{
    Q_OBJECT

public:
    PreviewScene(const QString &name, QWidget *parent);

    void beginResize() override;
    void endResize() override;

    // The view area's title label; not owned.
    QPointer<QLabel> mTitleLabel;

signals:
    void signalChangeMapView(const QString &mapId);
    void signalBack();
    void signalNext(int direction);
};
