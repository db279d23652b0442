/*
 * Checks how a login level and password become one stored string and come back. DO3Kayttaja turns
 * Password and Level into the string with PackLoginInfo, and UnpackLoginInfo restores the level
 * and a credential that CheckPassword compares against; the password itself can't be read back.
 * Packing depends on the object's state: a pending password is hashed anew, a loaded credential is
 * written again, and a refused one stays locked. Other tests call the encode, decode and hash
 * functions directly to check limits and cost.
 */
#include "data/registers/login_hash.h"
#include "data/registers/user_objects.h"

#include <gtest/gtest.h>

#include <QString>

#include <sodium.h>

namespace orvel {
namespace {

// Starts from a fresh user, so no earlier credential can influence the value. The salt differs per
// call, so a test that compares strings must keep one result instead of calling this twice.
QString StoredFor(const QString& password, std::int16_t level) {
    DO3Kayttaja user;
    user.Password = password;
    user.Level = level;
    return user.PackLoginInfo();
}

TEST(LoginInfo, RoundTripAcceptsOnlyTheExactPassword) {
    const QString stored = StoredFor(QStringLiteral("Salainen1"), 1);
    EXPECT_LE(stored.size(), kLoginInfoMaxLength);
    // The packed form used in later tests is all digits, so a non-digit first character tells the
    // two forms apart.
    EXPECT_FALSE(stored.at(0).isDigit());
    EXPECT_FALSE(stored.contains(QStringLiteral("Salainen1")));

    DO3Kayttaja user;
    user.UnpackLoginInfo(stored);
    EXPECT_EQ(user.Level, 1);
    EXPECT_TRUE(user.CheckPassword(QStringLiteral("Salainen1")));
    // Near misses: changed case, one character short, a trailing blank and nothing at all. They
    // would pass if the check folded case, trimmed or compared prefixes.
    for (const char* wrong : {"salainen1", "Salainen", "Salainen1 ", ""}) {
        EXPECT_FALSE(user.CheckPassword(QString::fromUtf8(wrong))) << wrong;
    }
}

TEST(LoginInfo, NonAsciiPasswordRoundTrips) {
    DO3Kayttaja user;
    user.UnpackLoginInfo(StoredFor(QStringLiteral("Pääkäyttäjä€"), 0));
    EXPECT_TRUE(user.CheckPassword(QStringLiteral("Pääkäyttäjä€")));
    // Letters must not be reduced to their unaccented forms before hashing.
    EXPECT_FALSE(user.CheckPassword(QStringLiteral("Paakayttaja€")));
}

TEST(LoginInfo, SaltMakesEveryStoredValueDifferent) {
    EXPECT_NE(StoredFor(QStringLiteral("sama"), 2), StoredFor(QStringLiteral("sama"), 2));
}

TEST(LoginInfo, PackingWipesThePendingPassword) {
    DO3Kayttaja user;
    user.Password = QStringLiteral("uusi");
    const QString stored = user.PackLoginInfo();
    EXPECT_TRUE(user.Password.isEmpty());
    // The object now holds the new check, so writing it again keeps that password.
    EXPECT_TRUE(user.CheckPassword(QStringLiteral("uusi")));
    // Equality also shows that no new salt is drawn when no password is pending.
    EXPECT_EQ(user.PackLoginInfo(), stored);
}

TEST(LoginInfo, LevelIsReadableWithoutThePassword) {
    for (std::int16_t level : {0, 1, 2, 3, 7, 9}) {
        const QString stored = StoredFor(QStringLiteral("x"), level);
        EXPECT_EQ(DecodeLoginInfo(stored).level, level);
        DO3Kayttaja user;
        user.UnpackLoginInfo(stored);
        EXPECT_EQ(user.Level, level);
    }
}

TEST(LoginInfo, RewriteWithoutNewPasswordKeepsPasswordAndTakesNewLevel) {
    DO3Kayttaja user;
    user.UnpackLoginInfo(StoredFor(QStringLiteral("vanha"), 2));
    // Password stays empty here, which has to mean "keep the current one", not "set an empty one".
    user.Level = 0;
    const QString rewritten = user.PackLoginInfo();

    DO3Kayttaja reread;
    reread.UnpackLoginInfo(rewritten);
    EXPECT_EQ(reread.Level, 0);
    EXPECT_TRUE(reread.CheckPassword(QStringLiteral("vanha")));
}

TEST(LoginInfo, NewUserWithoutPasswordGetsTheEmptyPassword) {
    DO3Kayttaja user;
    DO3Kayttaja reread;
    reread.UnpackLoginInfo(user.PackLoginInfo());
    // With neither a pending password nor a loaded credential, packing stores a real hash of the
    // empty password, unlike the locked values tested below.
    EXPECT_TRUE(reread.CheckPassword(QString()));
    EXPECT_FALSE(reread.CheckPassword(QStringLiteral("x")));
}

TEST(LoginInfo, CopyOfUserCanBeWrittenBackWithItsPassword) {
    DO3Kayttaja found;
    found.UnpackLoginInfo(StoredFor(QStringLiteral("kopio"), 1));
    DO3Kayttaja session;
    // Differs from the stored level 1, so the check below proves that Assign overwrote it.
    session.Level = 9;
    session.Assign(&found);
    EXPECT_EQ(session.Level, 1);
    EXPECT_TRUE(session.CheckPassword(QStringLiteral("kopio")));

    DO3Kayttaja reread;
    // Assign has to carry the credential as well as the level, or saving the copy would lose the
    // password.
    reread.UnpackLoginInfo(session.PackLoginInfo());
    EXPECT_TRUE(reread.CheckPassword(QStringLiteral("kopio")));
}

TEST(LoginInfo, ClearForgetsTheCheck) {
    DO3Kayttaja user;
    user.UnpackLoginInfo(StoredFor(QStringLiteral("pois"), 1));
    user.Clear();
    EXPECT_EQ(user.Level, 2);
    EXPECT_EQ(user.Credential().kind, LoginCredential::Kind::None);
    EXPECT_FALSE(user.CheckPassword(QStringLiteral("pois")));
}

// Values that cannot be checked: the older packed form and anything damaged.
TEST(LoginInfo, UncheckableValuesMatchNoPasswordAndStayLocked) {
    const QString good = StoredFor(QStringLiteral("pw"), 1);
    // Keeps the last field with its leading separator, so the cases built on it are wrong only in
    // the fields before it.
    const QString tail = good.mid(good.lastIndexOf(QLatin1Char('$')));
    const QString cases[] = {
        QStringLiteral("123456789012345678901234567890123"), // packed form
        QString(),
        QStringLiteral("salasana"),
        QStringLiteral("$"),
        QStringLiteral("$X"),
        QStringLiteral("$Z1$2$64") + tail,
        QStringLiteral("$A1$2$64$tooshort"),
        QStringLiteral("$A1$0$64") + tail,     // no passes
        QStringLiteral("$A1$2$0") + tail,      // no memory
        QStringLiteral("$A1$2$4096") + tail,   // memory beyond the bound
        QStringLiteral("$A99999$2$64") + tail, // level outside 16 bits
        QStringLiteral("$A 1$2$64") + tail,    // blank in the level
        QStringLiteral("$A1$2$64$2") + tail,   // extra field
        good + QStringLiteral("A"),            // one character too many
        good.left(good.size() - 1),            // one character short
    };
    for (const QString& value : cases) {
        DO3Kayttaja user;
        user.UnpackLoginInfo(value);
        // The level falls back to 9 even where the text holds a readable one, as in the cases
        // starting with $A1.
        EXPECT_EQ(user.Level, 9) << value.toStdString();
        EXPECT_EQ(user.Credential().kind, LoginCredential::Kind::Refused) << value.toStdString();
        EXPECT_FALSE(user.CheckPassword(QString())) << value.toStdString();
        // This is the password behind the good value, so a damaged variant decoded too leniently
        // would be accepted here.
        EXPECT_FALSE(user.CheckPassword(QStringLiteral("pw"))) << value.toStdString();

        // A main user may change the level; the row stays locked, never gaining the empty password.
        user.Level = 3;
        const QString rewritten = user.PackLoginInfo();
        // The locked form still carries the level: 3 gives $X3, which reads back as level 3, while
        // the bare $X above falls back to 9.
        EXPECT_EQ(rewritten, QStringLiteral("$X3"));
        DO3Kayttaja reread;
        reread.UnpackLoginInfo(rewritten);
        EXPECT_EQ(reread.Level, 3);
        EXPECT_FALSE(reread.CheckPassword(QString()));
    }
    // The damaged variants were damaged for a reason of their own, not a bad base value.
    DO3Kayttaja check;
    check.UnpackLoginInfo(good);
    EXPECT_TRUE(check.CheckPassword(QStringLiteral("pw")));
}

TEST(LoginInfo, NewPasswordUnlocksALockedUser) {
    DO3Kayttaja user;
    user.UnpackLoginInfo(QStringLiteral("123456789012345678901234567890123"));
    user.Level = 1;
    user.Password = QStringLiteral("uusi");
    DO3Kayttaja reread;
    reread.UnpackLoginInfo(user.PackLoginInfo());
    EXPECT_EQ(reread.Level, 1);
    EXPECT_TRUE(reread.CheckPassword(QStringLiteral("uusi")));
}

TEST(LoginInfo, WidestValueFitsTheColumnAndDecodesBack) {
    LoginCredential credential;
    credential.kind = LoginCredential::Kind::Hashed;
    credential.cost = {kLoginMaxOpsLimit, kLoginMaxMemLimitMiB};
    // Random bytes fill the salt and hash, so the widest value is built without running a hash at
    // the maximum cost.
    randombytes_buf(credential.salt.data(), credential.salt.size());
    randombytes_buf(credential.hash.data(), credential.hash.size());
    // -32768 is the longest 16-bit level at six characters; together with both cost limits it
    // gives the longest text.
    for (std::int16_t level : {std::int16_t(-32768), std::int16_t(32767), std::int16_t(0)}) {
        const QString stored = EncodeLoginInfo(level, credential);
        EXPECT_LE(stored.size(), kLoginInfoMaxLength) << stored.toStdString();
        const DecodedLoginInfo decoded = DecodeLoginInfo(stored);
        EXPECT_EQ(decoded.level, level);
        ASSERT_EQ(decoded.credential.kind, LoginCredential::Kind::Hashed);
        EXPECT_EQ(decoded.credential.cost.opsLimit, kLoginMaxOpsLimit);
        EXPECT_EQ(decoded.credential.cost.memLimitMiB, kLoginMaxMemLimitMiB);
        EXPECT_EQ(decoded.credential.salt, credential.salt);
        EXPECT_EQ(decoded.credential.hash, credential.hash);
    }
}

TEST(LoginInfo, StoredCostIsUsedToVerify) {
    const LoginCredential cheap = HashLoginPassword(QStringLiteral("halpa"), {1, 8});
    DO3Kayttaja user;
    // Checking must use the 1 pass and 8 MiB carried in the value; any other cost gives another
    // hash and would refuse the right password.
    user.UnpackLoginInfo(EncodeLoginInfo(2, cheap));
    EXPECT_TRUE(user.CheckPassword(QStringLiteral("halpa")));
    // Costs outside the bounds throw at hashing time, here zero passes and then one MiB too many,
    // so no value is produced that decoding would refuse.
    EXPECT_THROW(HashLoginPassword(QStringLiteral("x"), {0, 8}), LoginHashError);
    EXPECT_THROW(HashLoginPassword(QStringLiteral("x"), {2, kLoginMaxMemLimitMiB + 1}), LoginHashError);
}

// The test executables hash with a lowered cost; the program's cost stays
// libsodium's interactive limits, and an override ends with its scope.
TEST(LoginInfo, NewHashesTakeAnOverriddenCostOnlyWhileItLives) {
    EXPECT_EQ(kDefaultLoginHashCost.opsLimit, crypto_pwhash_OPSLIMIT_INTERACTIVE);
    // The cost is kept in MiB but libsodium counts bytes: 64 MiB is 67108864.
    EXPECT_EQ(std::size_t{kDefaultLoginHashCost.memLimitMiB} * 1024U * 1024U, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Captured instead of assumed, because the test executable may already run with a lowered
    // cost.
    const LoginHashCost before = NewLoginHashCost();
    {
        // Needs a name: an unnamed temporary would end at the semicolon, and the hash below would
        // use the earlier cost.
        const LoginHashCostOverride cheaper({1, 9});
        DO3Kayttaja user;
        user.Password = QStringLiteral("pw");
        const DecodedLoginInfo stored = DecodeLoginInfo(user.PackLoginInfo());
        EXPECT_EQ(stored.credential.cost.opsLimit, 1U);
        EXPECT_EQ(stored.credential.cost.memLimitMiB, 9U);
    }
    EXPECT_EQ(NewLoginHashCost().opsLimit, before.opsLimit);
    EXPECT_EQ(NewLoginHashCost().memLimitMiB, before.memLimitMiB);
}

TEST(LoginInfo, WipeStringLeavesOtherHoldersIntact) {
    QString held = QString::fromUtf8("salasana"); // heap buffer, not static literal data
    QString shared = held;
    // Both strings share one buffer through QString's implicit sharing, so overwriting it in place
    // would destroy the text in held too.
    WipeString(shared);
    EXPECT_TRUE(shared.isEmpty());
    EXPECT_EQ(held, QStringLiteral("salasana"));
    WipeString(held);
    EXPECT_TRUE(held.isEmpty());
}

} // namespace
} // namespace orvel
