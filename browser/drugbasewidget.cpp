#include "drugbasewidget.h"

#include <initializer_list>

#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/mainwindow.h"
#include "app/shortcutsdispatcher.h"
#include "browser/advertbanner.h"
#include "browser/searchlistitem.h"
#include "browser/searchlookup.h"
#include "db/advertprovider.h"
#include "db/drugviewmodel.h"
#include "services/statisticssender.h"

#include "ui_drugbasewidget.h"

namespace
{
const QString selectedStyle = QStringLiteral("color: #df512c;");
const QString unselectedStyle = QStringLiteral("color: #082e56;");
const QString clearButtonStyle = QStringLiteral(
    "QPushButton {    padding: 3px;    margin: 3px;    min-width: 37px;    max-width:37px;    min-height: 37px;    "
    "background-image: url(:/icons/trash);    background-repeat: no-repeat;    background-position: center;    "
    "background-color: #df512c;    border-style: solid;    border-width :0px;    border-radius:19px;}"
    "QPushButton:pressed {    background-color:#295c99;}");
constexpr int leftPaneWidth = 700;

QString selectedVid()
{
    const Drug* drug = DrugViewModel::instance()->selectedDrug();
    return drug ? drug->vid() : QStringLiteral("-1");
}
} // namespace

DrugBaseWidget::DrugBaseWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DrugBaseWidget>())
{
    m_ui->setupUi(this);
    hideDrugDetails();

    m_clearButton = new QPushButton(m_ui->widget);
    m_clearButton->setObjectName(QStringLiteral("clearDrugs"));
    m_clearButton->show();
    m_clearButton->setToolTip(tr("Usuń wybrane leki"));
    m_clearButton->setStyleSheet(clearButtonStyle);

    DrugViewModel* model = DrugViewModel::instance();
    connect(m_clearButton, &QPushButton::clicked, this, &DrugBaseWidget::onClearDrugsClicked);
    // The views redraw from the event loop, after the substitutes model has answered the same signal.
    connect(model, &DrugViewModel::drugAdded, this, &DrugBaseWidget::onDrugViewModelDrugAdded, Qt::QueuedConnection);
    connect(model, &DrugViewModel::drugListCleared, this, &DrugBaseWidget::onDrugViewModelDrugListCleared);
    connect(model, &DrugViewModel::selectedDrugChanged, this, &DrugBaseWidget::onDrugViewModelSelectedDrugChanged,
            Qt::QueuedConnection);
    connect(ShortcutsDispatcher::instance(), &ShortcutsDispatcher::shortcut, this, &DrugBaseWidget::onShortcut);
    connect(AdvertProvider::instance(), &AdvertProvider::newAdd, this, &DrugBaseWidget::changeAd);

    m_ui->tabWidget->setCurrentIndex(0);
    // The phrase row stays hidden: the page offers no search inside the descriptions.
    m_ui->frame_4->hide();
    m_ui->widget->resize(leftPaneWidth, m_ui->widget->height());
    new SearchLookup(m_ui->searchLineEdit);
}

DrugBaseWidget::~DrugBaseWidget() = default;

