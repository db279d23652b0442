#pragma once

namespace orvel {

class TUIQ3Myyntulo;

// The blocks of a sales document's page header and rows on the print form,
// and the builder that composes a document kind from them and from the footer
// blocks (footer_blocks.h). Positions are millimetres inside the band; a
// block line n lies at n x LineHeight. Every item applies the layout's shown
// flag and offsets of its id.

// Lays the document out: the first run gives the form its default captions,
// row font, columns and layout; every run places the blocks anew. Throws
// std::invalid_argument when the form has no document (SetOrder).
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

// Places the shown column headings from the form's row indent at headingTop
// and the row cells of the detail band under them; with TwoLineRows the name,
// quantity and unit take a second line. Returns the bottom of the headings.
double PlaceColumns(TUIQ3Myyntulo& form, double headingTop);

} // namespace orvel
