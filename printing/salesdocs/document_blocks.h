#pragma once

namespace orvel {

class TUIQ3Myyntulo;

// The blocks of a sales document's page header and rows on the print form,
// and the builder that composes a document kind from them and from the footer
// blocks (footer_blocks.h). Positions are millimetres inside the band; a
// block line n lies at n x LineHeight. Every item applies the layout's shown
// flag and offsets of its id.

// Lays the document of kind (DocumentPrintKind) out with the kind's builder;
// cash builds a cash invoice. Throws std::invalid_argument when the form has
// no document (SetOrder).
void BuildSalesDocument(TUIQ3Myyntulo& form, int kind, bool cash = false);

// The title, captions and prefix texts of a caption set (CaptionSet).
void SetDefaultCaptions(TUIQ3Myyntulo& form, int captionSet);
// The default column headings of the form's kind.
void SetColumnCaptions(TUIQ3Myyntulo& form);

// The company's name, address, phone, home page, fax and e-mail (items 1 to
// 11) from left; nothing when skip (pre-printed paper) is set.
void PlaceCompanyHeader(TUIQ3Myyntulo& form, bool skip, double left);
// The address blocks from firstLine: with invoicingLeft the invoicing address
// is in the left block and the delivery address in the right one, otherwise
// the other way round, and then both blocks print a phone.
void PlaceLeftAddress(TUIQ3Myyntulo& form, bool invoicingLeft, double firstLine, double left);
void PlaceRightAddress(TUIQ3Myyntulo& form, bool invoicingLeft, double firstLine, double left);

// The row columns. PlaceColumns1to5 places the headings of the shown columns
// 1 to 5 from x at headingTop and their cells on row line rowLine of the
// detail band, and gives the width of one character (charWidth); with
// TwoLineRows the name, quantity and unit take the next heading and row line,
// the name starting under the product number. PlaceColumns6to11 goes on from
// x with columns 6 to 11 (and the fixed cell of a row without VAT). x is the
// running left edge. A column is as wide as its characters, or as its heading
// when that is wider, so no two headings run together; when the kind's
// columns would not fit between x and the band's right edge the character is
// narrowed until they do.
void PlaceColumns1to5(TUIQ3Myyntulo& form, double rowLine, double& charWidth, double headingTop, double& x);
void PlaceColumns6to11(TUIQ3Myyntulo& form, double rowLine, double charWidth, double headingTop, double& x);
// One more column of heading n (1 to 14) with its cell, characters wide, at x
// when the layout shows column shownBy; x moves past it.
// The delivery note's shelf-place, delivered and back-order columns, and its
// price, VAT-percent and currency columns when the print settings ask for
// delivery-note prices; each only when the layout shows it.
void PlaceDeliveryNoteColumns(TUIQ3Myyntulo& form, double rowLine, double charWidth, double headingTop, double& x);
void PlaceExtraColumn(TUIQ3Myyntulo& form, int heading, int cell, int shownBy, double characters, bool rightAligned,
                      double rowLine, double charWidth, double headingTop, double& x);

} // namespace orvel
