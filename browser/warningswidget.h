#pragma once

#include <memory>

#include <QWidget>

class Warning;

namespace Ui
{
class WarningsWidget;
}

// The selected drug's special warnings and food interactions side by side, each as a collapsible section,
// refilled on every change of the selection.
class WarningsWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WarningsWidget)

public:
    // Follows the DrugViewModel of this moment; the lists stay empty until its selection first changes.
    explicit WarningsWidget(QWidget* parent = nullptr);
    ~WarningsWidget() override;

    // The row of one warning: its section (with the warning's icon) holding the description, then a line.
    QWidget* makeWarningWidget(const Warning& warning);

private slots:
    void onSelectedDrugChanged(int index);

private:
    std::unique_ptr<Ui::WarningsWidget> m_ui;
};
