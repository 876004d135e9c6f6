#pragma once

#include <QTextDocument>

// A text document whose resources are those of the standard document.
class TextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TextDocument(QObject *parent = nullptr);

    void addResource(int type, const QUrl &name, const QVariant &resource);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
