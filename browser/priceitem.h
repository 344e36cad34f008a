#pragma once

#include <memory>

#include <QString>
#include <QWidget>

class Price;

namespace Ui
{
class PriceItem;
}

// One price of the selected drug: a badge with the refund level, its description and the price, and under it the
// refund scope with either a link to the scope's attachment or the off-label indications.
class PriceItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PriceItem)

public:
    // Keeps the form's texts until setPrice; for the row placed in another form.
    explicit PriceItem(QWidget* parent = nullptr);
    explicit PriceItem(const Price& price, QWidget* parent = nullptr);
    ~PriceItem() override;

    // Overwrites every label; may be called again.
    void setPrice(const Price& price);

private:
    void onDescriptionLinkActivated(const QString& link);

    std::unique_ptr<Ui::PriceItem> m_ui;
};
