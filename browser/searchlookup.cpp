#include "searchlookup.h"

#include <QLineEdit>

SearchLookup::SearchLookup(QLineEdit* lineEdit)
    : QObject(lineEdit)
    , m_lineEdit(lineEdit)
{
}

SearchLookup::~SearchLookup() = default;

void SearchLookup::autoSuggest()
{
}

void SearchLookup::doneCompletion(QModelIndex)
{
}
