/*
 * Builds the lesson window from its form and gives each button a code, which the button group
 * passes to slotClickedItem. That slot turns the footer page or closes the window where the code
 * asks for it, and reports through signalItemClicked. The scene in the view is set from outside,
 * and resizePage reads its height, so it has to be called again after the scene has changed size.
 */
#include "LektionWidget.h"
#include "ui_LektionWidget.h"

#include "ApplicationServices.h"
#include "ExerciseCodes.h"
#include "MyUI.h"
#include "ui_HeaderWidget.h"

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QSizeGrip>

LektionWidget::LektionWidget(const QString &title, QWidget *parent)
    : VLWidget(QStringLiteral("lektionwidget"), parent)
    , ui(new Ui::LektionWidget)
    , m_buttons(new QButtonGroup(this))
{
    plainVisibility = false;
    rememberState = false;
    centreWhenUnplaced = true;
    setAttribute(Qt::WA_ShowWithoutActivating);

    ui->setupUi(this);
    setObjectName(QStringLiteral("LektionWidget"));
    setWindowTitle(title);
    MyUI::adaptLayout({ui->verticalLayout, ui->verticalLayout_2, ui->verticalLayout_3, ui->verticalLayout_4,
                       ui->verticalLayout_9, ui->horizontalLayout, ui->gridLayout});

    ui->header->setTitel(title);
    ui->header->form()->lblMinimize->hide();
    ui->header->form()->lblClose->show();
    ui->header->form()->lblClose->setId(ExerciseCode::EndLesson);
    ui->header->setTitleVisible(true);
    ui->header->connectTo(this);

    // The place-finding game has nothing to drop into its lesson scene.
    ui->graphicsview->setAcceptDrops(title != QLatin1String("Geodart"));

    // The group only turns clicks into codes, and three of its buttons share EndLesson, so no
    // button may exclude another.
    m_buttons->setExclusive(false);
    m_buttons->addButton(ui->btnLoesung, ExerciseCode::Solution);
    m_buttons->addButton(ui->btnBeenden, ExerciseCode::EndLesson);
    m_buttons->addButton(ui->btnWiederholen, ExerciseCode::Repeat);
    m_buttons->addButton(ui->btnNaechsteAufgabe, ExerciseCode::NextTasks);
    m_buttons->addButton(ui->btnBeenden_2, ExerciseCode::EndLesson);
    m_buttons->addButton(ui->btnWechsleKategorie, ExerciseCode::EndLesson);
    connect(m_buttons, &QButtonGroup::idClicked, this, &LektionWidget::slotClickedItem);

    sizeGrip = new QSizeGrip(this);
    reset();
    initUi();
    retranslateUi();
}

// The form object is deleted by hand; the button group and the size grip go as children of the
// window.
LektionWidget::~LektionWidget()
{
    delete ui;
}

MyGraphicsView *LektionWidget::view() const
{
    return ui->graphicsview;
}

void LektionWidget::reset()
{
    ui->footer_stackedWidget->setCurrentIndex(0);
}

void LektionWidget::resizePage()
{
    const double s = ApplicationServices::currentScale();
    const QGraphicsScene *scene = ui->graphicsview->scene();
    const int h = scene ? int(scene->sceneRect().height()) : 0;
    // At scale 1.5 a scene 300 high is raised to 384, so the window becomes 423 wide and 6 + 384
    // plus header and footer high; a scene 500 high keeps its 500.
    const int c = 256 * s > h ? int(256 * s) : h;
    const int hh = ui->header->sizeHint().height();
    const int fh = ui->footer->sizeHint().height();
    resize(int(282 * s), int(4 * s + c + hh + fh));
}

void LektionWidget::slotClickedItem(int code)
{
    switch (code) {
    case ExerciseCode::Solution:
        ui->footer_stackedWidget->setCurrentIndex(1);
        emit signalItemClicked(code);
        break;
    case ExerciseCode::EndLesson:
        close();
        emit signalItemClicked(code);
        break;
    case ExerciseCode::CloseLesson:
        close();
        // The order matters where the codes reach LektionenManager: EndLesson shows the chooser
        // and End closes it, so the reverse would leave it open.
        emit signalItemClicked(ExerciseCode::EndLesson);
        emit signalItemClicked(ExerciseCode::End);
        break;
    default:
        emit signalItemClicked(code);
        break;
    }
}

void LektionWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void LektionWidget::retranslateUi()
{
    ui->retranslateUi(this);
    // Set after the form's own retranslation, which could otherwise replace these texts.
    ui->btnBeenden->setText(tr("Lektion beenden"));
    ui->btnBeenden_2->setText(tr("Lektion beenden"));
}
