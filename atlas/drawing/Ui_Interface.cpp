/*
 * Builds a dialog's nest of plain widgets, each filled by a layout without spacing, down to an
 * optional title bar stacked over the main area. Two of the levels add a margin taken from the
 * application scale, so the content sits two margins in from the dialog's edge.
 */
#include "Ui_Interface.h"

#include "ApplicationServices.h"
#include "TitleBar.h"

#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QVBoxLayout *tightLayout(QWidget *owner, const char *name, int margin)
{
    // Passing the owner installs the layout on it, so this may run only once per widget.
    auto *layout = new QVBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

QWidget *area(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

void Ui_Interface::setupMyUi(QWidget *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("VLStandardUI"));
    dialog->resize(334, 305);
    dialog->setAutoFillBackground(false);
    // Cut to whole pixels: scale 1.5 gives 1.
    const int margin = int(ApplicationServices::currentScale());

    verticalLayout_1 = tightLayout(dialog, "verticalLayout_1", 0);
    widget1 = area(dialog, "widget1");
    verticalLayout_1->addWidget(widget1);

    verticalLayout_6 = tightLayout(widget1, "verticalLayout_6", margin);
    widget = area(widget1, "widget");
    verticalLayout_6->addWidget(widget);

    verticalLayout_4 = tightLayout(widget, "verticalLayout_4", margin);
    widget_2 = area(widget, "widget_2");
    widget_2->setAutoFillBackground(false);
    verticalLayout_4->addWidget(widget_2);

    verticalLayout = tightLayout(widget_2, "verticalLayout", 0);
    ApplicationServices *services = ApplicationServices::instance();
    // Without services or a title bar, header stays null and the main area fills the layout alone.
    header = services ? services->createTitleBar(widget_2) : nullptr;
    if (header) {
        QWidget *bar = header->titleBarWidget();
        bar->setObjectName(QStringLiteral("header"));
        bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        bar->setMinimumSize(0, 0);
        bar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        bar->setAutoFillBackground(false);
        verticalLayout->addWidget(bar);
    }
    mainwidget = area(widget_2, "mainwidget");
    verticalLayout->addWidget(mainwidget);

    // Matches slots to children by object name, so it has to run after all of them are created and
    // named.
    QMetaObject::connectSlotsByName(dialog);
}
