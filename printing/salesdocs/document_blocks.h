#pragma once

namespace orvel {

class TUIQ3Myyntulo;

// The blocks of a sales document on the print form: the company header, the
// document's title, number and dates, the invoicing and delivery addresses,
// the row columns, and the totals of the last page. The first run gives the
// form its default captions, row font, columns and layout; every run places
// the blocks anew with the layout's placement. Throws std::invalid_argument
// when the form has no document (SetOrder).
void BuildSalesDocument(TUIQ3Myyntulo& form, int kind, bool cash = false);

// The default texts of the document kind (title, captions, prefixes).
void SetDefaultCaptions(TUIQ3Myyntulo& form, bool cash);
// The default column headings of the form's kind.
void SetColumnCaptions(TUIQ3Myyntulo& form);
// Places the shown column headings from the form's row indent at headingTop
// and the row cells of the detail band under them; returns the bottom of the
// headings.
double PlaceColumns(TUIQ3Myyntulo& form, double headingTop);

} // namespace orvel
