#include "pharmacyselector.h"

#include <QCloseEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "account/accountform.h"
#include "account/openhoursitem.h"
#include "account/pharmacyitem.h"
#include "db/pharmacyqueries.h"
#include "services/apiurls.h"
#include "utils/appsettings.h"

#include "ui_pharmacyselector.h"

PharmacySelector::PharmacySelector(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_ui(std::make_unique<Ui::PharmacySelector>())
{
    m_ui->setupUi(this);
    connect(&m_http, &QtHttpGet::result, this, &PharmacySelector::onPharmacyResult);
    m_ui->InfoGroupBox->setEnabled(false);
    AccountForm::setEmailValidator(m_ui->EmailLineEdit, this);
}

PharmacySelector::~PharmacySelector() = default;

void PharmacySelector::closeEvent(QCloseEvent* event)
{
    emit closed(true);
    event->accept();
}

void PharmacySelector::onPharmacyResult(QNetworkReply* result)
{
    if (AccountForm::isAccepted(result, this)) {
        close();
    }
}

void PharmacySelector::on_SearchLineEdit_textChanged(const QString& arg1)
{
    // Shorter texts match too much of the directory to be worth listing.
    if (arg1.length() > 3) {
        searchPharmacies(arg1);
    }
}

void PharmacySelector::on_SearchResultsListWidget_currentRowChanged(int currentRow)
{
    clearForm();
    if (currentRow < 0 || currentRow >= m_pharmacies.size()) {
        return;
    }
    const Pharmacy pharmacy = m_pharmacies.at(currentRow);
    const int rows = m_ui->OpenHoursTable->rowCount();
    for (const PharmacyOpenHours& hours : Database::getOpenHours(pharmacy.id())) {
        const int row = hours.typeId() - 1;
        if (row < 0 || row >= rows) {
            continue;
        }
        setOpenHoursCell(row, 0, hours.startHour());
        setOpenHoursCell(row, 1, hours.endHour());
    }
    m_ui->CityLineEdit->setText(pharmacy.city());
    m_ui->EmailLineEdit->setText(pharmacy.email());
    m_ui->NameLineEdit->setText(pharmacy.name());
    static const QRegularExpression separators(QStringLiteral("(\\,|\\:|\\;|\\t)"));
    m_ui->PhoneListWidget->clear();
    m_ui->PhoneListWidget->addItems(pharmacy.phone().split(separators, Qt::SkipEmptyParts));
    m_ui->StreetLineEdit->setText(pharmacy.street());
    m_ui->WwwLineEdit->setText(pharmacy.www());
    m_ui->ZipLineEdit->setText(pharmacy.zip());
    m_ui->InfoGroupBox->setEnabled(true);
}

void PharmacySelector::on_SubmitButton_clicked()
{
    int pharmacyId = -1;
    if (!m_ui->checkBox->isChecked()) {
        const int row = m_ui->SearchResultsListWidget->currentRow();
        if (row < 0 || row >= m_pharmacies.size()) {
            close();
            return;
        }
        pharmacyId = m_pharmacies.at(row).id();
    }
    if (!isInputValid()) {
        return;
    }
    AccountForm::sendWithCopy(m_http, ApiUrls::instance().userPharmacyUrl, QStringLiteral("pharmacy_info_json"),
                              pharmacyJson(pharmacyId).object());
}

void PharmacySelector::on_pushButton_clicked()
{
    QListWidget* phones = m_ui->PhoneListWidget;
    // One empty entry at a time is enough to type into.
    if (phones->count() > 0 && phones->item(phones->count() - 1)->text().isEmpty()) {
        return;
    }
    auto* entry = new QListWidgetItem(phones);
    phones->setCurrentItem(entry);
    phones->setFocus();
}

void PharmacySelector::on_checkBox_toggled(bool checked)
{
    clearForm();
    if (checked) {
        m_ui->InfoGroupBox->setEnabled(true);
        m_ui->SearchGroupBox->setEnabled(false);
        return;
    }
    m_ui->InfoGroupBox->setEnabled(false);
    m_ui->SearchLineEdit->setText(QString());
    m_ui->SearchResultsListWidget->clear();
    m_ui->SearchGroupBox->setEnabled(true);
}

void PharmacySelector::on_PhoneListWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem*)
{
    if (current) {
        current->setFlags(current->flags() | Qt::ItemIsEditable);
    }
}

