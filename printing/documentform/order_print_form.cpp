/*
 * Prints an order document: address blocks, column headings, one detail line per row and a footer
 * with the total. The report engine drives it through callbacks set in the constructor: the row
 * callbacks move current_, the detail band fills its cells from that row, and each page start sets
 * the page number and the footer totals. A layout is loaded at most once and changes captions,
 * columns and offsets that the placing methods read, so it has to be loaded before they run.
 * Prepare runs the report twice, because the last page is known only after the pages have been
 * counted.
 */
#include "printing/documentform/order_print_form.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/object_list.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_objects.h"
#include "data/sales/offer_objects.h"
#include "platform/print/page_setup.h"
#include "printing/documentform/company_blocks.h"
#include "printing/documentform/layout_loading.h"

#include <QStringList>

#include <algorithm>

namespace orvel {

TUIQ3Tilaustulo::TUIQ3Tilaustulo(int headerEntries) : DocumentForm(headerEntries) {
    CountryText = QStringLiteral("FINLAND");
    LoadLogo();
    // The callbacks hold this. The form can be neither copied nor moved, so the pointer stays
    // right as long as the report lives inside the form.
    Tuloste.beforeRun = [this] { TulosteBeforePrint(); };
    Tuloste.onPageStart = [this](int pageNumber) { TulosteStartPage(pageNumber); };
    // Rows start before the first one because nextRow increments before it tests: with 3 rows it
    // yields 0, 1 and 2, then stops at 3.
    Tuloste.resetRows = [this] { current_ = -1; };
    Tuloste.nextRow = [this] { return ++current_ < PrintRowCount(); };
    BandData->beforePrint = [this] {
        FillRowValues();
        return true;
    };
}

TUIQ3Tilaustulo::~TUIQ3Tilaustulo() = default;

// Puts the built-in Finnish captions back, overwriting whatever a layout has set. It therefore
// belongs before LoadLayout, which reads the layout only once and would not restore the replaced
// texts.
void TUIQ3Tilaustulo::InitCaptions() {
    PageCaption = QStringLiteral("Sivu");
    CountryText = QStringLiteral("FINLAND");
    PhoneCaption = QStringLiteral("Puhelin : ");
    WwwCaption = QStringLiteral("Kotisivu : ");
    FaxCaption = QStringLiteral("Faksi : ");
    EmailCaption = QStringLiteral("Email : ");
    FooterPhoneCaption = QStringLiteral("Puhelin : ");
    FooterFaxCaption = QStringLiteral("Faksi : ");
    FooterEmailCaption = QStringLiteral("Email : ");
    BusinessIdCaption = QStringLiteral("Y-tunnus : ");
    DomicileCaption = QStringLiteral("Kotipaikka : ");
    BanksCaption = QStringLiteral("Pankit : ");
    VatInclCaption = QStringLiteral("Sis. alv % ");
    FooterLabel(QStringLiteral("FOtsIBAN")).text = QStringLiteral("IBAN");
    FooterLabel(QStringLiteral("FOtsBIC")).text = QStringLiteral("BIC");
}

namespace {

// The labels whose caption a layout row's text replaces, by item.
struct OrderFormCaptionLabel {
    int id;
    const char* label;
};
// Ids from 401 up name footer labels and lower ones header labels; ApplyLayoutField picks the band
// by that limit.
constexpr OrderFormCaptionLabel kOrderFormCaptionLabels[] = {
    {12, "HOtLomake"},       {13, "HOtKopio"},     {15, "HOtNumero"},     {17, "HOtPaiva"},
    {21, "HOtOtsikkoVas"},   {27, "HOtsVasenpuh"}, {29, "HOtOtsikkoOik"}, {38, "HOtTilausnumero"},
    {40, "HOtTilausmerkki"}, {42, "HOtToimehto"},  {44, "HOtToimtapa"},   {46, "HOtSidosno"},
    {48, "HOtViitteemme"},   {60, "HOtMaksuehto"}, {71, "HOtToimpaiva"},  {73, "HOtKasittelija"},
    {447, "FOtsMaksu"},
};

} // namespace

// Applies one row in two steps: the shared layout state first, then what only this form has,
// namely label captions, the row font and the country text. An empty text leaves the caption of
// the label alone.
void TUIQ3Tilaustulo::ApplyLayoutField(const DO3Lomkentta& row) {
    Layout.ApplyLayoutField(row);
    if (!row.TEKSTI.isEmpty()) {
        for (const OrderFormCaptionLabel& caption : kOrderFormCaptionLabels) {
            if (caption.id == row.KENTTANO) {
                TextItem& label = caption.id >= 401 ? FooterLabel(QString::fromLatin1(caption.label))
                                                    : HeaderLabel(QString::fromLatin1(caption.label));
                label.text = row.TEKSTI;
            }
        }
    }
    switch (row.KENTTANO) {
    case LayoutItem::RowFont:
        if (row.ARVO >= RowFontChoice::Row && row.ARVO <= RowFontChoice::Small)
            SetRowFont(RowFontOfChoice(row.ARVO));
        break;
    // The same text has already become the layout's postal suffix in Layout.ApplyLayoutField; here
    // it also replaces the country used for foreign documents.
    case LayoutItem::PostalAddressText:
        if (!row.TEKSTI.isEmpty())
            CountryText = row.TEKSTI;
        break;
    default:
        break;
    }
}

void TUIQ3Tilaustulo::LoadLayout(std::int32_t partyId, std::int16_t printType, std::int16_t defaultFormNo) {
    if (Layout.LayoutLoaded)
        return;
    // Set before the lookup, so a layout that is missing or unreadable is not searched for again
    // on the next call.
    Layout.LayoutLoaded = true;
    // The party's own layout wins; the default form number counts only when the party has none.
    // With neither, the built-in positions stay.
    const std::int32_t layoutId = PartyLayoutId(partyId, printType);
    if (layoutId == 0 && defaultFormNo == 0)
        return;
    std::unique_ptr<CVEK3Oblist> rows = ReadLayoutFields(printType, defaultFormNo, layoutId);
    if (rows == nullptr)
        return;
    // Goes through this form's ApplyLayoutField and not through Layout.ApplyLayoutFields, which
    // would leave out the label captions, the row font and the country text.
    for (int i = 0; i < rows->Count(); ++i) {
        if (const auto* row = rows->ItemAs<DO3Lomkentta>(i))
            ApplyLayoutField(*row);
    }
    // The captions a layout row's text replaces.
    ApplyLayoutCaptions();
}

// Shows the comment cell and columns 1 to 11 and hides the fixed cells 12 to 14. It overwrites the
// flags a layout has set, so it has to run before the layout is loaded.
void TUIQ3Tilaustulo::ResetColumns() {
    Layout.HideAllColumns();
    for (int n = 0; n <= 11; ++n)
        Layout.SetColumnShown(n, true);
}

// Writes the built-in heading texts, column 1 from array index 0. It replaces headings taken from
// a layout, so ApplyLayoutCaptions has to come after it. The texts hold Finnish letters and are
// decoded as UTF-8.
void TUIQ3Tilaustulo::SetDefaultColumnCaptions() {
    static const char* const headings[] = {"Ryhmä", "Tuotenumero", "Tuotenimi", "Määrä",    "Yks.", "A-hinta",
                                           "Alen.", "Yht ei alv.", "Alv",       "Riviyht.", "Alv%"};
    for (int n = 1; n <= 11; ++n)
        HeaderLabel(RowHeadingName(n)).text = QString::fromUtf8(headings[n - 1]);
}

// Only a foreign document hands the country text to the company block; a domestic one passes a
// null string.
void TUIQ3Tilaustulo::PlaceCompanyHeader(bool preprinted, bool foreign, double x) {
    PlaceCompanyHeaderBlock(*this, preprinted, x, foreign ? CountryText : QString());
}

double TUIQ3Tilaustulo::PlaceLeftAddress(const DO3Sidos* party, bool foreign, int phoneKind, double x, double line) {
    const double lh = LineHeight;
    // A null text keeps what the label already holds, which is how captions from a layout survive.
    // An empty but non-null text clears it, so a missing party passes QString("") and leaves no
    // old address behind.
    auto put = [&](const QString& name, int id, const QString& text, const QFont& font, double at) -> TextItem& {
        TextItem& label = HeaderLabel(name);
        if (!text.isNull())
            label.text = text;
        label.font = font;
        label.autoSize = true;
        PlaceHeaderItem(label, id, x, at * lh);
        return label;
    };
    put(QStringLiteral("HOtOtsikkoVas"), 21, QString(), NormalFont, line + 0.5);
    const DO3Sidososoite* address = party != nullptr ? party->Address.get() : nullptr;
    put(QStringLiteral("HTKeVasennimi"), 22, party != nullptr ? party->NIMI : QString(""), CustomerFont, line + 1.5);
    put(QStringLiteral("HTKeVasenosasto"), 23, party != nullptr ? party->NIMI2 : QString(""), CustomerFont, line + 2.5);
    double at = line + 2.5;
    TextItem& office = HeaderLabel(QStringLiteral("HTKeVasentoimipiste"));
    if (party != nullptr && !party->NIMI3.isEmpty())
        put(QStringLiteral("HTKeVasentoimipiste"), 78, party->NIMI3, CustomerFont, at += 1);
    else
        office.enabled = false;
    put(QStringLiteral("HTKeVasenkatu"), 24, address != nullptr ? address->LAHIOSOITE : QString(""), CustomerFont,
        at += 1);
    put(QStringLiteral("HTKeVasenposti"), 25, address != nullptr ? address->POSTIOSOITE : QString(""), CustomerFont,
        at += 1);
    TextItem& country = HeaderLabel(QStringLiteral("HTKeVasenmaa"));
    if (foreign)
        put(QStringLiteral("HTKeVasenmaa"), 26, address != nullptr ? address->MAA : QString(""), CustomerFont, at += 1);
    else
        country.enabled = false;
    TextItem& phoneCaption = HeaderLabel(QStringLiteral("HOtsVasenpuh"));
    TextItem& phone = HeaderLabel(QStringLiteral("HTKeVasenpuh"));
    // Kind 1 prints the phone and kind 2 the fax. With other values both labels are switched off
    // and no line is used.
    if (phoneKind != 1 && phoneKind != 2) {
        phoneCaption.enabled = false;
        phone.enabled = false;
        return at;
    }
    at += 1;
    put(QStringLiteral("HOtsVasenpuh"), 27, QString(), NormalFont, at);
    // Only a party with a master row has a phone and a fax.
    const auto* withPhone = dynamic_cast<const DO3Sidosdet*>(party);
    const QString number = withPhone == nullptr ? QString("") : phoneKind == 1 ? withPhone->PUHELIN : withPhone->FAKSI;
    put(QStringLiteral("HTKeVasenpuh"), 28, number, CustomerFont, at);
    // The value follows its caption, moved by its own offset.
    phone.geometry.moveLeft(TextWidthMm(phoneCaption) + Layout.HeaderX(28));
    return at;
}

// Works like PlaceLeftAddress, with the same line steps and the same null-text rule, but has no
// phone line. The returned line is that of the country when foreign, else that of the postal
// address.
double TUIQ3Tilaustulo::PlaceRightAddress(const DO3Sidos* party, bool foreign, double x, double line) {
    const double lh = LineHeight;
    auto put = [&](const QString& name, int id, const QString& text, const QFont& font, double at) {
        TextItem& label = HeaderLabel(name);
        if (!text.isNull())
            label.text = text;
        label.font = font;
        label.autoSize = true;
        PlaceHeaderItem(label, id, x, at * lh);
    };
    put(QStringLiteral("HOtOtsikkoOik"), 29, QString(), NormalFont, line + 0.5);
    const DO3Sidososoite* address = party != nullptr ? party->Address.get() : nullptr;
    put(QStringLiteral("HTKeOikeanimi"), 30, party != nullptr ? party->NIMI : QString(""), CustomerFont, line + 1.5);
    put(QStringLiteral("HTKeOikeaosasto"), 31, party != nullptr ? party->NIMI2 : QString(""), CustomerFont, line + 2.5);
    double at = line + 2.5;
    if (party != nullptr && !party->NIMI3.isEmpty())
        put(QStringLiteral("HTKeOikeatoimipiste"), 79, party->NIMI3, CustomerFont, at += 1);
    else
        HeaderLabel(QStringLiteral("HTKeOikeatoimipiste")).enabled = false;
    put(QStringLiteral("HTKeOikeakatu"), 32, address != nullptr ? address->LAHIOSOITE : QString(""), CustomerFont,
        at += 1);
    put(QStringLiteral("HTKeOikeaposti"), 33, address != nullptr ? address->POSTIOSOITE : QString(""), CustomerFont,
        at += 1);
    if (foreign) {
        // A party without a record (a contact person) has no country of its own.
        const QString country =
            party != nullptr && party->RecordId != 0 && address != nullptr ? address->MAA : CountryText;
        put(QStringLiteral("HTKeOikeamaa"), 34, country, CustomerFont, at += 1);
    } else {
        HeaderLabel(QStringLiteral("HTKeOikeamaa")).enabled = false;
    }
    return at;
}

// Places the first five columns from left to right, starting at x. On return charWidth and x are
// ready for the first PlaceAmountColumn call. Heading texts have to be set before this, since they
// can widen a column.
void TUIQ3Tilaustulo::PlaceColumns1to5(double dataLine, double& charWidth, double& x, double headingTop) {
    // The average width of a digit in the row font, measured over ten of them and scaled by the
    // layout's factor.
    charWidth = TextWidthMm(RowFont, QStringLiteral("8888888888")) / 10.0 * Layout.ColumnWidthFactor;
    const SettingsValues& s = Settings();
    // Widths in characters. The two product columns grow by 11/12 of a character for each
    // character of the configured length: a name length of 24 gives 23, and 36 gives 34.
    const double widths[] = {5.0, (s.ProductNumberLength - 12) * 11.0 / 12.0 + 12.0,
                             (s.ProductNameLength - 24) * 11.0 / 12.0 + 23.0, 9.0, 4.0};
    for (int n = 1; n <= 5; ++n) {
        TextItem& heading = HeaderLabel(RowHeadingName(n));
        TextItem& cell = DataLabel(RowCellName(n));
        heading.font = RowFont;
        cell.font = RowFont;
        // A hidden column does not advance x, so the following columns close the gap.
        if (!Layout.ColumnShown(n)) {
            heading.enabled = false;
            continue;
        }
        const Qt::Alignment align = (n == RowCell::Quantity ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        // Never narrower than its heading, so no heading is cut.
        const double width = std::max(widths[n - 1] * charWidth, TextWidthMm(heading));
        heading.enabled = true;
        heading.autoSize = false;
        heading.alignment = align;
        heading.geometry = QRectF(x, headingTop, width, LineHeight);
        cell.alignment = align;
        cell.geometry = QRectF(x, dataLine * LineHeight, width, LineHeight);
        // One character width separates neighbouring columns.
        x += width + charWidth;
    }
    TextItem& comment = DataLabel(RowCellName(RowCell::Comment));
    comment.font = RowFont;
    comment.geometry =
        QRectF(DataLabel(RowCellName(1)).geometry.left(), dataLine * LineHeight, BandWidth(), LineHeight);
}

// Places one amount heading at x and moves x past it, or leaves x alone when the column is hidden.
// The cell gets only its width and alignment here; its left edge follows from AlignAmountCells
// when rows print.
void TUIQ3Tilaustulo::PlaceAmountColumn(int n, double characters, double charWidth, double headingTop, double& x) {
    TextItem& heading = HeaderLabel(RowHeadingName(n));
    TextItem& cell = DataLabel(RowCellName(n));
    heading.font = RowFont;
    cell.font = RowFont;
    if (!Layout.ColumnShown(n)) {
        heading.enabled = false;
        return;
    }
    // Never narrower than its heading, so no heading is cut.
    const double width = std::max(characters * charWidth, TextWidthMm(heading));
    heading.enabled = true;
    heading.autoSize = false;
    heading.alignment = Qt::AlignRight | Qt::AlignTop;
    heading.geometry = QRectF(x, headingTop, width, LineHeight);
    cell.alignment = Qt::AlignRight | Qt::AlignTop;
    cell.geometry.setWidth(width);
    x += width + charWidth;
}

// Returns the number of lines, so the caller can reserve height for them. Only CR LF pairs are
// counted as breaks, and an empty text counts as one line.
int TUIQ3Tilaustulo::FillMemoLines(TextItem& memo, const QString& text) {
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    memo.text = lines.join(QLatin1Char('\n'));
    memo.autoSize = false;
    memo.clip = false;
    return static_cast<int>(lines.size());
}

int TUIQ3Tilaustulo::PlaceFooter(bool preprinted, bool withBanks, bool foreign, double line, double x) {
    CompanyFooterPlacement placement;
    placement.skip = preprinted;
    placement.withBanks = withBanks;
    placement.domestic = !foreign;
    placement.firstLine = line;
    placement.left = x;
    return PlaceCompanyFooterBlock(*this, placement);
}

// The layout has the last word: a marker hidden by header item 13 stays off even for a copy.
void TUIQ3Tilaustulo::ShowCopyMarker() {
    HeaderLabel(QStringLiteral("HOtKopio")).enabled = Layout.HeaderShown(13);
}

// Gives the live text of the cell and not a copy. A price hook writes the unit price through it,
// and GetPrintRow reads it back from cell 6.
QString& TUIQ3Tilaustulo::RowCellText(int cell) {
    return DataLabel(RowCellName(cell)).text;
}

QString TUIQ3Tilaustulo::VatCodeDescription(const DO3Tilausrivi& row) const {
    return row.VatCode != nullptr ? row.VatCode->ALVKUVAUS : QString();
}

void TUIQ3Tilaustulo::AlignAmountCells() {
    // The amount cells take the left and width of their headings, wherever
    // the deriving form put the headings.
    for (int n = 6; n <= 11; ++n) {
        const TextItem& heading = HeaderLabel(RowHeadingName(n));
        TextItem& cell = DataLabel(RowCellName(n));
        // QRectF::setLeft keeps the right edge and so changes the width, which is why the width is
        // set after it.
        cell.geometry.setLeft(heading.geometry.left());
        cell.geometry.setWidth(heading.geometry.width());
        cell.alignment = heading.alignment;
    }
    const TextItem& net = HeaderLabel(RowHeadingName(8));
    TextItem& fixed = DataLabel(RowCellName(RowCell::Fixed1));
    // Saved first, because moving the left edge below would change it.
    const double width = fixed.geometry.width();
    fixed.geometry.setLeft(net.geometry.right() + 20.0);
    // Cuts the text cell at the band's right edge. In a band of 190 mm with its left at 150, a
    // width of 60 becomes 40; a left edge beyond the band gives 0.
    fixed.geometry.setWidth(std::max(std::min(width, BandWidth() - fixed.geometry.left()), 0.0));
}

// This default only calculates the amounts and writes no price into cell 6, so the unit price
// stays empty and its cell is not shown.
void TUIQ3Tilaustulo::SetRowPrice(DO3Tilausrivi& row) {
    row.CalcAmounts();
}

// Without a document there are no rows, so nextRow ends at once and no detail line prints.
int TUIQ3Tilaustulo::PrintRowCount() const {
    const DO3Tilaus* document = GetDocument();
    return document != nullptr ? document->GetRowCount() : 0;
}

double TUIQ3Tilaustulo::DocumentTotal() const {
    const DO3Tilaus* document = GetDocument();
    return document != nullptr ? document->TARJOUSYHT : 0.0;
}

// Copies a document row into the form's print row. It returns false without a document or row; a
// comment row carries only its text, and a row without quantity stops before the amounts, leaving
// those fields at their defaults.
bool TUIQ3Tilaustulo::GetPrintRow(int index, OrderPrintRow& out) {
    const DO3Tilaus* document = GetDocument();
    DO3Tilausrivi* row = document != nullptr ? document->GetRow(index) : nullptr;
    if (row == nullptr)
        return false;
    if (row->IsComment) {
        out.comment = true;
        out.text = row->TEKSTI;
        return true;
    }
    auto number = [](double value) { return QString::number(value, 'f', 2); };
    out.group = row->Group != nullptr ? row->Group->Code : QString();
    out.productNumber = row->TUOTETUNNUS;
    out.productName = row->TUOTENIMI;
    out.quantity = row->MAARA;
    out.unit = row->YKSIKKO;
    if (IsZeroAt(row->MAARA, 2))
        return true;
    // Emptied before the hook runs, so a hook that writes nothing yields an empty price and not
    // the one of an earlier row. SetRowPrice must also come before the amounts are read, as it
    // calculates them.
    RowCellText(6).clear();
    SetRowPrice(*row);
    out.unitPrice = RowCellText(6);
    out.discount = row->ALENNUS;
    out.net = number(row->NetAmount);
    out.vat = number(row->VatAmount);
    out.gross = number(row->GrossAmount);
    out.rate = row->VatCode != nullptr ? row->VatCode->ALVPROS : 0.0;
    out.rateText = number(out.rate);
    out.vatCodeText = VatCodeDescription(*row);
    return true;
}

// Fills the detail cells for the row at current_. The same labels serve all rows, so they are
// switched off and emptied first; whatever is not shown again below stays blank.
void TUIQ3Tilaustulo::FillRowValues() {
    for (int cell = 0; cell < RowCell::Count; ++cell) {
        TextItem& label = DataLabel(RowCellName(cell));
        label.enabled = false;
        label.text.clear();
    }
    OrderPrintRow row;
    if (current_ < 0 || current_ >= PrintRowCount() || !GetPrintRow(current_, row))
        return;
    // The price hook of the default rows writes into the price cell.
    for (int cell = 0; cell < RowCell::Count; ++cell)
        DataLabel(RowCellName(cell)).text.clear();
    // Showing a cell still depends on its column flag, so a hidden column stays off although its
    // text is set.
    auto show = [&](int cell, const QString& text) {
        TextItem& label = DataLabel(RowCellName(cell));
        label.enabled = Layout.ColumnShown(cell);
        label.text = text;
    };
    if (row.comment) {
        show(RowCell::Comment, row.text);
        return;
    }
    // A row without group, number and name prints as an empty line, whatever its quantity.
    if (row.group.isEmpty() && row.productNumber.isEmpty() && row.productName.isEmpty())
        return;
    show(1, row.group);
    show(2, row.productNumber);
    show(3, row.productName);
    if (!IsZeroAt(row.quantity, 2))
        show(4, QString::number(row.quantity, 'f', 2));
    show(5, row.unit);
    if (IsZeroAt(row.quantity, 2))
        return;
    // Done once per run, at the first row that has a quantity. By then the deriving form has
    // placed its headings; TulosteBeforePrint clears the flag because a new Build may move them.
    if (!RowColumnsAligned) {
        AlignAmountCells();
        RowColumnsAligned = true;
    }
    show(6, row.unitPrice);
    DataLabel(RowCellName(6)).enabled = Layout.ColumnShown(6) && !row.unitPrice.isEmpty();
    show(7, row.discount);
    show(8, row.net);
    // At a zero VAT rate the description of the VAT code takes the place of the VAT, gross and
    // rate columns.
    if (IsZeroAt(row.rate, 2)) {
        show(RowCell::Fixed1, row.vatCodeText);
        return;
    }
    show(9, row.vat);
    show(10, row.gross);
    show(11, row.rateText);
}

// The caption and the currency appear only on the last page. The amount label prints on the others
// too, with "./.." in place of the total.
void TUIQ3Tilaustulo::ShowFooterTotals(bool lastPage) {
    TextItem& caption = FooterLabel(QStringLiteral("FOtsMaksu"));
    TextItem& currency = FooterLabel(QStringLiteral("FOtsValMaksu"));
    TextItem& amount = FooterLabel(QStringLiteral("FTKeMaksu"));
    caption.enabled = lastPage && Layout.FooterShown(447);
    currency.enabled = lastPage && Layout.FooterShown(449);
    const double rtfShift = RtfLayout ? 30.0 : 0.0;
    currency.geometry.moveLeft(AmountColumnX + Layout.FooterX(449) - rtfShift);
    amount.enabled = Layout.FooterShown(448);
    amount.text = lastPage ? QString::asprintf("%11.2lf", DocumentTotal()).trimmed() : QStringLiteral("./..");
    amount.alignment = Qt::AlignRight | Qt::AlignTop;
    amount.autoSize = false;
    // Right-aligned in the amount column, ending before the currency caption
    // as the other totals do.
    const double width = TextWidthMm(amount);
    // The right edge is fixed and the left follows from the text width, so the text has to be set
    // before it is measured. With AmountColumnX 180, no offset and a width of 15 mm the amount
    // runs from 163 to 178; RTF output moves it 30 mm to the left.
    const double right = AmountColumnX - 2.0 + Layout.FooterX(448) - rtfShift;
    amount.geometry = QRectF(right - width, amount.geometry.top(), width, LineHeight);
}

// Runs before each pass, so the counting pass leaves neither its page counter nor its column
// alignment to the final one.
void TUIQ3Tilaustulo::TulosteBeforePrint() {
    RowColumnsAligned = false;
    PageCounter = 0;
}

void TUIQ3Tilaustulo::TulosteStartPage(int pageNumber) {
    const int pageNo = PlacePageNumber(pageNumber);
    // PageCount is 0 during the counting pass, so no page is taken for the last one there and the
    // total does not print yet.
    ShowFooterTotals(pageNo == PageCount);
}

// The first pass only counts pages; the second prints with the count known. For 3 pages, page 3
// then matches PageCount and gets the total. Build runs before both passes, so it has to be
// repeatable without adding up positions or texts.
PreparedDocument TUIQ3Tilaustulo::Prepare() {
    PageCount = 0;
    Build();
    PageCount = Tuloste.Prepare().PageCount();
    Build();
    return Tuloste.Prepare();
}

// Sets text, font and position of a header label in one call; line is in text lines and x in
// millimetres. A null text keeps the present caption, while an empty one clears it.
TextItem& TUIQ3Tilaustulo::PutHeaderText(const char* name, int id, const QString& text, const QFont& font, double x,
                                         double line) {
    TextItem& label = HeaderLabel(QString::fromLatin1(name));
    if (!text.isNull())
        label.text = text;
    label.font = font;
    label.autoSize = true;
    PlaceHeaderItem(label, id, x, line * LineHeight);
    return label;
}

// Follows PutHeaderText for the footer band, but also sets left alignment, since a footer label
// may have been right-aligned before, as ShowFooterTotals does with the amount.
TextItem& TUIQ3Tilaustulo::PutFooterText(const char* name, int id, const QString& text, const QFont& font, double x,
                                         double line) {
    TextItem& label = FooterLabel(QString::fromLatin1(name));
    if (!text.isNull())
        label.text = text;
    label.font = font;
    label.autoSize = true;
    label.alignment = Qt::AlignLeft | Qt::AlignTop;
    PlaceFooterItem(label, id, x, line * LineHeight);
    return label;
}

// The layout's offsets move the rule without shortening it: it keeps the full band width, and its
// zero height makes it horizontal.
void TUIQ3Tilaustulo::PutHeaderRule(const char* name, int id, double line) {
    LineItem& item = HeaderLine(QString::fromLatin1(name));
    item.enabled = Layout.HeaderShown(id);
    item.geometry = QRectF(Layout.HeaderX(id), line * LineHeight + Layout.HeaderY(id), BandWidth(), 0);
}

} // namespace orvel
