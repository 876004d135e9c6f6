/*
 * Nests the panel's widgets and stacks the header above the rich-text editor in the innermost one.
 * The layout margins of 0, 1, 1 and 0, as set here, leave two pixels around the content. setupUi
 * has to run before a member is used, since the pointers are null until then; the panel owns the
 * widgets through Qt's parent chain, so deleting this object leaves them alone.
 */
#pragma once

#include "HeaderWidget.h"
#include "VLRichTextEdit2.h"

#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

// The widgets of the note editor panel, built in code in the order of a designed form.
class VLTextEditor2
{
public:
    QVBoxLayout *verticalLayout_1 = nullptr;
    QWidget *widget1 = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QWidget *widget_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    ::HeaderWidget *header = nullptr;
    ::VLRichTextEdit2 *richTextEdit = nullptr;

    void setupUi(QWidget *panel)
    {
        panel->resize(334, 305);
        panel->setAutoFillBackground(false);
        verticalLayout_1 = layout(QStringLiteral("verticalLayout_1"), panel, 0);
        widget1 = child(QStringLiteral("widget1"), panel, verticalLayout_1);
        verticalLayout_6 = layout(QStringLiteral("verticalLayout_6"), widget1, 1);
        widget = child(QStringLiteral("widget"), widget1, verticalLayout_6);
        verticalLayout_4 = layout(QStringLiteral("verticalLayout_4"), widget, 1);
        widget_2 = child(QStringLiteral("widget_2"), widget, verticalLayout_4);
        widget_2->setAutoFillBackground(false);
        verticalLayout = layout(QStringLiteral("verticalLayout"), widget_2, 0);
        header = new ::HeaderWidget(widget_2);
        header->setObjectName(QStringLiteral("header"));
        // Fixed vertically, the header keeps the height of its size hint and the editor below
        // takes the rest.
        header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        header->setMinimumSize(0, 0);
        // 16777215 is Qt's largest widget size, so this sets no upper limit.
        header->setMaximumSize(16777215, 16777215);
        header->setAutoFillBackground(false);
        verticalLayout->addWidget(header);
        richTextEdit = new ::VLRichTextEdit2(widget_2);
        richTextEdit->setObjectName(QStringLiteral("richTextEdit"));
        verticalLayout->addWidget(richTextEdit);
    }

private:
    // Passing the owner to the constructor installs the layout on it; a widget takes just one
    // layout, so call this once per owner.
    static QVBoxLayout *layout(const QString &name, QWidget *owner, int margin)
    {
        auto *box = new QVBoxLayout(owner);
        box->setObjectName(name);
        box->setSpacing(0);
        box->setContentsMargins(margin, margin, margin, margin);
        return box;
    }
    static QWidget *child(const QString &name, QWidget *parent, QVBoxLayout *into)
    {
        auto *widget = new QWidget(parent);
        widget->setObjectName(name);
        into->addWidget(widget);
        return widget;
    }
};

} // namespace Ui
