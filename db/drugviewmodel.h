#pragma once

#include <QList>
#include <QObject>

#include "records/drug.h"

// The drugs looked up since start, newest first, and which of them is selected: the one source of the
// current drug for the whole program. GUI thread only; signals are emitted synchronously.
class DrugViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrugViewModel)

public:
    ~DrugViewModel() override;

    // Created without a parent on the first call and never deleted.
    static DrugViewModel* instance();
    // Replaces the process-wide model with a fresh one (index -2, no drugs); tests only. Receivers
    // connected to the old model lose their connections with it.
    static void createTestInstance();

    // Puts a copy at the front (no duplicate check) and selects it.
    void addDrug(const Drug& drug);
    // Drops every drug and the selection; the selected index keeps its value.
    void clearDrugs();
    // Out of range does nothing; selecting the selected drug again emits too.
    void selectDrug(int index);
    // Selects the newest drug; nothing on an empty list.
    void selectFirst();
    // Drops the selection; the selected index keeps its value.
    void clearSelection();

    // The pointers stay valid until the next addDrug or clearDrugs; keep a copy for longer.
    const Drug* firstDrug() const;
    const Drug* selectedDrug() const;
    // As stored: -2 before the first selection, and possibly stale after clearDrugs or clearSelection.
    int selectedIndex() const;
    QList<Drug> drugs() const;

signals:
    void drugAdded();
    void drugListCleared();
    // The selected index just before the change (after the shift of addDrug), or -1 when the selection
    // was dropped. It may name a position that no longer exists: check it against the list.
    void selectedDrugChanged(int oldIndex);

private:
    DrugViewModel() = default;

    void select(int index);

    QList<Drug> m_drugs;
    bool m_hasSelection = false;
    int m_selectedIndex = -2;
};
