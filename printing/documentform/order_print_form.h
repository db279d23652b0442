#pragma once

#include "printing/documentform/document_form.h"

#include <QString>

#include <array>
#include <cstdint>

namespace orvel {

class DO3Lomkentta;
class DO3Sidos;
class DO3Tilaus;
class DO3Tilausrivi;

// The print form of documents held as a DO3Tilaus (a header with its product
// and comment rows): offers, and purchase orders to come. It owns what every
// such document shares on paper: the company header, the two party address
// blocks, the first five row columns and the values of every row, the company
// footer with the bank accounts, the amount due, page numbers, the copy marker
// and the logo. A deriving form supplies the document (GetDocument) and the
// row price (SetRowPrice), places the blocks (each block takes its left x and
// first line, in lines of LineHeight) and its own labels, and builds the
// report before every pass.
//
// Rows print in the document's row order, one detail line each; the form
// reads them again on every pass.
// One detail line as the form prints it, whatever document row it comes
// from. The amounts are the texts their cells print.
struct OrderPrintRow {
    bool comment = false;
    QString text; // a comment row's text
    QString group;
    QString productNumber;
    QString productName;
    double quantity = 0;
    QString unit;
    QString unitPrice; // empty: no price printed
    QString discount;
    QString net;
    QString vat;
    QString gross;
    // The VAT percentage; zero at 2 decimals prints vatCodeText in the first
    // fixed cell in place of vat, gross and rateText.
    double rate = 0;
    QString rateText;
    QString vatCodeText;
};

class TUIQ3Tilaustulo : public DocumentForm {
public:
    // headerEntries: the layout's header items (90, or more for a form with
    // items of its own).
    explicit TUIQ3Tilaustulo(int headerEntries = AppliedPrintLayout::kSalesHeadEntries);
    ~TUIQ3Tilaustulo() override;

    // ---- the virtual operations, in their order

    // The document printed; null prints no rows.
    virtual const DO3Tilaus* GetDocument() const = 0;
    // The rows printed and the n-th of them (0-based; false: an empty line).
    // By default the document's rows, with the price of SetRowPrice.
    virtual int PrintRowCount() const;
    virtual bool GetPrintRow(int index, OrderPrintRow& row);
    // The amount due of the last page; by default the document's total.
    virtual double DocumentTotal() const;
    // The default captions: the shared ones (DocumentForm), CountryText
    // "FINLAND", and the bank block's "IBAN" and "BIC".
    virtual void InitCaptions();
    // Computes the row's amounts and writes the unit price into the row's
    // price cell (RowCellText(6)); called by the default GetPrintRow for
    // every product row whose quantity is not zero at 2 decimals.
    virtual void SetRowPrice(DO3Tilausrivi& row);
    // On each page start: the amount due (items 447 to 449) on the last page,
    // "./.." in its place on the others. A deriving form shows its own totals
    // and then calls this.
    virtual void ShowFooterTotals(bool lastPage);
    // One layout row: its placement and captions, column flags and headings,
    // the row font (1201) and the country word (1203). A deriving form
    // handles its own items after calling this.
    virtual void ApplyLayoutField(const DO3Lomkentta& row);

    // ---- operations for the deriving form

    // Once per form: the party's own layout of the print type (partyId not
    // 0), else the default layout number of that type (not 0), else none; its
    // rows go through ApplyLayoutField. A missing layout shows the layout
    // register's not-found message and the defaults stay.
    void LoadLayout(std::int32_t partyId, std::int16_t printType, std::int16_t defaultFormNo);
    bool LayoutLoaded() const { return Layout.LayoutLoaded; }
    // Comment rows and columns 1 to 11 shown, the three fixed cells hidden.
    void ResetColumns();
    // "Ryhmä", "Tuotenumero", "Tuotenimi", "Määrä", "Yks.", "A-hinta",
    // "Alen.", "Yht ei alv.", "Alv", "Riviyht.", "Alv%".
    void SetDefaultColumnCaptions();

    // Items 1 to 11; nothing when preprinted. A foreign document's postal
    // line ends with a blank and CountryText.
    void PlaceCompanyHeader(bool preprinted, bool foreign, double x);
    // The address blocks from line: caption (items 21 / 29), names (22, 23,
    // 78 / 30, 31, 79; the third only when set), street and postal address,
    // the country on foreign documents (the party's, or CountryText for a
    // right-hand party without a record id), and on the left with phoneKind 1
    // or 2 the phone or fax with its caption. Return the last line used.
    double PlaceLeftAddress(const DO3Sidos* party, bool foreign, int phoneKind, double x, double line);
    double PlaceRightAddress(const DO3Sidos* party, bool foreign, double x, double line);
    // Headings of the shown columns 1 to 5 at headingTop from x, and their
    // cells on detail line dataLine, each column as wide as its characters or
    // its heading. charWidth becomes one character of the
    // row font (a tenth of "8888888888") times the layout's width factor; x
    // moves past the last column and one character more.
    void PlaceColumns1to5(double dataLine, double& charWidth, double& x, double headingTop);
    // One more column heading (column n, 6 to 11) with its cell, characters
    // wide (or as wide as its heading), at x when its flag is set; x moves
    // past it and one character.
    void PlaceAmountColumn(int n, double characters, double charWidth, double headingTop, double& x);
    // The memo's text: the lines of text split at CR LF (empty lines count).
    // Returns the number of lines.
    static int FillMemoLines(TextItem& memo, const QString& text);
    // The company footer and bank block from line; names and domestic
    // account numbers only on domestic documents. Returns the bank lines.
    int PlaceFooter(bool preprinted, bool withBanks, bool foreign, double line, double x);
    // The copy label (HOtKopio) on when header item 13 is shown.
    void ShowCopyMarker();

    // The cells of the current detail line (what the row query's calculated
    // fields hold): called for every line printed.
    void FillRowValues();
    // The text of a row cell of the current line (RowCell numbers).
    QString& RowCellText(int cell);

    // The report laid out: the first pass counts the pages, the second uses
    // the count. The deriving form builds before each pass (Build).
    virtual void Build() = 0;
    PreparedDocument Prepare();

    // Report events.
    void TulosteBeforePrint();
    void TulosteStartPage(int pageNumber);
    void TulosteAfterPrint() { PrintedFlag = true; }

    // The country word of foreign documents; layout row 1203 replaces it.
    QString CountryText;
    // The data fields of columns 6 to 11 were aligned to their headings in
    // this print run.
    bool RowColumnsAligned = false;
    // Where the amount column's currency captions stand (their left, mm).
    double AmountColumnX = 0;

protected:
    // A header or footer label of layout item id at x (mm) on a line of the
    // band (LineHeight apart), in its own width; a null text keeps the
    // label's text. Footer labels read left-aligned.
    TextItem& PutHeaderText(const char* name, int id, const QString& text, const QFont& font, double x, double line);
    TextItem& PutFooterText(const char* name, int id, const QString& text, const QFont& font, double x, double line);
    // A header rule of layout item id across the band on a line.
    void PutHeaderRule(const char* name, int id, double line);

private:
    void AlignAmountCells();
    QString VatCodeDescription(const DO3Tilausrivi& row) const;

    int current_ = -1;
};

} // namespace orvel
