#include "drugviewmodel.h"

#include <QDebug>

namespace
{
DrugViewModel* s_instance = nullptr;
} // namespace

DrugViewModel::~DrugViewModel()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

DrugViewModel* DrugViewModel::instance()
{
    if (!s_instance) {
        s_instance = new DrugViewModel;
    }
    return s_instance;
}

void DrugViewModel::createTestInstance()
{
    delete s_instance;
    s_instance = new DrugViewModel;
}

void DrugViewModel::addDrug(const Drug& drug)
{
    qDebug().noquote() << "Vid :" << drug.vid();
    m_drugs.prepend(drug);
    // The drug selected so far has moved one position down.
    ++m_selectedIndex;
    emit drugAdded();
    select(0);
}

void DrugViewModel::clearDrugs()
{
    m_drugs.clear();
    m_hasSelection = false;
    emit drugListCleared();
    emit selectedDrugChanged(-1);
}

void DrugViewModel::selectDrug(int index)
{
    if (index < 0 || index >= m_drugs.size()) {
        return;
    }
    select(index);
}

void DrugViewModel::selectFirst()
{
    if (m_drugs.isEmpty()) {
        return;
    }
    select(0);
}

void DrugViewModel::clearSelection()
{
    m_hasSelection = false;
    emit selectedDrugChanged(-1);
}

const Drug* DrugViewModel::firstDrug() const
{
    return m_drugs.isEmpty() ? nullptr : &m_drugs.first();
}

const Drug* DrugViewModel::selectedDrug() const
{
    return m_hasSelection ? &m_drugs.at(m_selectedIndex) : nullptr;
}

int DrugViewModel::selectedIndex() const
{
    return m_selectedIndex;
}

QList<Drug> DrugViewModel::drugs() const
{
    return m_drugs;
}

void DrugViewModel::select(int index)
{
    const int old = m_selectedIndex;
    m_hasSelection = true;
    m_selectedIndex = index;
    emit selectedDrugChanged(old);
}
