#pragma once

#include <QString>

#include <initializer_list>

namespace orvel {

class TUIQ3Myyntulo;
class TextItem;
struct DocumentPrintLayout;

// The steps every document builder takes in the same way, each builder with
// values of its own: the first-run set-up, the print job's name and margins,
// and the header items of the order that the builders place on lines of the
// header band (line n at n x LineHeight, columns in mm from the band's left,
// every item with the layout's shown flag and offsets of its id).

// The column bases of the header items: the plain, cash and printed-giro
// invoices and the other documents, and the pre-printed giro invoice.
namespace HeaderColumn {
inline constexpr double Left = 0.0;
inline constexpr double LeftValue = 34.0;
inline constexpr double Right = 95.0;
inline constexpr double RightValue = 129.3;
inline constexpr double PreprintedLeftValue = 50.0;
inline constexpr double PreprintedRightValue = 141.0;
} // namespace HeaderColumn

// Sets the kind and, on the form's first run only, the caption set, the row
// font, the column captions and default columns and the layout; later runs
// keep what the first chose. Every order item of the header starts hidden, so
// a builder shows exactly what it places. Throws std::invalid_argument when
// the form has no document.
void BeginBuild(TUIQ3Myyntulo& form, int kind, int captionSet, bool cash);

// The print job's name, and the margins of the document's paper settings; a
// top margin beyond 23 mm prints at 23, so the header stays clear of the
// fields of pre-printed paper.
void SetReportTitle(TUIQ3Myyntulo& form, const QString& electronicTitle, const QString& title);
void SetPageMargins(TUIQ3Myyntulo& form, const DocumentPrintLayout& paper);

// A header label with text and font at column and line, by its layout id.
TextItem& PlaceHeaderText(TUIQ3Myyntulo& form, const char* name, int id, const QString& text, double column,
                          double line);
// A caption (its own text) and its value on one line.
void PlaceHeaderPair(TUIQ3Myyntulo& form, const char* caption, int captionId, const char* value, int valueId,
                     const QString& text, double captionColumn, double valueColumn, double line);
// Hides header labels.
void HideHeaderItems(TUIQ3Myyntulo& form, std::initializer_list<const char*> names);

// A rule of the header band on line, from left to the band's right edge.
void PlaceHeaderRule(TUIQ3Myyntulo& form, const char* name, int id, double line, double left = 0.0);

// The title in the heading font at column on line 0, and the copy and
// e-invoice marks beside it: the copy mark at copyColumn, or 5 mm right of a
// title that reaches it (unless copyKeepsColumn); the e-invoice mark 2 mm
// right of the copy mark. The marks keep what ShowCopyMarker made of them.
void PlaceTitle(TUIQ3Myyntulo& form, double column, double copyColumn, bool copyKeepsColumn = false);

// The document number beside "Numero" as six digits.
QString SixDigits(long number);

// The full name of a salesperson or handler; empty without one.
QString StaffName(const class DO3Henkkunta* person);

// Today as a document date.
QString TodayText();

// The footer's amount line on line: the caption 60 mm from the band's right
// edge, the currency and the amount that PlaceAmountDue fills in on every
// page. withCaption false leaves the caption where it is.
void PlaceAmountLine(TUIQ3Myyntulo& form, double line, bool withCaption = true);

// The list number as a Code 39 bar code in the header, beside the document's
// date; hidden when show is false.
void PlaceListBarcode(TUIQ3Myyntulo& form, bool show);

// The product bar code of the rows beside the product number (or, with a
// fixed size and ProductBarcodePosition, the name), on a detail band whose
// first text line is rowLine; hidden when show is false.
void PlaceProductBarcode(TUIQ3Myyntulo& form, bool show, double rowLine, double charWidth);

} // namespace orvel
