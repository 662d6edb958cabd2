#pragma once

#include <QString>

#include <optional>

namespace platform {

// Passwords are stored as libsodium's encoded Argon2id hash: salted and slow, so that the file tells nothing
// of the password. The encoded form holds only ASCII letters, digits and "$,=+/".

// The encoded hash of a password; nothing when the library cannot run (out of memory).
std::optional<QString> hashPassword(const QString& password);

// Whether a stored text is an encoded hash, rather than a password kept in the clear by an older version.
bool isPasswordHash(const QString& stored);

// Whether the password matches an encoded hash.
bool verifyPassword(const QString& password, const QString& hash);

} // namespace platform
