#pragma once

#include <QList>
#include <QObject>

#include "records/drug.h"
#include "records/price.h"

// The substitutes of the drug selected in DrugViewModel, cheapest first. Connected directly to the selection, it
// holds the new list before any queued receiver of the same change runs. GUI thread only.
class DrugSubstituteViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrugSubstituteViewModel)

public:
    ~DrugSubstituteViewModel() override;

    // Created without a parent on the first call and never deleted.
    static DrugSubstituteViewModel* instance();
    // Recomputes the list on every selection change of DrugViewModel::instance(); connecting twice is harmless.
    static void connectToDrugViewModel();
    // Replaces the process-wide model with a fresh, unconnected one; tests only.
    static void createTestInstance();

    QList<Drug> substitutes() const;

signals:
    // After every recomputation for a selected drug, also when none was found.
    void selectedDrugHasSubstitutes();

private slots:
    void onSelectedDrugChanged(int oldIndex);

private:
    DrugSubstituteViewModel() = default;

    QList<Drug> m_substitutes;
};

// Refund-level ids compared as texts ("-1" < "1" < "10" < "2"); within a level the lower price, and a price of 0
// or no number at all last.
bool priceLessThan(const Price& a, const Price& b);
// By the first price after sorting each drug's prices with priceLessThan; a first price of 0, no number or no
// price at all last.
bool drugLessThan(const Drug& a, const Drug& b);
