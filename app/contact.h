#pragma once

#include <memory>

#include <QWidget>

namespace Ui
{
class Contact;
}

// The contact details of the program's service, as one picture. One window for the whole run.
class Contact final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Contact)

public:
    explicit Contact(QWidget* parent = nullptr);
    ~Contact() override;

    // Builds the window on the first call; later calls bring the same window forward.
    static void showContact();

private:
    std::unique_ptr<Ui::Contact> m_ui;

    static Contact* s_instance;
};