void PharmacySelector::searchPharmacies(const QString& text)
{
    m_pharmacies = Database::searchPharmacies(text, searchLimit);
    QListWidget* results = m_ui->SearchResultsListWidget;
    results->clear();
    results->setUpdatesEnabled(false);
    // From the last record up, each inserted on top, so that row i shows record i.
    for (auto record = m_pharmacies.crbegin(); record != m_pharmacies.crend(); ++record) {
        auto* row = new PharmacyItem(*record);
        auto* item = new QListWidgetItem;
        item->setSizeHint(row->size());
        results->insertItem(0, item);
        results->setItemWidget(item, row);
    }
    results->setUpdatesEnabled(true);
    results->repaint();
}

void PharmacySelector::setupOpenHoursTable()
{
    const QList<PharmacyOpenHoursType> types = Database::getOpenHoursTypes();
    QTableWidget* table = m_ui->OpenHoursTable;
    table->clearSelection();
    table->clear();
    table->setColumnCount(2);
    table->setRowCount(types.size());
    for (int row = 0; row < types.size(); ++row) {
        table->setVerticalHeaderItem(row, new QTableWidgetItem(types.at(row).namePl()));
    }
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Od")));
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Do")));
}

void PharmacySelector::clearForm()
{
    m_ui->OpenHoursTable->clearSelection();
    m_ui->OpenHoursTable->clear();
    m_ui->CityLineEdit->setText(QString());
    m_ui->EmailLineEdit->setText(QString());
    m_ui->NameLineEdit->setText(QString());
    m_ui->PhoneListWidget->clearSelection();
    m_ui->PhoneListWidget->clear();
    m_ui->StreetLineEdit->setText(QString());
    m_ui->WwwLineEdit->setText(QString());
    m_ui->ZipLineEdit->setText(QString());
    setupOpenHoursTable();
    for (int row = 0; row < m_ui->OpenHoursTable->rowCount(); ++row) {
        setOpenHoursCell(row, 0, QString());
        setOpenHoursCell(row, 1, QString());
    }
    m_ui->InfoGroupBox->setEnabled(false);
}

void PharmacySelector::setOpenHoursCell(int row, int column, const QString& time)
{
    m_ui->OpenHoursTable->setItem(row, column, new QTableWidgetItem);
    m_ui->OpenHoursTable->setCellWidget(row, column, new OpenHoursItem(time));
}

QString PharmacySelector::openHoursCell(int row, int column) const
{
    const auto* cell = qobject_cast<const OpenHoursItem*>(m_ui->OpenHoursTable->cellWidget(row, column));
    return cell ? cell->text() : QString();
}

bool PharmacySelector::isInputValid() const
{
    // The postal code never blocks: under its mask the field always holds at least the "-".
    return !m_ui->CityLineEdit->text().isEmpty() && !m_ui->NameLineEdit->text().isEmpty() &&
           !m_ui->StreetLineEdit->text().isEmpty();
}

QJsonDocument PharmacySelector::pharmacyJson(int pharmacyId) const
{
    QStringList phones;
    for (int entry = 0; entry < m_ui->PhoneListWidget->count(); ++entry) {
        phones.append(m_ui->PhoneListWidget->item(entry)->text());
    }
    QJsonArray hours;
    for (int row = 0; row < m_ui->OpenHoursTable->rowCount(); ++row) {
        hours.append(AccountForm::openHoursEntry(row + 1, openHoursCell(row, 0), openHoursCell(row, 1)));
    }
    QJsonObject pharmacy{{QStringLiteral("app_key"), AppSettings::appKey()},
                         {QStringLiteral("city"), m_ui->CityLineEdit->text()},
                         {QStringLiteral("email"), m_ui->EmailLineEdit->text()},
                         {QStringLiteral("name"), m_ui->NameLineEdit->text()},
                         {QStringLiteral("open_hours"), hours},
                         {QStringLiteral("phone"), phones.join(QLatin1Char(','))},
                         {QStringLiteral("street"), m_ui->StreetLineEdit->text()},
                         {QStringLiteral("www"), m_ui->WwwLineEdit->text()},
                         {QStringLiteral("zip"), m_ui->ZipLineEdit->text()}};
    if (pharmacyId != -1) {
        pharmacy.insert(QStringLiteral("nw_pharmacy_id"), pharmacyId);
    }
    return QJsonDocument(pharmacy);
}
