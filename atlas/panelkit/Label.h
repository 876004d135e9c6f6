#pragma once

#include <QLabel>

// A label with an id that it reports when it is pressed.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    void setId(int id) { m_id = id; }
    int id() const { return m_id; }

signals:
    void signalClicked(int id);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_id = -1;
};
