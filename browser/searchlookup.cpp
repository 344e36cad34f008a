#include "searchlookup.h"

#include <algorithm>

#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTimerEvent>

#include "browser/searchlookupitem.h"
#include "db/drugqueries.h"
#include "db/drugviewmodel.h"
#include "services/statisticssender.h"

namespace
{
const QString popupStyle = QStringLiteral("QListWidget{border: 1px solid; border-top: 0px transparent;}");
// Squares the line's bottom corners while the pop-up hangs under it.
const QString cornerRule = QStringLiteral("border-bottom-right-radius: 0px; border-bottom-left-radius: 0px;");
constexpr int debounceMs = 200;
constexpr int maxResults = 20;
constexpr int visibleRows = 5;
// Rows given their widgets before the pop-up's first paint: the visible ones and one more, so that a step down
// shows no bare row. Building all twenty first kept the pharmacist waiting for rows out of sight.
constexpr int rowsBeforePaint = visibleRows + 1;
constexpr int firstRowExtraHeight = 20;
constexpr int popupInset = 8;

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}
} // namespace

SearchLookup::SearchLookup(QLineEdit* lineEdit)
    : QObject(lineEdit)
    , m_lineEdit(lineEdit)
    , m_popup(new QListWidget(lineEdit->parentWidget()))
    , m_timer(new QTimer(this))
{
    m_popup->setWindowFlags(Qt::Popup);
    // The text focus stays on the line while the pop-up is open; the filter below hands typing back to it.
    m_popup->setFocusPolicy(Qt::NoFocus);
    m_popup->setFocusProxy(m_lineEdit);
    m_popup->setMouseTracking(true);
    m_popup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_popup->setStyleSheet(popupStyle);
    m_popup->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_popupObject = m_popup.data();
    m_viewportObject = m_popup->viewport();
    m_popup->installEventFilter(this);
    m_popup->viewport()->installEventFilter(this);
    connect(m_popup, &QListWidget::clicked, this, &SearchLookup::doneCompletion);
    hidePopup();

    m_timer->setSingleShot(true);
    m_timer->setInterval(debounceMs);
    connect(m_timer, &QTimer::timeout, this, &SearchLookup::autoSuggest);
    // Only the pharmacist's edits search; text set by the program does not.
    connect(m_lineEdit, &QLineEdit::textEdited, m_timer, qOverload<>(&QTimer::start));
}

SearchLookup::~SearchLookup()
{
    if (m_popup) {
        m_popup->viewport()->removeEventFilter(this);
        m_popup->removeEventFilter(this);
        delete m_popup;
    }
}

void SearchLookup::autoSuggest()
{
    const QString text = m_lineEdit->text();
    // Rows still waiting belong to the drugs about to be replaced.
    dropPendingRows();
    m_drugs.clear();
    if (!text.isEmpty()) {
        // Single blanks only: two blanks in a row or a blank at either end give empty words, searched as they are.
        m_drugs =
            Database::searchDrugs(text.split(QLatin1Char(' '), Qt::KeepEmptyParts, Qt::CaseSensitive), maxResults);
        qDebug() << "List size" << m_drugs.size();
    }
    showCompletion();
    if (!text.isEmpty()) {
        // Storing the report waits for a disk sync; queued behind the pop-up's first paint, the pharmacist does not.
        QMetaObject::invokeMethod(
            this, [text] { StatisticsSender::sendSearch(text, QStringLiteral(" "), QStringLiteral("drug_list")); },
            Qt::QueuedConnection);
    }
}

void SearchLookup::doneCompletion(QModelIndex index)
{
    m_timer->stop();
    hidePopup();
    m_lineEdit->setFocus(Qt::OtherFocusReason);
    if (index.isValid() && index.row() < m_drugs.size()) {
        DrugViewModel::instance()->addDrug(m_drugs.at(index.row()));
    }
}

