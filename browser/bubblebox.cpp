#include "bubblebox.h"

#include <QDebug>
#include <QKeySequence>
#include <QListWidgetItem>

#include "app/shortcutsdispatcher.h"
#include "browser/bubbleboxlistitem.h"
#include "browser/popupwindow.h"
#include "db/drugviewmodel.h"
#include "db/sectionqueries.h"
#include "services/statisticssender.h"

#include "ui_bubblebox.h"

namespace
{
constexpr int popupWidth = 326;
constexpr int rowHeight = 34;
constexpr int headerHeight = 87;
} // namespace

BubbleBox::BubbleBox(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::BubbleBox>())
{
    m_ui->setupUi(this);
    PopupWindow::makePopup(this);
    move(PopupWindow::scannedDrugPosition(PopupWindow::screenGeometry()));
    m_hideTimer = new QTimer(this);
    connect(m_hideTimer, &QTimer::timeout, this, &BubbleBox::remove);
}

BubbleBox::~BubbleBox() = default;

void BubbleBox::showDrug(const Drug& drug)
{
    remove();
    m_ui->drug_name->setText(drug.name());
    m_ui->Indication->setText(drug.status());
    m_ui->listWidget_2->clear();
    const QList<DrugCharacteristic> sections = Database::getCharacteristics(drug.vid());
    for (const DrugCharacteristic& section : sections) {
        const QKeySequence chord = ShortcutsDispatcher::instance()->shortcutFor(section.caption());
        auto* row = new BubbleboxListItem(section.caption(), chord.toString(QKeySequence::PortableText));
        auto* item = new QListWidgetItem();
        item->setSizeHint(row->size());
        m_ui->listWidget_2->addItem(item);
        m_ui->listWidget_2->setItemWidget(item, row);
    }
    display();
}

void BubbleBox::remove()
{
    qDebug("Remove");
    m_ui->listWidget_2->hide();
    m_hideTimer->stop();
    hide();
}

void BubbleBox::on_listWidget_2_itemClicked(QListWidgetItem* item)
{
    const auto* row = qobject_cast<BubbleboxListItem*>(m_ui->listWidget_2->itemWidget(item));
    if (!row) {
        return;
    }
    const QString title = row->title();
    const Drug* selected = DrugViewModel::instance()->selectedDrug();
    StatisticsSender::sendSmallWindowClick(selected ? selected->vid() : QStringLiteral("-1"), title,
                                           QStringLiteral("click_small_window"));
    emit sectionClicked(title);
    remove();
}

void BubbleBox::display()
{
    m_hideTimer->start(PopupWindow::hideTimeoutMs());
    m_ui->listWidget_2->show();
    adjustSize();
    resize(popupWidth, rowHeight * m_ui->listWidget_2->count() + headerHeight);
    // Lays the frame out before the window appears, so it does not show half-built.
    m_ui->frame->setAttribute(Qt::WA_DontShowOnScreen);
    m_ui->frame->show();
    m_ui->frame->setAttribute(Qt::WA_DontShowOnScreen, false);
    show();
}

void BubbleBox::clear()
{
    m_ui->drug_name->clear();
    m_ui->Indication->clear();
    m_ui->listWidget_2->clear();
}

void BubbleBox::mousePressEvent(QMouseEvent*)
{
    emit mousePressed();
}

void BubbleBox::enterEvent(QEvent* event)
{
    m_hideTimer->stop();
    QWidget::enterEvent(event);
}

void BubbleBox::leaveEvent(QEvent* event)
{
    m_hideTimer->start(PopupWindow::hideTimeoutMs());
    QWidget::leaveEvent(event);
}
