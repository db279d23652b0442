/*
 * Creates the small element shapes that the Finvoice writers share and converts a party's
 * identifier between its three forms. The element functions append to the parent they are given
 * and return the new element, so a caller can go on adding to it. The converters work on text
 * alone, recognise a form by its dash or prefix, and do not check the digits.
 */
#include "finance/finvoice_elements.h"

#include "core/text_helpers.h"

namespace orvel {

namespace {

XmlElement WriteWithAttribute(XmlElement parent, const QString& name, const QString& attribute, const QString& value,
                              const QString& text) {
    XmlElement element = parent.CreateChildElement(name);
    element.SetAttribute(attribute, value);
    element.CreateChildText(text);
    return element;
}

// The dashed form's digits with the one character after the dash.
QString Undashed(const QString& text, qsizetype dash) {
    // For "1234567-8" the dash is at 7, which gives "12345678"; "1234567-89" gives the same, as
    // whatever follows the first character after the dash is dropped.
    return text.left(dash) + text.mid(dash + 1, 1);
}

} // namespace

XmlElement WriteTextElement(XmlElement parent, const QString& name, const QString& text) {
    XmlElement element = parent.CreateChildElement(name);
    element.CreateChildText(text);
    return element;
}

XmlElement WriteDateElement(XmlElement parent, const QString& name, const QString& date) {
    return WriteWithAttribute(parent, name, QStringLiteral("Format"), QStringLiteral("CCYYMMDD"), date);
}

XmlElement WriteAmountElement(XmlElement parent, const QString& name, const QString& currency, const QString& amount) {
    return WriteWithAttribute(parent, name, QStringLiteral("AmountCurrencyIdentifier"), currency, amount);
}

XmlElement WriteIbanElement(XmlElement parent, const QString& name, const QString& iban) {
    return WriteWithAttribute(parent, name, QStringLiteral("IdentificationSchemeName"), QStringLiteral("IBAN"),
                              RemoveSpaces(iban));
}

XmlElement WriteBicElement(XmlElement parent, const QString& name, const QString& bic) {
    return WriteWithAttribute(parent, name, QStringLiteral("IdentificationSchemeName"), QStringLiteral("BIC"), bic);
}

QString ToPartyIdentifier(const QString& vatNumber) {
    qsizetype start = 0;
    // "FI12345678" has 10 characters and start is 2, so 7 digits go before the dash and the last
    // character after it: "1234567-8".
    if (vatNumber.startsWith(QLatin1String("FI")))
        start = 2;
    else if (vatNumber.startsWith(QLatin1String("0037")))
        start = 4;
    else
        return vatNumber;
    // The floor of 0 matters for an input that is little more than its prefix, because mid reads a
    // negative count as "up to the end".
    const qsizetype digits = qMax<qsizetype>(0, vatNumber.size() - start - 1);
    return vatNumber.mid(start, digits) + QLatin1Char('-') + vatNumber.right(1);
}

QString ToTaxCode(const QString& vatNumber) {
    const qsizetype dash = vatNumber.indexOf(QLatin1Char('-'));
    // "1234567-8" becomes "FI12345678". The dash is looked for first, so a dashed text never
    // reaches the prefix test.
    if (dash >= 0)
        return QStringLiteral("FI") + Undashed(vatNumber, dash);
    // The four characters of "0037" give way to "FI": "003712345678" becomes "FI12345678".
    if (vatNumber.startsWith(QLatin1String("0037")))
        return QStringLiteral("FI") + vatNumber.mid(4);
    return vatNumber;
}

QString ToOrganisationUnitNumber(const QString& vatNumber) {
    const qsizetype dash = vatNumber.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        return QStringLiteral("0037") + Undashed(vatNumber, dash);
    // The reverse of the step in ToTaxCode: "FI12345678" becomes "003712345678".
    if (vatNumber.startsWith(QLatin1String("FI")))
        return QStringLiteral("0037") + vatNumber.mid(2);
    return vatNumber;
}

} // namespace orvel
