#pragma once

namespace orvel {

class TUIQ3Myyntulo;

// The blocks of the page footer band of a sales document. Every block takes
// the first line it may use (lines of LineHeight from the band's top) and
// applies the layout's shown flag and offsets to each item (ids 401-515).

// Separator lines, the company's bank accounts (withBanks) and the company
// columns; nothing when skip (pre-printed paper) is set. giroMode is the
// invoice base layout (1: the bank area is on the paper). Returns the number
// of bank lines.
int PlaceFooter(TUIQ3Myyntulo& form, bool skip, bool withBanks, int giroMode, double firstLine, double left);
// The configured bank accounts in columns of names, numbers, IBANs and BICs
// from line + 1; names and numbers only on domestic documents. Returns the
// number of rows.
int PlaceBankBlock(TUIQ3Myyntulo& form, double line);

// The text lines of the document kind (type 1 delivery note, 2 invoice with
// the cash-day text, 3 clause), one under the other from line; line moves past
// them and one more. Nothing when show is false.
void PlaceDocumentTexts(TUIQ3Myyntulo& form, bool show, int type, double& line, double left);
// The reminder text chosen by the form's ReminderText (2: none).
void PlaceReminderText(TUIQ3Myyntulo& form, double& line, double left);
// The reminder fee, invoice discounts, charges, the sales and VAT breakdowns
// and the totals, in the amount column at the band's right edge.
void PlaceTotals(TUIQ3Myyntulo& form, double& line, double left);
// The bank giro form at the foot of an invoice: left part at left, right part
// at rightLeft. Sets the footer band height and places the bank barcode.
void PlaceGiroForm(TUIQ3Myyntulo& form, double firstLine, double left, double rightLeft);

} // namespace orvel
