/*
 * Moves a user's login data between memory and its stored text: UnpackLoginInfo fills the level
 * and the password check, PackLoginInfo turns them back into text, and CheckPassword tests against
 * the check alone, so a pending Password counts only once it has been packed.
 */
#include "data/registers/user_objects.h"

#include "data/registers/register_tables_staff.h"

namespace orvel {

DO3Kayttaja::~DO3Kayttaja() {
    WipeString(Password);
    credential_.Wipe();
}

void DO3Kayttaja::Clear() {
    KayttajaDeclaration().Clear(*this);
    WipeString(Password);
    Level = 2;
    credential_.Wipe();
    DA3OrvelDbObj::Clear();
}

void DO3Kayttaja::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    const auto* s = dynamic_cast<const DO3Kayttaja*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    KayttajaDeclaration().Assign(*this, *s);
    Password = s->Password;
    Level = s->Level;
    credential_ = s->credential_;
}

void DO3Kayttaja::Init() {
    HENKKUNTA.reset();
}

void DO3Kayttaja::UnpackLoginInfo(const QString& text) {
    // A password entered earlier but not saved must go, or the next PackLoginInfo would hash it
    // over the check just read.
    WipeString(Password);
    DecodedLoginInfo decoded = DecodeLoginInfo(text);
    Level = decoded.level;
    credential_ = decoded.credential;
    decoded.credential.Wipe();
}

QString DO3Kayttaja::PackLoginInfo() {
    if (!Password.isEmpty()) {
        // Hashing comes first: if it throws, Password and the old check are still there for
        // another try.
        LoginCredential fresh = HashLoginPassword(Password);
        credential_ = fresh;
        fresh.Wipe();
        WipeString(Password);
    } else if (credential_.kind == LoginCredential::Kind::None) {
        credential_ = HashLoginPassword(QString());
    }
    return EncodeLoginInfo(Level, credential_);
}

bool DO3Kayttaja::CheckPassword(const QString& typed) const {
    return VerifyLoginPassword(credential_, typed);
}

} // namespace orvel
