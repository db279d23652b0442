#pragma once

#include "data/frames/orvel_object.h"
#include "data/frames/value_row.h"
#include "data/registers/login_hash.h"
#include "data/registers/register_objects_staff.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// The longest password a user can be given and type at the login: the user
// editor's password fields and the login dialog's share it, so every password
// that can be set can also be typed.
inline constexpr int kPasswordMaxLength = 8;
// LOGINTUNNUS holds 12 characters.
inline constexpr int kLoginIdMaxLength = 12;

// User (KAYTTAJA). A user is a staff member with a login; the table's key is the
// person's id (HENKKUNTA), so the inherited RecordId is not used.
class DO3Kayttaja : public DA3OrvelDbObj {
public:
    DO3Kayttaja() = default;
    ~DO3Kayttaja() override;

    // Written out: the pending password and the kept password check are no
    // columns; Clear wipes them from memory and sets the level back to 2.
    void Clear() override;
    void Assign(const DA3OrvelObj* source) override;
    void Init() override;

    // Takes a stored LOGINTIETO value: sets Level and the kept password check and
    // drops any pending Password. A value that cannot be checked (the older packed
    // form, empty, damaged) gives level 9 and matches no password.
    void UnpackLoginInfo(const QString& text);
    // The LOGINTIETO value to store, always in the safe form. A pending Password
    // becomes the new check and is wiped; without one the kept check stays; a user
    // that has none yet gets the hash of the empty password. A check that cannot be
    // verified is written as refused, never as a usable password.
    // Throws LoginHashError when a hash cannot be made.
    QString PackLoginInfo();
    // True when typed is this user's password (case-sensitive). The caller wipes
    // its own copy of typed afterwards (WipeString).
    bool CheckPassword(const QString& typed) const;

    // HENKKUNTAID: the staff member who is this user.
    std::unique_ptr<DO3Henkkunta> HENKKUNTA;
    QString LOGINTUNNUS; // 12, upper case
    // Last login, date-time value.
    double VIIMLOGIN = 0;
    // A password the editor has just entered, kept until the row is written.
    QString Password;
    // UserLevel: 0 main user, 1 ledger user, 2 seller, 3 warehouse user, 9 no user.
    std::int16_t Level = 2;

    // The kept password check (salt and hash, never the password).
    const LoginCredential& Credential() const { return credential_; }

private:
    LoginCredential credential_;
};

// The members of DO3Kayttooikeus.
struct UserRightsValues {
    // Spares: cleared and copied, read by nothing.
    std::int32_t Spare1 = 0;
    std::int32_t Spare2 = 0;
    QString SpareText;
    std::int32_t ModifyLevel = 9;
    std::int32_t EditLevel = 9;
    std::int32_t AddLevel = 9;
    std::int32_t DeleteLevel = 9;
};

// The access-rights object: four action thresholds compared with the user's level
// (an action is allowed when its threshold >= the level).
class DO3Kayttooikeus : public ValueRow<DO3Kayttooikeus, UserRightsValues> {};

} // namespace orvel
