#include "contact.h"

#include "ui_contact.h"

Contact* Contact::s_instance = nullptr;

Contact::Contact(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Contact>())
{
    m_ui->setupUi(this);
}

Contact::~Contact() = default;

void Contact::showContact()
{
    if (!s_instance) {
        s_instance = new Contact();
    }
    s_instance->show();
    s_instance->raise();
    s_instance->activateWindow();
}
