#pragma once

#include <memory>

#include <QDialog>
#include <QString>

namespace Ui
{
class RODOInfo;
}

// The personal-data notice. Only its button confirms it; any other close rejects, so it is offered again.
class RODOInfo final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RODOInfo)

public:
    explicit RODOInfo(QWidget* parent = nullptr);
    ~RODOInfo() override;

    // The notice as the operator of the service words it, one UTF-8 text resource.
    static QString noticeText();

private slots:
    void on_pushButton_2_clicked();

private:
    std::unique_ptr<Ui::RODOInfo> m_ui;
};
