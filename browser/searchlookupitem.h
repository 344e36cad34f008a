#pragma once

#include <memory>

#include <QWidget>

#include "records/drug.h"

namespace Ui
{
class SearchLookupItem;
}

// One drug as a row of the search pop-up: name and status, then package, dose and form. The row turns pink
// while the mouse is over it, since the list's own current-row highlight is hidden under the row.
class SearchLookupItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchLookupItem)

public:
    explicit SearchLookupItem(const Drug& drug, QWidget* parent = nullptr);
    ~SearchLookupItem() override;

    // The first row leaves room above its text for the search line that the pop-up overlaps.
    void setFirst();
    Drug drug() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHighlighted(bool highlighted);

    std::unique_ptr<Ui::SearchLookupItem> m_ui;
    Drug m_drug;
};
