#include "keyboardbackend.h"

QString KeyboardBackend::errorString() const
{
    return m_errorString;
}

void KeyboardBackend::setErrorString(const QString& error)
{
    m_errorString = error;
}
