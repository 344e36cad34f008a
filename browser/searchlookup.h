#pragma once

#include <QModelIndex>
#include <QObject>

class QLineEdit;

// Turns the drug page's search line into a search as you type, with the matching drugs in a pop-up list.
// A child of the line, so it goes with it.
class SearchLookup final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchLookup)

public:
    explicit SearchLookup(QLineEdit* lineEdit);
    ~SearchLookup() override;

public slots:
    void autoSuggest();
    void doneCompletion(QModelIndex index);

private:
    QLineEdit* m_lineEdit = nullptr;
};
