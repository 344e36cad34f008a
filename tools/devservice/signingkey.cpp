#include "signingkey.h"

SigningKey::SigningKey()
{
    if (sodium_init() < 0) {
        qFatal("libsodium cannot be initialised");
    }
    crypto_sign_keypair(m_publicKey, m_secretKey);
}

SigningKey::~SigningKey()
{
    sodium_memzero(m_secretKey, sizeof m_secretKey);
}

QByteArray SigningKey::publicKeyBase64() const
{
    return QByteArray(reinterpret_cast<const char*>(m_publicKey), sizeof m_publicKey).toBase64();
}

QByteArray SigningKey::sign(const QByteArray& message) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()), m_secretKey);
    return signature;
}
