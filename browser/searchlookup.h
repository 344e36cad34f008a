#pragma once

#include <QBasicTimer>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include "records/drug.h"

class QEvent;
class QLineEdit;
class QListWidget;
class QTimer;
class QTimerEvent;

// Turns the drug page's search line into a search as you type: 200 ms after the last edit the matching drugs
// hang in a pop-up list under the line, and a click on one adds it to the drugs looked up. A child of the line,
// so it goes with it.
class SearchLookup final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchLookup)

public:
    explicit SearchLookup(QLineEdit* lineEdit);
    ~SearchLookup() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void autoSuggest();
    void doneCompletion(QModelIndex index);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void showCompletion();
    void showPopup();
    void hidePopup();
    void addRowWidget(int row);
    void buildPendingRows();
    void dropPendingRows();

    QLineEdit* m_lineEdit = nullptr;
    // The pop-up belongs to the line's parent widget, which may delete it first.
    QPointer<QListWidget> m_popup;
    const QObject* m_popupObject = nullptr;
    const QObject* m_viewportObject = nullptr;
    QTimer* m_timer = nullptr;
    QList<Drug> m_drugs;
    // Rows from this one on still wait for their widgets (-1: none waits); they are built once the pop-up has
    // been painted, by the timer, which fires when that paint is over.
    int m_firstPendingRow = -1;
    QBasicTimer m_rowBuilder;
};
