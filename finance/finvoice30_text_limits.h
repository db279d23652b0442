#pragma once

#include "finance/xml_frame.h"

#include <QString>

namespace orvel {

// The length limits that the Finvoice 3.0 schema sets on a text element.
struct FinvoiceTextLimit {
    const char* element;
    int least;
    int most;
    bool token;          // the schema collapses blanks before it counts
    const char* caption; // the field as a user knows it; "" where the element name is all there is
};

// The limits of the element, or null when the schema sets none on it.
const FinvoiceTextLimit* Finvoice30TextLimit(const QString& element);

// A Finvoice file that its schema would refuse: not written. text() names the
// field, its length and the length the schema takes, in Finnish.
class FinvoiceFieldError : public XmlFileError {
public:
    using XmlFileError::XmlFileError;
};

// Every element under root whose text is shorter or longer than its
// Finvoice30TextLimit allows, in document order: throws FinvoiceFieldError for
// the first ("Verkkolaskua ei kirjoitettu: Laskutusasiakkaan nimi
// (BuyerOrganisationName) on 1 merkkiä pitkä, sallittu pituus on 2-70
// merkkiä"). The length is that of the text as the file carries it, control
// characters already left out.
void CheckFinvoice30TextLengths(const XmlElement& root);

} // namespace orvel
