#include "warningswidget.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "browser/collapsiblesection.h"
#include "browser/warninglabel.h"
#include "db/drugviewmodel.h"
#include "db/sectionqueries.h"
#include "records/warning.h"

#include "ui_warningswidget.h"

namespace
{
constexpr int animationMs = 300;
constexpr int labelAllowance = 50;
} // namespace

WarningsWidget::WarningsWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WarningsWidget>())
{
    m_ui->setupUi(this);
    connect(DrugViewModel::instance(), &DrugViewModel::selectedDrugChanged, this,
            &WarningsWidget::onSelectedDrugChanged);
}

WarningsWidget::~WarningsWidget() = default;

QWidget* WarningsWidget::makeWarningWidget(const Warning& warning)
{
    auto* container = new QWidget(this);
    auto* layout = new QVBoxLayout(container);
    auto* section = new CollapsibleSection(warningIconId(warning), warning.name(), animationMs, container);
    layout->addWidget(section);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    layout->addWidget(line);

    const QListWidget* target = warning.isFood() ? m_ui->foodList : m_ui->warningList;
    auto* content = new QVBoxLayout;
    content->addWidget(makeWarningLabel(warning.descr(), target->width() - labelAllowance, Qt::AlignJustify));
    section->setContentLayout(content);
    return container;
}

void WarningsWidget::onSelectedDrugChanged(int index)
{
    Q_UNUSED(index)
    const Drug* drug = DrugViewModel::instance()->selectedDrug();
    const QList<Warning> warnings = drug ? Database::getWarnings(drug->vid()) : QList<Warning>();
    m_ui->foodList->clear();
    m_ui->warningList->clear();
    m_ui->noFood->hide();
    m_ui->noWarning->hide();
    for (const Warning& warning : warnings) {
        QWidget* row = makeWarningWidget(warning);
        auto* item = new QListWidgetItem;
        item->setSizeHint(row->size());
        QListWidget* target = warning.isFood() ? m_ui->foodList : m_ui->warningList;
        target->addItem(item);
        target->setItemWidget(item, row);
        item->setSizeHint(QSize(target->sizeHint().width(), item->sizeHint().height()));
    }
    m_ui->noWarning->setVisible(m_ui->warningList->count() == 0);
    m_ui->noFood->setVisible(m_ui->foodList->count() == 0);
}
