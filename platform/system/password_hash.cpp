/*
 * Makes and checks password hashes with libsodium. Hashing and verifying both initialise the
 * library first and work on the password's UTF-8 bytes, so the same text gives the same input to
 * each.
 */
#include "platform/system/password_hash.h"

#include <sodium.h>

namespace platform {

namespace {

bool libraryReady()
{
    // sodium_init returns 0 at first and 1 when already initialised; the static keeps the first
    // result, a failure included.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::optional<QString> hashPassword(const QString& password)
{
    if (!libraryReady())
        return std::nullopt;
    const QByteArray utf8 = password.toUtf8();
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(encoded, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return QString::fromLatin1(encoded);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool verifyPassword(const QString& password, const QString& hash)
{
    if (!libraryReady() || !isPasswordHash(hash))
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray encoded = hash.toLatin1();
    // Salt and cost limits come from the encoded text, so a hash made with other limits still
    // verifies.
    return crypto_pwhash_str_verify(encoded.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace platform
