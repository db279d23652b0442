#pragma once

#include "finance/xml_frame.h"

#include <QString>

namespace orvel {

// The element shapes of the Finvoice writers. Each appends one element to
// parent and returns it; an empty text still gives the element, empty.

// <name>text</name>
XmlElement WriteTextElement(XmlElement parent, const QString& name, const QString& text);
// <name Format="CCYYMMDD">date</name>; date is the text "yyyymmdd".
XmlElement WriteDateElement(XmlElement parent, const QString& name, const QString& date);
// <name AmountCurrencyIdentifier="currency">amount</name>
XmlElement WriteAmountElement(XmlElement parent, const QString& name, const QString& currency, const QString& amount);
// <name IdentificationSchemeName="IBAN">iban</name>, the IBAN trimmed and
// without spaces.
XmlElement WriteIbanElement(XmlElement parent, const QString& name, const QString& iban);
// <name IdentificationSchemeName="BIC">bic</name>, the BIC as given.
XmlElement WriteBicElement(XmlElement parent, const QString& name, const QString& bic);

// The three Finvoice identifiers of a party, all made from its one VAT-number
// field, which may hold the business id in any of its three forms: dashed
// ("1234567-8"), VAT number ("FI12345678") or e-invoice address
// ("003712345678"). Each converter turns the other two forms into its own and
// leaves its own form, and anything it does not recognise, unchanged.

// The business id form: "FI" or "0037" taken off and a dash put before the
// last character.
QString ToPartyIdentifier(const QString& vatNumber);
// The VAT-number form "FI" + eight digits. A dashed input keeps only the one
// character after its dash.
QString ToTaxCode(const QString& vatNumber);
// The e-invoice address form "0037" + eight digits. A dashed input keeps only
// the one character after its dash.
QString ToOrganisationUnitNumber(const QString& vatNumber);

} // namespace orvel
