#pragma once

#include <QString>

namespace orvel {

class DocumentForm;

// The company's own blocks of a printed document: its name, address and
// contacts at the head, and at the foot its address, contacts, business id,
// domicile and bank accounts. Every item applies the layout's shown flag and
// offsets of its id; lines are of the form's LineHeight from the band's top.

// Items 1 to 11 from left: the invoicing name (right of a sized logo unless
// the layout places item 1), street, postal line (with a blank and
// postalSuffix after it when one is given), phone, home page, fax and e-mail
// with their captions. Nothing when skip (pre-printed paper) is set.
void PlaceCompanyHeaderBlock(DocumentForm& form, bool skip, double left, const QString& postalSuffix);

struct CompanyFooterPlacement {
    bool skip = false;      // pre-printed paper carries the footer itself
    bool withBanks = true;  // the bank block between the two rules
    bool firstRule = true;  // the rule above the footer (item 401)
    bool secondRule = true; // the rule under the bank block (item 498)
    bool domestic = true;   // bank names and domestic numbers only at home
    double firstLine = 0;
    double left = 0;
    QString postalSuffix; // after the company's postal line
};

// The rules, the bank block and the company columns (items 401 to 416).
// Returns the number of bank lines (0 when skipped or without banks).
int PlaceCompanyFooterBlock(DocumentForm& form, const CompanyFooterPlacement& placement);

// The configured bank accounts in columns of names, numbers (domestic
// documents only), IBANs and BICs from line + 1 (items 418 to 426, 499, 501
// to 508). Returns the number of rows.
int PlaceBankAccounts(DocumentForm& form, double line, bool domestic);

} // namespace orvel
