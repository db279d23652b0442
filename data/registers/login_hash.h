#pragma once

#include "core/scoped_override.h"

#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace orvel {

// The stored login information of a user row (LOGINTIETO, at most 80 characters).
//
// Written form: "$A" level "$" ops "$" MiB "$" base64(salt | hash), where the hash
// is Argon2id (libsodium crypto_pwhash) of the UTF-8 password with the stored
// salt, time cost and memory in MiB. The level is plain text before the hash, so
// it is readable without the password; the first character is never a digit.
// "$X" level is a refused check: the level stands, no password matches.
//
// Anything else (the older packed form of decimal digits, whose scramble is not
// known here, an empty or damaged value) reads as level 9 with a refused check.

inline constexpr int kLoginInfoMaxLength = 80;
inline constexpr std::size_t kLoginSaltBytes = 16;
inline constexpr std::size_t kLoginHashBytes = 32;

struct LoginHashCost {
    std::uint32_t opsLimit;
    std::uint32_t memLimitMiB;
};
// libsodium's interactive limits for Argon2id: 2 passes over 64 MiB.
inline constexpr LoginHashCost kDefaultLoginHashCost{2, 64};
// Stored costs outside these bounds are treated as damaged; the bounds also keep
// the widest written value inside the column.
inline constexpr std::uint32_t kLoginMaxOpsLimit = 9;
inline constexpr std::uint32_t kLoginMaxMemLimitMiB = 1024;

// The cost of new password hashes: kDefaultLoginHashCost, unless a
// LoginHashCostOverride is alive. The test executables hold one for their whole
// run, since every user they save is hashed anew; the program holds none. A
// stored hash keeps the cost it was made with, so checking it is the same
// either way.
LoginHashCost NewLoginHashCost();

// Replaces the cost of new password hashes; returns the one it replaces.
LoginHashCost SetNewLoginHashCost(LoginHashCost cost);

// Sets the cost of new password hashes while it lives and puts the previous
// one back when it ends.
class LoginHashCostOverride : public ScopedOverride<LoginHashCost> {
public:
    explicit LoginHashCostOverride(LoginHashCost cost) : ScopedOverride(SetNewLoginHashCost, cost) {}
};

// Thrown when a password hash cannot be made (libsodium out of memory or unusable).
class LoginHashError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The password check a user object keeps: never the password itself.
struct LoginCredential {
    enum class Kind : unsigned char {
        None,    // nothing yet: a new user
        Hashed,  // salt, cost and hash
        Refused, // a value that cannot be checked: matches no password
    };
    Kind kind = Kind::None;
    LoginHashCost cost{0, 0};
    std::array<unsigned char, kLoginSaltBytes> salt{};
    std::array<unsigned char, kLoginHashBytes> hash{};

    // Zeroes salt and hash and returns to None.
    void Wipe();
};

// Hashes password with a new random salt. Throws LoginHashError on failure.
LoginCredential HashLoginPassword(const QString& password, LoginHashCost cost = NewLoginHashCost());

// True when typed is the password of a Hashed credential (compared in constant
// time); false for None, Refused and when the hash cannot be made.
bool VerifyLoginPassword(const LoginCredential& credential, const QString& typed);

// The stored text for level and credential; a credential that is not Hashed gives
// the refused form. Always within kLoginInfoMaxLength.
QString EncodeLoginInfo(std::int16_t level, const LoginCredential& credential);

struct DecodedLoginInfo {
    std::int16_t level = 9;
    LoginCredential credential;
};
// Reads a stored value; see the form notes above.
DecodedLoginInfo DecodeLoginInfo(const QString& text);

// Overwrites the string's buffer with zeros when this string is its only holder,
// then empties it. Copies held elsewhere are not reached.
void WipeString(QString& text);

} // namespace orvel
