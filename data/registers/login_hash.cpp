/*
 * Turns a password into a salted Argon2id credential, checks typed passwords against it, and
 * converts a credential with its user level to and from one line of text. Hashing and checking
 * share one derivation step, so the stored salt and cost reproduce the same hash. Decoding never
 * throws for bad text: it yields a refused credential, which the check rejects before deriving
 * anything. The cost for new hashes is process-wide state, read when a hash is requested without
 * an explicit cost.
 */
#include "data/registers/login_hash.h"

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <sodium.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace orvel {

namespace {

// 16 salt bytes and 32 hash bytes make 48, which is exactly 64 base64 characters without padding.
constexpr std::size_t kPackedBytes = kLoginSaltBytes + kLoginHashBytes;
constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
constexpr std::int16_t kNoUserLevel = 9;

// Handing out a reference lets the getter and the setter below work on the same object.
LoginHashCost& CurrentNewHashCost() {
    static LoginHashCost cost = kDefaultLoginHashCost;
    return cost;
}

bool SodiumReady() {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure. The static keeps the first outcome for the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Argon2id of the UTF-8 form of password; the UTF-8 copy is zeroed before return.
bool DeriveHash(const QString& password, const LoginCredential& params,
                std::array<unsigned char, kLoginHashBytes>& out) {
    if (!SodiumReady()) {
        return false;
    }
    QByteArray utf8 = password.toUtf8();
    // Only salt and cost are read from params, so out may be the hash array of that same
    // credential, as in HashLoginPassword.
    const int rc =
        crypto_pwhash(out.data(), out.size(), utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                      params.salt.data(), params.cost.opsLimit,
                      static_cast<std::size_t>(params.cost.memLimitMiB) * 1024U * 1024U, crypto_pwhash_ALG_ARGON2ID13);
    if (!utf8.isEmpty()) {
        sodium_memzero(utf8.data(), static_cast<std::size_t>(utf8.size()));
    }
    return rc == 0;
}

bool CostInBounds(const LoginHashCost& cost) {
    return cost.opsLimit >= 1 && cost.opsLimit <= kLoginMaxOpsLimit && cost.memLimitMiB >= 1 &&
           cost.memLimitMiB <= kLoginMaxMemLimitMiB;
}

// Strict decimal: optional minus for signed values, 1..digits digits, no blanks.
bool ParseNumber(QStringView text, bool allowMinus, int maxDigits, long long& value) {
    bool negative = false;
    if (allowMinus && text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    if (text.isEmpty() || text.size() > maxDigits) {
        return false;
    }
    long long v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
        // Cannot overflow, because the callers allow at most five digits.
        v = v * 10 + (c.unicode() - '0');
    }
    value = negative ? -v : v;
    return true;
}

bool ParseLevel(QStringView text, std::int16_t& level) {
    long long v = 0;
    // Five digits reach 99999, so the range test must come before the narrowing cast: 40000 is
    // refused, -32768 passes.
    if (!ParseNumber(text, true, 5, v) || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max()) {
        return false;
    }
    level = static_cast<std::int16_t>(v);
    return true;
}

DecodedLoginInfo Refused(std::int16_t level) {
    DecodedLoginInfo result;
    result.level = level;
    result.credential.kind = LoginCredential::Kind::Refused;
    return result;
}

} // namespace

LoginHashCost NewLoginHashCost() {
    return CurrentNewHashCost();
}

LoginHashCost SetNewLoginHashCost(LoginHashCost cost) {
    return std::exchange(CurrentNewHashCost(), cost);
}

void LoginCredential::Wipe() {
    sodium_memzero(salt.data(), salt.size());
    sodium_memzero(hash.data(), hash.size());
    cost = {0, 0};
    kind = Kind::None;
}

LoginCredential HashLoginPassword(const QString& password, LoginHashCost cost) {
    // Bounds are tested here because SetNewLoginHashCost accepts any cost unchecked.
    if (!SodiumReady() || !CostInBounds(cost)) {
        throw LoginHashError("Salasanan suojaus epäonnistui");
    }
    LoginCredential credential;
    credential.cost = cost;
    randombytes_buf(credential.salt.data(), credential.salt.size());
    if (!DeriveHash(password, credential, credential.hash)) {
        credential.Wipe();
        throw LoginHashError("Salasanan suojaus epäonnistui");
    }
    // Set last, so the credential counts as Hashed only once salt, cost and hash belong together.
    credential.kind = LoginCredential::Kind::Hashed;
    return credential;
}

bool VerifyLoginPassword(const LoginCredential& credential, const QString& typed) {
    if (credential.kind != LoginCredential::Kind::Hashed || !CostInBounds(credential.cost)) {
        return false;
    }
    std::array<unsigned char, kLoginHashBytes> computed{};
    bool match = false;
    if (DeriveHash(typed, credential, computed)) {
        match = sodium_memcmp(computed.data(), credential.hash.data(), computed.size()) == 0;
    }
    // Runs on a mismatch and on a failed derivation too, so the computed hash never stays on the
    // stack.
    sodium_memzero(computed.data(), computed.size());
    return match;
}

QString EncodeLoginInfo(std::int16_t level, const LoginCredential& credential) {
    if (credential.kind != LoginCredential::Kind::Hashed || !CostInBounds(credential.cost) || !SodiumReady()) {
        return QStringLiteral("$X") + QString::number(level);
    }
    unsigned char packed[kPackedBytes];
    std::copy(credential.salt.begin(), credential.salt.end(), packed);
    std::copy(credential.hash.begin(), credential.hash.end(), packed + kLoginSaltBytes);
    char base64[sodium_base64_ENCODED_LEN(kPackedBytes, kBase64Variant)];
    sodium_bin2base64(base64, sizeof base64, packed, kPackedBytes, kBase64Variant);
    sodium_memzero(packed, sizeof packed);
    // Level 2 at cost 2 and 64 gives "$A2$2$64$" plus 64 characters, 73 in all. The widest case,
    // level -32768 with cost 9 and 1024, fills exactly 80.
    return QStringLiteral("$A") + QString::number(level) + QLatin1Char('$') +
           QString::number(credential.cost.opsLimit) + QLatin1Char('$') + QString::number(credential.cost.memLimitMiB) +
           QLatin1Char('$') + QLatin1String(base64);
}

DecodedLoginInfo DecodeLoginInfo(const QString& text) {
    if (text.size() < 3 || text.size() > kLoginInfoMaxLength || text.at(0) != QLatin1Char('$')) {
        return Refused(kNoUserLevel);
    }
    const QChar tag = text.at(1);
    const QStringView rest = QStringView(text).mid(2);
    std::int16_t level = 0;
    if (tag == QLatin1Char('X')) {
        // "$X2" keeps level 2, whereas a damaged "$A2..." value falls back to level 9 even if its
        // level is readable.
        return ParseLevel(rest, level) ? Refused(level) : Refused(kNoUserLevel);
    }
    if (tag != QLatin1Char('A')) {
        return Refused(kNoUserLevel);
    }
    // The base64 alphabet has no "$", so a well-formed value splits into exactly four parts.
    const QList<QStringView> parts = rest.split(QLatin1Char('$'));
    long long ops = 0;
    long long mib = 0;
    if (parts.size() != 4 || !ParseLevel(parts[0], level) || !ParseNumber(parts[1], false, 1, ops) ||
        !ParseNumber(parts[2], false, 4, mib)) {
        return Refused(kNoUserLevel);
    }
    const LoginHashCost cost{static_cast<std::uint32_t>(ops), static_cast<std::uint32_t>(mib)};
    const QByteArray base64 = parts[3].toLatin1();
    unsigned char packed[kPackedBytes];
    std::size_t length = 0;
    const char* end = nullptr;
    // With an end pointer supplied, sodium_base642bin stops at an invalid character without
    // reporting an error. Comparing end with the end of the input catches such trailing text, and
    // the length test catches a short value.
    if (!CostInBounds(cost) || !SodiumReady() ||
        sodium_base642bin(packed, sizeof packed, base64.constData(), static_cast<std::size_t>(base64.size()), nullptr,
                          &length, &end, kBase64Variant) != 0 ||
        length != kPackedBytes || end != base64.constData() + base64.size()) {
        sodium_memzero(packed, sizeof packed);
        return Refused(kNoUserLevel);
    }
    DecodedLoginInfo result;
    result.level = level;
    result.credential.kind = LoginCredential::Kind::Hashed;
    result.credential.cost = cost;
    std::copy(packed, packed + kLoginSaltBytes, result.credential.salt.begin());
    std::copy(packed + kLoginSaltBytes, packed + kPackedBytes, result.credential.hash.begin());
    sodium_memzero(packed, sizeof packed);
    return result;
}

void WipeString(QString& text) {
    if (text.isEmpty()) {
        text.clear();
        return;
    }
    // On a shared string the non-const data() would detach first, and only the fresh copy would be
    // zeroed.
    if (text.isDetached()) {
        // data() on an unshared string returns its own buffer without copying.
        sodium_memzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    }
    text.clear();
}

} // namespace orvel