void DrugBaseWidget::selectTab(QString text)
{
    const QString wanted = text.trimmed();
    QTabWidget* tabs = m_ui->tabWidget;
    qDebug() << tabs->count();
    for (int i = 0; i < tabs->count(); ++i) {
        const QString tabText = tabs->tabText(i).trimmed();
        qDebug().noquote() << tabText << "vs" << wanted;
        if (tabText.contains(wanted, Qt::CaseSensitive)) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
}

bool DrugBaseWidget::showFirstDrug()
{
    DrugViewModel* model = DrugViewModel::instance();
    if (!model->firstDrug()) {
        return false;
    }
    model->selectFirst();
    m_ui->tabWidget->setCurrentIndex(0);
    m_ui->Drug_Info->openFirstGif();
    return true;
}

void DrugBaseWidget::installAdvertEventFilter()
{
    // Installing again only moves the filter to the front, so a repeated call adds no second handling.
    m_ui->advert->installEventFilter(this);
}

bool DrugBaseWidget::hasSection(const QString&) const
{
    return false;
}

bool DrugBaseWidget::openSection(const QString&)
{
    return false;
}

bool DrugBaseWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->advert && AdvertBanner::handleEvent(m_ui->advert, event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DrugBaseWidget::onGifClicked(QString)
{
}

void DrugBaseWidget::onShortcut(QString)
{
}

void DrugBaseWidget::on_tabWidget_tabBarClicked(int index)
{
    // A click on the empty part of the bar names no tab and is no tab click.
    if (index < 0) {
        return;
    }
    const QString vid = selectedVid();
    const QString text = m_ui->tabWidget->tabText(index);
    if (text.contains(QLatin1String("Zamienniki"), Qt::CaseSensitive)) {
        StatisticsSender::sendSubstituteView(QStringLiteral("tab"), vid);
    }
    StatisticsSender::sendBigWindowClick(vid, text, QStringLiteral("click_big_window"));
}

void DrugBaseWidget::onClearDrugsClicked()
{
    DrugViewModel::instance()->clearDrugs();
    m_ui->searchLineEdit->setText(QString());
}

void DrugBaseWidget::onDrugViewModelDrugAdded()
{
    // Several additions (and a clearing) can come before this queued slot runs, so the rows are brought into
    // step with the model as it is now rather than with the drug that was first when the signal left.
    const QList<Drug> drugs = DrugViewModel::instance()->drugs();
    QListWidget* list = m_ui->selectedDrugs;
    if (list->count() > drugs.size()) {
        onDrugViewModelDrugListCleared();
    }
    // The rows already shown are the oldest drugs; the newer ones go on top, newest first.
    for (int i = drugs.size() - list->count() - 1; i >= 0; --i) {
        auto* row = new SearchListItem(drugs.at(i));
        auto* item = new QListWidgetItem;
        item->setSizeHint(row->size());
        list->insertItem(0, item);
        list->setItemWidget(item, row);
    }
    m_ui->lookForDrugsImage->setVisible(list->count() == 0);
}

void DrugBaseWidget::onDrugViewModelDrugListCleared()
{
    m_highlightedRow = nullptr;
    m_ui->selectedDrugs->clear();
    m_ui->lookForDrugsImage->show();
}

void DrugBaseWidget::onDrugViewModelSelectedDrugChanged(int previousIndex)
{
    // previousIndex counts positions at the time of the emit, which later changes may have shifted; the row
    // to unmark is the one marked here before.
    Q_UNUSED(previousIndex)
    DrugViewModel* model = DrugViewModel::instance();
    const int selectedIndex = model->selectedIndex();
    const Drug* selected = model->selectedDrug();
    if (!selected) {
        highlightRow(-1);
        hideDrugDetails();
        return;
    }
    const Drug drug = *selected;
    highlightRow(selectedIndex);
    showDrugDetails();
    loadDrug(drug.vid());
    if (QListWidgetItem* item = m_ui->selectedDrugs->item(selectedIndex)) {
        m_ui->selectedDrugs->setCurrentItem(item);
    }
    m_ui->selectedDrugs->setFocus(Qt::OtherFocusReason);
    selectTab(QStringLiteral("Informacje"));
    fillDrugVersions(drug.gid());
    StatisticsSender::sendClick(drug.vid(), QStringLiteral("Wyszukiwarka"), QStringLiteral("click_big_window"));
}

void DrugBaseWidget::on_selectedDrugs_clicked(QModelIndex index)
{
    DrugViewModel::instance()->selectDrug(index.row());
}

void DrugBaseWidget::on_drugVersionsList_clicked(QModelIndex)
{
}

void DrugBaseWidget::changeAd(AdvertType advertType)
{
    AdvertBanner::show(m_ui->advert, advertType, this);
}

void DrugBaseWidget::on_recipesButton_clicked()
{
    AdvertProvider::instance()->changeAd();
    if (MainWindow* window = MainWindow::instance()) {
        window->showRecipes();
    }
}

void DrugBaseWidget::on_substituteDrugsList_clicked(QModelIndex)
{
}

void DrugBaseWidget::showDrugDetails()
{
    setDrugDetailsVisible(true);
}

void DrugBaseWidget::hideDrugDetails()
{
    setDrugDetailsVisible(false);
}

void DrugBaseWidget::setDrugDetailsVisible(bool visible)
{
    const std::initializer_list<QWidget*> details = {m_ui->Drug_Info, m_ui->SekcjeWidget, m_ui->warningsFrame,
                                                     m_ui->gifFrame, m_ui->drugVersionsList};
    for (QWidget* detail : details) {
        detail->setVisible(visible);
    }
}

void DrugBaseWidget::highlightRow(int row)
{
    SearchListItem* target = rowWidget(row);
    if (row >= 0 && !target) {
        // A selection without a row of its own: leave the marks as they are.
        return;
    }
    if (m_highlightedRow && m_highlightedRow != target) {
        m_highlightedRow->nameLabel()->setStyleSheet(unselectedStyle);
    }
    m_highlightedRow = target;
    if (target) {
        target->nameLabel()->setStyleSheet(selectedStyle);
    }
}

SearchListItem* DrugBaseWidget::rowWidget(int row) const
{
    QListWidgetItem* item = m_ui->selectedDrugs->item(row);
    return item ? qobject_cast<SearchListItem*>(m_ui->selectedDrugs->itemWidget(item)) : nullptr;
}

void DrugBaseWidget::loadDrug(QString)
{
}

void DrugBaseWidget::fillDrugVersions(QString)
{
}
