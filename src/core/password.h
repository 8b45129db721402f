#pragma once
// Operator passwords are stored as salted hashes: "pbkdf2$<iterations>$<salt base64>$<hash base64>"
// (PBKDF2-HMAC-SHA256). A value that is not such a text is an older plain password: it is accepted
// once, compared after trimming, and the caller stores the hash in its place. The empty password is
// kept empty (it is the initial password and forces a change at login).

#include <QString>

namespace password {

// A new hash text for a non-empty password (random salt); the empty password gives "".
QString hash(const QString& plain);

// True when the stored value is a hash text made by hash().
bool isHashed(const QString& stored);

// Does the typed password match the stored value? needsRehash is set when it matched a plain
// (unhashed, non-empty) stored value, which the caller should replace by hash(typed).
bool verify(const QString& typed, const QString& stored, bool* needsRehash = nullptr);

// Verifies the typed password of an operator against sOperator and, when it matched a plain stored
// value, rewrites it hashed (and rebuilds an embedded database file, see forgetPlainText). False for
// an unknown operator or a wrong password.
bool checkOperatorPassword(const QString& operatorId, const QString& typed);

// Stores a new password (hashed) for an operator; false when the write failed (reported).
bool storeOperatorPassword(const QString& operatorId, const QString& plain);

// Rewrites every plain (non-empty) stored password of sOperator hashed, as a login with it would;
// false when the table could not be read or a write failed (reported). rewritten counts them.
bool hashPlainPasswords(int* rewritten = nullptr);

// After plain passwords were rewritten: the engine keeps the bytes of the old record versions in
// its pages' free space, where neither a sweep nor a later write reliably reaches them, so an
// embedded database file is rebuilt from a backup of itself (dbrebuild). A database on a server
// is left as it is. False when the rebuild was due and failed (the database stays as it was).
bool forgetPlainText();

} // namespace password
