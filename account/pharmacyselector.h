#pragma once

#include <memory>

#include <QJsonDocument>
#include <QList>
#include <QWidget>

#include "records/pharmacy.h"
#include "utils/qthttpget.h"

class QCloseEvent;
class QListWidgetItem;
class QNetworkReply;

namespace Ui
{
class PharmacySelector;
}

// The pharmacy chooser "Apteki": a pharmacy found in the local directory or typed in by hand, corrected and sent
// as the user's pharmacy. Nothing in the program opens it yet.
class PharmacySelector final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PharmacySelector)

public:
    explicit PharmacySelector(QWidget* parent = nullptr);
    ~PharmacySelector() override;

signals:
    void closed(bool completed);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onPharmacyResult(QNetworkReply* result);
    void on_SearchLineEdit_textChanged(const QString& arg1);
    void on_SearchResultsListWidget_currentRowChanged(int currentRow);
    void on_SubmitButton_clicked();
    void on_pushButton_clicked();
    void on_checkBox_toggled(bool checked);
    void on_PhoneListWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);

private:
    static constexpr int searchLimit = 100;

    void searchPharmacies(const QString& text);
    void setupOpenHoursTable();
    void clearForm();
    void setOpenHoursCell(int row, int column, const QString& time);
    QString openHoursCell(int row, int column) const;
    bool isInputValid() const;
    QJsonDocument pharmacyJson(int pharmacyId) const;

    std::unique_ptr<Ui::PharmacySelector> m_ui;
    QList<Pharmacy> m_pharmacies;
    QtHttpGet m_http;
};
