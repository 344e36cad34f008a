#include "drugbasewidget.h"

#include <algorithm>
#include <initializer_list>

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/mainwindow.h"
#include "app/shortcutsdispatcher.h"
#include "browser/advertbanner.h"
#include "browser/collapsiblesection.h"
#include "browser/descrtab.h"
#include "browser/drugsubstituteitem.h"
#include "browser/giflistitem.h"
#include "browser/pageviewers.h"
#include "browser/searchlistitem.h"
#include "browser/searchlookup.h"
#include "browser/warninglabel.h"
#include "db/advertprovider.h"
#include "db/database.h"
#include "db/drugsubstituteviewmodel.h"
#include "db/drugviewmodel.h"
#include "services/apiurls.h"
#include "services/statisticssender.h"
#include "utils/filestem.h"
#include "utils/pagesource.h"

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
constexpr int sectionAnimationMs = 300;
constexpr int warningTextAllowance = 50;
constexpr int statusWarningMs = 10000;

QString selectedVid()
{
    const Drug* drug = DrugViewModel::instance()->selectedDrug();
    return drug ? drug->vid() : QStringLiteral("-1");
}

// At once, not later: a section about to go must not be found by the next walk of the frame.
void deleteChildWidgets(QWidget* frame)
{
    qDeleteAll(frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QFrame* separatorLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    return line;
}

// Pages that come and go are found by pointer, never by position; a removed page lives on to be appended again.
void removePage(QTabWidget* tabs, QWidget* page)
{
    const int index = tabs->indexOf(page);
    if (index >= 0) {
        tabs->removeTab(index);
    }
}

void appendPage(QTabWidget* tabs, QWidget* page, const QString& text)
{
    if (tabs->indexOf(page) < 0) {
        tabs->addTab(page, text);
    }
}

void showGifDownloadError()
{
    if (MainWindow* window = MainWindow::instance()) {
        window->showStatusWarning(QObject::tr("Wystąpił błąd podczas pobierania decyzji GIF!"), statusWarningMs);
    }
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
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, [this] {
        if (m_ui->tabWidget->currentWidget() == m_ui->Sekcje_opisowe_tab) {
            fillPendingDescriptions();
        }
    });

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

bool DrugBaseWidget::hasSection(const QString& name) const
{
    qDebug() << "Drug section name" << name;
    if (m_ui->selectedDrugs->count() == 0) {
        return false;
    }
    if (m_descriptionsPending) {
        // Not built yet: the titles the sections will have are those stored.
        const QList<DrugCharacteristic> sections = Database::getCharacteristics(m_pendingDescriptionsVid);
        return std::any_of(sections.cbegin(), sections.cend(),
                           [&name](const DrugCharacteristic& section) { return section.caption() == name; });
    }
    return findSection(name) != nullptr;
}

bool DrugBaseWidget::openSection(const QString& name)
{
    qDebug() << "Drug section name" << name;
    const Drug* selected = DrugViewModel::instance()->selectedDrug();
    if (!selected) {
        return false;
    }
    // Rebuilt, so that every other section starts closed.
    loadDrug(selected->vid());
    fillPendingDescriptions();
    if (m_ui->selectedDrugs->count() == 0) {
        return false;
    }
    CollapsibleSection* section = findSection(name);
    if (!section) {
        return false;
    }
    section->expand();
    if (m_ui->tabWidget->currentWidget() != m_ui->Sekcje_opisowe_tab) {
        m_ui->tabWidget->setCurrentWidget(m_ui->Sekcje_opisowe_tab);
    }
    return true;
}

bool DrugBaseWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->advert && AdvertBanner::handleEvent(m_ui->advert, event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DrugBaseWidget::onGifClicked(QString pdfPath)
{
    if (MainWindow* window = MainWindow::instance()) {
        window->show();
        window->setFocus(Qt::OtherFocusReason);
        window->showDrugBase();
    }
    qDebug() << "Pdf path" << pdfPath;
    // Without decisions of its own the drug has no GIF tab; the document still opens into the hidden page.
    if (m_ui->tabWidget->indexOf(m_ui->GIF_tab) >= 0) {
        m_ui->tabWidget->setCurrentWidget(m_ui->GIF_tab);
    }
    loadGifPdf(pdfPath);
}

void DrugBaseWidget::onShortcut(QString name)
{
    qDebug() << name;
    const Drug* selected = DrugViewModel::instance()->selectedDrug();
    if (!selected) {
        return;
    }
    StatisticsSender::sendShortcutClick(selected->vid(), name, QStringLiteral("shortcut"));
    if (!hasSection(name)) {
        return;
    }
    if (MainWindow* window = MainWindow::instance()) {
        window->showDrugBase();
        window->display();
    }
    openSection(name);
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
    // The rows already shown are the oldest drugs; the newer ones go on top, newest first. Each row is made in the
    // viewport that setItemWidget puts it in: moved there afterwards, it would be styled and polished once more.
    for (int i = drugs.size() - list->count() - 1; i >= 0; --i) {
        auto* row = new SearchListItem(drugs.at(i), list->viewport());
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

void DrugBaseWidget::on_drugVersionsList_clicked(QModelIndex index)
{
    // No report here: the selection change that follows reports itself.
    const QString vid = index.data(Qt::UserRole).toString();
    DrugViewModel::instance()->addDrug(Database::getDrug(vid));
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

void DrugBaseWidget::on_substituteDrugsList_clicked(QModelIndex index)
{
    const QString vid = index.data(Qt::UserRole).toString();
    StatisticsSender::sendSubstituteClick(vid, selectedVid());
    DrugViewModel::instance()->addDrug(Database::getDrug(vid));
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

void DrugBaseWidget::loadDrug(QString vid)
{
    qDebug() << "Vid :" << vid;
    const int currentTab = m_ui->tabWidget->currentIndex();
    // Laying out long section texts is the dearest part of showing a drug, and the " Opis " tab is seldom the one
    // in front when a pack is scanned: its sections are built when the tab is shown or a section is asked for.
    m_pendingDescriptionsVid = vid;
    m_descriptionsPending = true;
    if (m_ui->tabWidget->currentWidget() == m_ui->Sekcje_opisowe_tab) {
        fillPendingDescriptions();
    }
    fillWarnings(vid, currentTab);
    // Before the substitutes: a GIF tab appended alone lands after a standing substitutes tab.
    fillGifDecisions(vid);
    fillSubstitutes();
}

void DrugBaseWidget::fillPendingDescriptions()
{
    if (!m_descriptionsPending) {
        return;
    }
    // Cleared first: the filler shows the tab itself, which brings it back here.
    m_descriptionsPending = false;
    fillDescriptions(m_pendingDescriptionsVid, m_ui->tabWidget->currentIndex());
}

void DrugBaseWidget::fillDescriptions(QString vid, int currentTab)
{
    const QList<DrugCharacteristic> sections = Database::getCharacteristics(vid);
    deleteChildWidgets(m_ui->descFrame);
    // Shown once, so that the frame has its width before the sections size their texts by it.
    m_ui->tabWidget->setCurrentWidget(m_ui->Sekcje_opisowe_tab);
    m_ui->tabWidget->setCurrentIndex(currentTab);
    m_ui->noDescLabel->hide();
    m_ui->descScrollArea->show();

    QLayout* frameLayout = m_ui->descFrame->layout();
    for (const DrugCharacteristic& characteristic : sections) {
        auto* section = new CollapsibleSection(0, characteristic.caption(), sectionAnimationMs, m_ui->descFrame);
        QFrame* line = separatorLine(m_ui->descFrame);
        auto* text = new DescrTab(characteristic.caption(), characteristic.value(), m_ui->descFrame);
        auto* content = new QVBoxLayout;
        content->addWidget(text);
        section->setContentLayout(content);
        frameLayout->addWidget(section);
        frameLayout->addWidget(line);
        frameLayout->setAlignment(Qt::AlignTop);
    }
    if (sections.isEmpty()) {
        m_ui->noDescLabel->show();
        m_ui->descScrollArea->hide();
        m_ui->noDescLabel->setText(tr("Brak opisu"));
    }
}

void DrugBaseWidget::fillWarnings(QString vid, int currentTab)
{
    const QList<Warning> warnings = Database::getWarnings(vid);
    deleteChildWidgets(m_ui->warnFrame);
    deleteChildWidgets(m_ui->foodFrame);
    m_ui->noWarnLabel->hide();
    m_ui->NoFoodLabel->hide();
    // Shown once, so that the columns have their widths before the texts are sized by them.
    m_ui->tabWidget->setCurrentWidget(m_ui->warningsTab);
    m_ui->tabWidget->setCurrentIndex(currentTab);

    for (const Warning& warning : warnings) {
        QFrame* column = warning.isFood() ? m_ui->foodFrame : m_ui->warnFrame;
        // Each spans its whole column.
        const QWidget* reference = warning.isFood() ? static_cast<QWidget*>(m_ui->foodFrame) : m_ui->label_4;
        QLayout* columnLayout = column->layout();

        auto* section = new CollapsibleSection(warningIconId(warning), warning.name(), sectionAnimationMs, column);
        columnLayout->addWidget(section);
        QFrame* line = separatorLine(column);
        QLabel* label =
            makeWarningLabel(warning.descr(), qMax(0, reference->width() - warningTextAllowance), Qt::AlignTop);

        auto* content = new QVBoxLayout;
        content->addWidget(label);
        columnLayout->addWidget(line);
        section->setContentLayout(content);
        columnLayout->setAlignment(Qt::AlignTop);
    }
    if (m_ui->warnFrame->layout()->count() == 0) {
        m_ui->noWarnLabel->show();
    }
    if (m_ui->foodFrame->layout()->count() == 0) {
        m_ui->NoFoodLabel->show();
    }
}

void DrugBaseWidget::fillGifDecisions(QString vid)
{
    deleteChildWidgets(m_ui->gifListFrame);
    deleteGifViewers();
    // A new drug is a new request even without decisions: nothing still on its way may show.
    supersedeGifRequest();

    const QList<GifEntry> decisions = Database::getGifEntries(vid);
    if (decisions.isEmpty()) {
        removePage(m_ui->tabWidget, m_ui->GIF_tab);
        return;
    }
    appendPage(m_ui->tabWidget, m_ui->GIF_tab, QStringLiteral("Decyzje GIF"));
    for (const GifEntry& decision : decisions) {
        auto* button = new GifListItem(m_ui->gifListFrame, decision.date(), decision.path());
        m_ui->gifListFrame->layout()->addWidget(button);
        connect(button, &GifListItem::gifClicked, this, &DrugBaseWidget::onGifClicked);
    }
    loadGifPdf(ApiUrls::instance().imagesUrl + decisions.first().path());
}

void DrugBaseWidget::fillSubstitutes()
{
    const QList<Drug> substitutes = DrugSubstituteViewModel::instance()->substitutes();
    QTabWidget* tabs = m_ui->tabWidget;
    if (substitutes.isEmpty()) {
        // The list keeps its rows: a later drug with substitutes replaces them.
        removePage(tabs, m_ui->substitutesTab);
        return;
    }
    appendPage(tabs, m_ui->substitutesTab, QStringLiteral("Zamienniki"));
    tabs->setTabText(tabs->indexOf(m_ui->substitutesTab),
                     QStringLiteral("Zamienniki : ") + QString::number(substitutes.size()));

    QListWidget* list = m_ui->substituteDrugsList;
    list->clear();
    // Each row goes on top, so the last goes first and the cheapest ends on top.
    for (int i = substitutes.size() - 1; i >= 0; --i) {
        const Drug& substitute = substitutes.at(i);
        auto* row = new DrugSubstituteItem(substitute, list->viewport());
        auto* item = new QListWidgetItem;
        item->setSizeHint(row->size());
        list->insertItem(0, item);
        item->setData(Qt::UserRole, substitute.vid());
        list->setItemWidget(item, row);
        row->adjustSize();
    }
}

void DrugBaseWidget::fillDrugVersions(QString gid)
{
    const QList<Drug> versions = Database::getDrugsOfGroup(gid);
    const Drug* selected = DrugViewModel::instance()->selectedDrug();
    const QString selectedId = selected ? selected->vid() : QString();

    QListWidget* list = m_ui->drugVersionsList;
    list->clear();
    // Each row goes on top: the list shows the group in the reverse of the query's order.
    for (const Drug& version : versions) {
        auto* row = new SearchListItem(version, list->viewport());
        if (version.vid() == selectedId) {
            row->nameLabel()->setStyleSheet(selectedStyle);
        }
        auto* item = new QListWidgetItem;
        item->setSizeHint(row->size());
        list->insertItem(0, item);
        item->setData(Qt::UserRole, version.vid());
        list->setItemWidget(item, row);
    }
}

CollapsibleSection* DrugBaseWidget::findSection(const QString& name) const
{
    QLayout* layout = m_ui->descFrame->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // The separator lines between the sections are no sections.
        auto* section = qobject_cast<CollapsibleSection*>(layout->itemAt(i)->widget());
        if (section && section->title() == name) {
            return section;
        }
    }
    return nullptr;
}

void DrugBaseWidget::loadGifPdf(QString path)
{
    supersedeGifRequest();

    const QString url = path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The last segment is decoded on its own: an encoded "/" inside it is part of the name, not a folder.
    const QString encodedName = QUrl(url).path(QUrl::FullyEncoded).section(QLatin1Char('/'), -1);
    const QString name = QUrl::fromPercentEncoding(encodedName.toUtf8()).section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty()) {
        qWarning() << "No file name in the decision address, not downloading" << url;
        showGifDownloadError();
        return;
    }

    PageSource* source = PageSource::create(this);
    // Marked before the download: a document converted before reports ready inside the call.
    m_gifRequest = source;
    connect(source, &PageSource::fileReady, source, [this, source] { onGifSourceReady(source); });
    connect(source, &PageSource::error, source, [this, source] { onGifSourceError(source); });
    source->download(url, fileStem(name), QStringLiteral(".pdf"));
}

void DrugBaseWidget::onGifSourceReady(PageSource* source)
{
    if (source != m_gifRequest) {
        return;
    }
    deleteGifViewers();
    QWidget* viewer = PageViewers::createEmbedded(source);
    m_gifViewerSource = source;
    m_ui->gifFrame->layout()->addWidget(viewer);
}

void DrugBaseWidget::onGifSourceError(PageSource* source)
{
    if (source != m_gifRequest) {
        return;
    }
    m_gifRequest = nullptr;
    showGifDownloadError();
    if (source != m_gifViewerSource) {
        source->deleteLater();
    }
}

void DrugBaseWidget::supersedeGifRequest()
{
    PageSource* request = m_gifRequest;
    m_gifRequest = nullptr;
    if (request && request != m_gifViewerSource) {
        request->cancel();
        request->deleteLater();
    }
}

void DrugBaseWidget::deleteGifViewers()
{
    qDeleteAll(m_ui->gifFrame->findChildren<QWidget*>(QStringLiteral("gifPdfViewer")));
    // After its viewer, never before.
    if (PageSource* source = m_gifViewerSource) {
        m_gifViewerSource = nullptr;
        if (source != m_gifRequest) {
            source->deleteLater();
        }
    }
}