void SearchLookup::showCompletion()
{
    // A newer edit is waiting; its own search will fill the pop-up.
    if (m_drugs.isEmpty() || m_timer->isActive() || m_lineEdit->text().isEmpty()) {
        return;
    }
    dropPendingRows();
    m_popup->setUpdatesEnabled(false);
    m_popup->clear();
    // Every item is there at once, so that the list's count, height and scrolling are final; only the rows seen
    // first get their widgets now, the others once the pop-up has been painted.
    for (int i = 0; i < m_drugs.size(); ++i) {
        auto* item = new QListWidgetItem;
        m_popup->addItem(item);
        if (i < rowsBeforePaint) {
            addRowWidget(i);
        } else {
            // Every row after the first has the same size.
            item->setSizeHint(m_popup->item(i - 1)->sizeHint());
        }
    }
    if (m_drugs.size() > rowsBeforePaint) {
        m_firstPendingRow = rowsBeforePaint;
    }
    int height = 0;
    for (int i = 0; i < std::min(m_popup->count(), visibleRows); ++i) {
        height += m_popup->item(i)->sizeHint().height();
    }
    m_popup->setFixedSize(m_lineEdit->width() - 2 * popupInset, height + 2 * m_popup->frameWidth());
    m_popup->setUpdatesEnabled(true);
    // The pop-up overlaps the line's lowest quarter; the first row's taller top margin keeps its text clear of it.
    m_popup->move(m_lineEdit->mapToGlobal(QPoint(popupInset, static_cast<int>(m_lineEdit->height() * 0.75))));
    m_popup->setFocus(Qt::OtherFocusReason);
    showPopup();
    qDebug() << "Is hidden" << m_popup->isHidden();
    qDebug() << "Count" << m_popup->count();
}

void SearchLookup::addRowWidget(int row)
{
    // Made where setItemWidget puts it: a row moved into the viewport afterwards is styled and polished twice.
    auto* widget = new SearchLookupItem(m_drugs.at(row), m_popup->viewport());
    if (row == 0) {
        widget->setFirst();
        widget->resize(widget->width(), widget->height() + firstRowExtraHeight);
    }
    QListWidgetItem* item = m_popup->item(row);
    item->setSizeHint(widget->size());
    m_popup->setItemWidget(item, widget);
}

void SearchLookup::buildPendingRows()
{
    if (!m_popup || m_firstPendingRow < 0) {
        return;
    }
    const int count = std::min(m_popup->count(), m_drugs.size());
    for (int i = m_firstPendingRow; i < count; ++i) {
        addRowWidget(i);
    }
    m_firstPendingRow = -1;
}

void SearchLookup::dropPendingRows()
{
    m_rowBuilder.stop();
    m_firstPendingRow = -1;
}

void SearchLookup::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_rowBuilder.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_rowBuilder.stop();
    buildPendingRows();
}

void SearchLookup::showPopup()
{
    m_popup->show();
    const QString style = m_lineEdit->styleSheet();
    if (!style.contains(cornerRule, Qt::CaseSensitive)) {
        m_lineEdit->setStyleSheet(style + cornerRule);
    }
}

void SearchLookup::hidePopup()
{
    // A hidden pop-up needs no more rows; the next search builds its own.
    dropPendingRows();
    m_popup->hide();
    QString style = m_lineEdit->styleSheet();
    m_lineEdit->setStyleSheet(style.remove(cornerRule, Qt::CaseSensitive));
}

bool SearchLookup::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by identity only: the pop-up also sends events while it is being destroyed, when it is no longer a
    // QListWidget and the guarded pointer must not be read as one.
    if (watched == m_viewportObject) {
        // The timer fires only after this paint has reached the screen, so the rows out of sight never delay it.
        if (event->type() == QEvent::Paint && m_firstPendingRow >= 0 && !m_rowBuilder.isActive()) {
            m_rowBuilder.start(0, this);
        }
        return false;
    }
    if (watched != m_popupObject) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // The open pop-up grabs the mouse, so a press here lies outside its rows.
        hidePopup();
        m_lineEdit->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (isNavigationKey(key)) {
        return false;
    }
    m_lineEdit->setFocus(Qt::OtherFocusReason);
    hidePopup();
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Rows are chosen with the mouse only; these keys just close the list.
        return true;
    default:
        // Typing goes on in the line: the key edits its text there and restarts the wait for a search.
        static_cast<QObject*>(m_lineEdit)->event(event);
        return false;
    }
}
