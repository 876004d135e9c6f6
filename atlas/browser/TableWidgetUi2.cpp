/*
 * Builds a panel with a caption above a wrapping list and joins the list to its model and
 * delegate. The form has to be set up first, because the event filter and the accessors reach the
 * widgets through it. slotBtnClicked() moves the horizontal scroll bar and rewrites the caption
 * from its own current text, so the label itself holds the caption between steps.
 */
#include "TableWidgetUi2.h"
#include "ui_TableWidgetUi2.h"

#include "MyListModel.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "TitelListviewItemDelegate.h"

#include <QMouseEvent>
#include <QScrollBar>

TableWidgetUi2::TableWidgetUi2(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::TableWidgetUi2)
{
    m_ui->setupUi(this);
    MyUI::adaptLayout({m_ui->verticalLayout_2, m_ui->horizontalLayout, m_ui->verticalLayout});
    QListView *list = m_ui->tableWidgetUbersichten;
    // Without focus the list gets no key presses, so the arrow keys cannot move the selection.
    list->setFocusPolicy(Qt::NoFocus);
    list->viewport()->installEventFilter(this);
    m_model = new MyListModel(this);
    list->setResizeMode(QListView::Adjust);
    list->setWrapping(true);
    list->setStyleSheet(QssSkin::bkg(170));
    m_delegate = new TitelListviewItemDelegate(list);
    list->setItemDelegate(m_delegate);
    list->setModel(m_model);
    initUi();
    retranslateUi();
}

TableWidgetUi2::~TableWidgetUi2()
{
    delete m_ui;
}

QListView *TableWidgetUi2::table() const
{
    return m_ui->tableWidgetUbersichten;
}

QString TableWidgetUi2::label() const
{
    return m_ui->lblTitelText->text();
}

void TableWidgetUi2::setLabel(const QString &text)
{
    m_ui->lblTitelText->setText(text);
}

void TableWidgetUi2::retranslateUi()
{
    m_ui->retranslateUi(this);
    // The form's own text is dropped, so the caption stays blank until setLabel() is called, also
    // after a later change of language.
    m_ui->lblTitelText->clear();
}

void TableWidgetUi2::initUi()
{
    MyUI::instance()->initUi(m_ui);
}

void TableWidgetUi2::slotBtnClicked(int id)
{
    QScrollBar *bar = table()->horizontalScrollBar();
    switch (id) {
    case 20:
    case 21: {
        const int direction = id == 20 ? -1 : 1;
        bar->setSliderPosition(bar->sliderPosition() + direction * m_step);
        m_position += direction;
        // Keeps the part before the first space, so a new count replaces the old one: "Maps (2/5)"
        // becomes "Maps" before the count is added.
        const QString caption = label().section(QLatin1Char(' '), 0, 0);
        setLabel(caption + QStringLiteral(" (%1/%2)").arg(m_position).arg(m_total));
        break;
    }
    case 22:
        bar->setSliderPosition(0);
        break;
    case 23:
        bar->setSliderPosition(0);
        m_position = 1;
        break;
    default:
        break;
    }
}

bool TableWidgetUi2::eventFilter(QObject *object, QEvent *event)
{
    // True swallows the move; with a modifier held, false lets it go on to the list.
    if (object == table()->viewport() && event->type() == QEvent::MouseMove)
        return static_cast<QMouseEvent *>(event)->modifiers() == Qt::NoModifier;
    return QWidget::eventFilter(object, event);
}
