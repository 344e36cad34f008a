#pragma once

#include <memory>

#include <QString>
#include <QWidget>

#include "records/drug.h"

class QLabel;

namespace Ui
{
class SearchListItem;
}

// One drug as a row of the drug page's lists: name and status, international name, then package, dose
// and form on one line. The page marks the selected drug by recolouring the name label.
class SearchListItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchListItem)

public:
    explicit SearchListItem(const Drug& drug, QWidget* parent = nullptr);
    ~SearchListItem() override;

    QLabel* nameLabel() const;
    Drug drug() const;
    bool isChecked() const;

signals:
    void checked(QString vid, int state);

public slots:
    void onChecked(int checked);

private:
    std::unique_ptr<Ui::SearchListItem> m_ui;
    Drug m_drug;
    bool m_checked = false;
};
