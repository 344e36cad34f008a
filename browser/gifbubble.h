#pragma once

#include <memory>

#include <QString>
#include <QWidget>

class QEvent;
class QTimer;

namespace Ui
{
class GifBubble;
}

// A notice of one inspectorate decision about a freshly scanned drug, stacked upwards from the bottom-right
// corner of the screen. Shown once: hiding it destroys it.
class GifBubble final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GifBubble)

public:
    explicit GifBubble(QWidget* parent = nullptr);
    ~GifBubble() override;

signals:
    // The decision document's full address.
    void gifClicked(QString url);

public slots:
    // `i` is the place in the stack, 1 at the bottom.
    void Show(QString name = QString(), QString pdfPath = QString(), QString date = QString(), QString desc = QString(),
              int i = 1, QString vid = QString());
    void Hide();

private slots:
    void on_pushButton_clicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::GifBubble> m_ui;
    QTimer* m_hideTimer = nullptr;
    QString m_date;
    QString m_pdfPath;
    QString m_name;
    QString m_description;
    QString m_vid;
};
