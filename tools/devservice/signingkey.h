#pragma once

#include <sodium.h>

#include <QByteArray>

// An Ed25519 key pair made afresh for one run, so that no private key is ever kept in the tree.
class SigningKey final
{
public:
    SigningKey();
    ~SigningKey();
    Q_DISABLE_COPY_MOVE(SigningKey)

    QByteArray publicKeyBase64() const;
    // The 64-byte detached signature of `message`.
    QByteArray sign(const QByteArray& message) const;

private:
    unsigned char m_publicKey[crypto_sign_PUBLICKEYBYTES] = {};
    unsigned char m_secretKey[crypto_sign_SECRETKEYBYTES] = {};
};
