/*
 * Normalises IBANs and BICs and checks their form. Each check converts its argument to the
 * electronic form first, so blanks around the text and lower-case letters are accepted. The IBAN
 * check takes the expected length from a country table before it computes the remainder; the BIC
 * check tests only length and character classes.
 */
#include "core/sepa_accounts.h"

#include <array>
#include <string_view>

namespace orvel {

namespace {

struct SepaCountry {
    std::string_view code;
    int length;
};

// The countries of the SEPA schemes and their IBAN lengths (ISO 13616 registry).
constexpr std::array<SepaCountry, 37> kSepaCountries{{
    {"AD", 24}, {"AT", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
    {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27}, {"GB", 22}, {"GI", 23}, {"GR", 27},
    {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IS", 26}, {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20},
    {"LV", 21}, {"MC", 27}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25}, {"RO", 24},
    {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"VA", 22},
}};

bool IsUpperLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString ElectronicIban(const QString& iban) {
    QString result;
    result.reserve(iban.size());
    for (const QChar c : iban)
        if (!c.isSpace())
            result += c.toUpper();
    return result;
}

int SepaIbanLength(const QString& countryCode) {
    for (const SepaCountry& country : kSepaCountries)
        if (countryCode == QLatin1String(country.code.data(), static_cast<qsizetype>(country.code.size())))
            return country.length;
    return 0;
}

bool IsSepaIban(const QString& iban) {
    const QString text = ElectronicIban(iban);
    // An unknown country has length 0 and so never matches; the lower bound also keeps the
    // indexing below in range.
    if (text.size() < 5 || text.size() != SepaIbanLength(text.left(2)))
        return false;
    // The remainder loop would accept letters here, so the two check digits are tested separately.
    if (!IsDigit(text[2]) || !IsDigit(text[3]))
        return false;
    // The remainder is taken digit by digit, so no length overflows.
    const QString moved = text.mid(4) + text.left(4);
    int remainder = 0;
    for (const QChar c : moved) {
        if (IsDigit(c)) {
            remainder = (remainder * 10 + (c.unicode() - u'0')) % 97;
        } else if (IsUpperLetter(c)) {
            const int value = c.unicode() - u'A' + 10;
            remainder = (remainder * 100 + value) % 97;
        } else {
            return false;
        }
    }
    return remainder == 1;
}

QString ElectronicBic(const QString& bic) {
    // Only the ends are trimmed, so a blank inside a BIC makes IsValidBic fail.
    return bic.trimmed().toUpper();
}

bool IsValidBic(const QString& bic) {
    const QString text = ElectronicBic(bic);
    if (text.size() != 8 && text.size() != 11)
        return false;
    for (int i = 0; i < 6; ++i)
        if (!IsUpperLetter(text[i]))
            return false;
    if (!IsUpperLetter(text[6]) && !(text[6] >= u'2' && text[6] <= u'9'))
        return false;
    if (!(IsUpperLetter(text[7]) && text[7] != u'O') && !IsDigit(text[7]))
        return false;
    // Does not run for a BIC of 8 characters, which has no branch part.
    for (int i = 8; i < text.size(); ++i)
        if (!IsUpperLetter(text[i]) && !IsDigit(text[i]))
            return false;
    return true;
}

} // namespace orvel
