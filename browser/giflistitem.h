#pragma once

#include <QString>
#include <QToolButton>

// One decision in the drug page's list of inspectorate decisions: a PDF icon with its caption under it.
class GifListItem final : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GifListItem)

public:
    GifListItem(QWidget* parent, const QString& name, const QString& path);
    ~GifListItem() override;

signals:
    // The decision document's full address.
    void gifClicked(QString url);

private slots:
    void on_toolButton_clicked();

private:
    QString m_name;
    QString m_path;
};
