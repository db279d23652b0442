/*
 * Lays out an offer on the shared order form. BuildReport loads captions and layout, sets the
 * page, then places the header, the columns and the footer in that order, since the columns hang
 * from the final height of the header band. Positions are counted in lines of LineHeight and moved
 * on as blocks take room. What depends on the page or the row comes later: SetRowPrice fills the
 * price cell for each product row, and ShowFooterTotals shows the VAT summary on the last page if
 * BuildFooter found VAT to show.
 */
#include "printing/offers/offer_print_form.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/sales/offer_objects.h"
#include "platform/print/page_setup.h"
#include "printing/salesdocs/document_texts.h"
#include "registers/print_layouts_applier.h"

#include <algorithm>
#include <cmath>

namespace orvel {

namespace {

// The x of the right-hand column of the offer's header.
constexpr double kOfferHeaderValueX = 129.3;
// Captions on the right start here and their values at 129.3, which leaves 34.3 mm for a caption.
constexpr double kOfferHeaderCaptionX = 95.0;
// Values of the left-hand column, whose captions start at 0.
constexpr double kOfferDataValueX = 34.0;

// The VAT summary's labels and their footer items.
struct OfferSummaryLabel {
    const char* name;
    int id;
};
// ShowFooterTotals asks the layout about these item numbers, and BuildFooter places the same
// labels by the same numbers, so a change must be made in both.
constexpr OfferSummaryLabel kOfferSummaryLabels[] = {
    {"FOtsVeroton", 439},  {"FTKeVeroton", 440},  {"FOtsValVeroton", 441}, {"FOtsAlverit", 442},
    {"FTKeAlverit", 443},  {"FOtsAlvosuus", 444}, {"FTKeAlvosuus", 445},   {"FOtsValAlvosuus", 446},
    {"FOtsMyynerit", 490}, {"FTKeMyynerit", 491},
};

// A missing currency and a blank code both count as EUR.
QString OfferCurrencyCode(const DO3Tarjous& offer) {
    const QString code = offer.Currency != nullptr ? offer.Currency->VALUUTTATUNNUS.trimmed() : QString();
    return code.isEmpty() ? QStringLiteral("EUR") : code;
}

} // namespace

// Date 0 means none and gives an empty text. The week is padded to four digits, so a value of 503
// prints as "0503".
QString OfferDeliveryWeek(int deliveryDate) {
    if (deliveryDate == 0)
        return {};
    return QString::asprintf("%04d", DateToYearWeek(deliveryDate));
}

TUIQ3Tarjoustulo::TUIQ3Tarjoustulo() : TUIQ3Tilaustulo(kHeaderEntries) {}

TUIQ3Tarjoustulo::~TUIQ3Tarjoustulo() = default;

void TUIQ3Tarjoustulo::SetOffer(const DO3Tarjous* offer) {
    offer_ = offer;
}

const DO3Tilaus* TUIQ3Tarjoustulo::GetDocument() const {
    return offer_;
}

// The shared captions go in first, so the offer's own texts replace them where both set the same
// label.
void TUIQ3Tarjoustulo::InitCaptions() {
    TUIQ3Tilaustulo::InitCaptions();
    const std::pair<const char*, const char*> captions[] = {
        {"HOtLomake", "TARJOUS"},
        {"HOtKopio", "KOPIO"},
        {"HOtNumero", "Tarjousnumero"},
        {"HOtPaiva", "Päivä"},
        {"HOtOtsikkoVas", "Asiakas :"},
        {"HOtsVasenpuh", "Faksi : "},
        {"HOtOtsikkoOik", "Vastaanottaja :"},
        {"HOtTilausnumero", "Tilausnumero :"},
        {"HOtTilausmerkki", "Tilausmerkki"},
        {"HOtToimehto", "Toimitusehto"},
        {"HOtToimtapa", "Toimitustapa"},
        {"HOtSidosno", "Asiakasno"},
        {"HOtViitteemme", "Viitteemme"},
        {"HOtMaksuehto", "Maksuehto"},
        {"HOtToimpaiva", "Toimitusvko"},
        {"HOtKasittelija", "Käsittelijä"},
    };
    // The label names are plain ASCII, while the captions hold letters such as "ä" and must be
    // read as UTF-8.
    for (const auto& [name, text] : captions)
        HeaderLabel(QString::fromLatin1(name)).text = QString::fromUtf8(text);
    const std::pair<const char*, const char*> footerCaptions[] = {
        {"FOtsVeroton", "Yhteensä ei alv."},    {"FOtsAlverit", "Alverittely    : "}, {"FOtsAlvosuus", "Yhteensä alv."},
        {"FOtsMyynerit", "Tarjouserittely : "}, {"FOtsMaksu", "TARJOUS YHTEENSÄ"},
    };
    for (const auto& [name, text] : footerCaptions)
        FooterLabel(QString::fromLatin1(name)).text = QString::fromUtf8(text);
}

void TUIQ3Tarjoustulo::ApplyLayoutField(const DO3Lomkentta& row) {
    TUIQ3Tilaustulo::ApplyLayoutField(row);
    // A layout row without text leaves the caption from InitCaptions standing; its other effects
    // were applied by the base call.
    if (row.TEKSTI.isEmpty())
        return;
    const char* label = nullptr;
    // Only the four captions of the VAT summary are set here. The amounts and currency labels
    // beside them get their texts in BuildFooter.
    switch (row.KENTTANO) {
    case 439:
        label = "FOtsVeroton";
        break;
    case 442:
        label = "FOtsAlverit";
        break;
    case 444:
        label = "FOtsAlvosuus";
        break;
    case 490:
        label = "FOtsMyynerit";
        break;
    default:
        return;
    }
    FooterLabel(QString::fromLatin1(label)).text = row.TEKSTI;
}

void TUIQ3Tarjoustulo::SetRowPrice(DO3Tilausrivi& row) {
    // Must come before the price is written, because the unit prices below are read from the row
    // after its amounts are computed.
    row.CalcAmounts();
    QString& price = RowCellText(6);
    const int decimals = Settings().SalesPriceDecimals;
    // Mode 0 prints the net unit price and mode 1 the gross one; with 2 decimals 12.5 reads
    // "12.50". Other modes clear the cell, so the price of an earlier row cannot stay in it.
    switch (Settings().OfferLayout.PriceMode) {
    case 0:
        price = QString::number(row.UnitNet, 'f', decimals);
        break;
    case 1:
        price = QString::number(row.UnitGross, 'f', decimals);
        break;
    default:
        price.clear();
        break;
    }
}

// Reads hasVatSummary_, which BuildFooter sets, so the report must be built before pages start. A
// summary label shows only when there is VAT, the page is the last and the layout shows its item.
void TUIQ3Tarjoustulo::ShowFooterTotals(bool lastPage) {
    for (const OfferSummaryLabel& item : kOfferSummaryLabels)
        FooterLabel(QString::fromLatin1(item.name)).enabled = hasVatSummary_ && lastPage && Layout.FooterShown(item.id);
    TUIQ3Tilaustulo::ShowFooterTotals(lastPage);
}

// Runs before every pass on the same form, so each step sets its items afresh. Clearing
// RowColumnsAligned makes the amount cells align to their headings again, which may have moved.
void TUIQ3Tarjoustulo::BuildReport() {
    RowColumnsAligned = false;
    const SettingsValues& s = Settings();
    // The defaults go in before LoadLayout, whose rows then change them. In the other order the
    // defaults would overwrite the layout's captions and column flags.
    if (!LayoutLoaded()) {
        InitCaptions();
        SetRowFont(RowFont);
        SetDefaultColumnCaptions();
        ResetColumns();
        // Without an offer the party is 0, which has no layout of its own, so the default layout
        // number decides.
        const std::int32_t customerId = offer_ != nullptr ? DO3Sidos::GetRefId(offer_->Customer.get()) : 0;
        LoadLayout(customerId, PrintFormType::Offer, s.OfferLayout.FormNo);
    }
    Tuloste.title = s.ElectronicPrinter.isEmpty()
                        ? QStringLiteral("Orvel tarjous")
                        : QStringLiteral("Tarjous_") + (offer_ ? offer_->TARJOUSNO : QString());
    Tuloste.page.leftMargin = s.OfferLayout.LeftMargin;
    // Capped at 23: a setting of 30 gives 23, while 10 stays 10.
    Tuloste.page.topMargin = std::min(s.OfferLayout.TopMargin, 23.0);
    Tuloste.page.bottomMargin = s.OfferLayout.BottomMargin;
    // The height without an opening text; BuildHeader replaces it when there is one.
    BandHeader->height = 19 * LineHeight + s.OfferLayout.HeaderHeight;
    BuildHeader();
    BuildColumns();
    BuildFooter();
}

void TUIQ3Tarjoustulo::BuildHeader() {
    const SettingsValues& s = Settings();
    // Stands in for a missing offer, so the fields below can be read without a null check each.
    const DO3Tarjous empty;
    const DO3Tarjous& offer = offer_ != nullptr ? *offer_ : empty;
    const bool foreign = offer.MYYNTYYPPI != 0;
    const double lh = LineHeight;
    PlaceCompanyHeader(s.OfferLayout.Preprinted, foreign, 0);

    auto put = [this](const char* name, int id, const QString& text, const QFont& font, double x,
                      double line) -> TextItem& { return PutHeaderText(name, id, text, font, x, line); };
    auto rule = [this](const char* name, int id, double line) { PutHeaderRule(name, id, line); };

    double line = 0;
    TextItem& title = put("HOtLomake", 12, QString(), HeadingFont, kOfferHeaderCaptionX, line);
    TextItem& copy = HeaderLabel(QStringLiteral("HOtKopio"));
    // Read before put and written back after it, so placing the label does not change whether it
    // shows. A marker switched on for the copies is kept.
    const bool copyShown = copy.enabled;
    // The marker moves right only for a wide title. With the title at 95, a width of 40 ends at
    // 135 and puts the marker at 140; a width of 20 ends at 115 and leaves it at 129.3.
    const double titleRight = title.geometry.left() + TextWidthMm(title);
    put("HOtKopio", 13, QString(), NormalFont, titleRight >= kOfferHeaderValueX ? titleRight + 5 : kOfferHeaderValueX,
        line);
    // The copy marker prints only on the copies (ShowCopyMarker).
    copy.enabled = copyShown;
    HeaderLabel(QStringLiteral("HOtSivu")).font = NormalFont;

    line = 2;
    put("HOtNumero", 15, QString(), NormalFont, kOfferHeaderCaptionX, line);
    put("HTKeNumero", 16, offer.TARJOUSNO, NormalFont, kOfferHeaderValueX, line);
    line = 3;
    put("HOtPaiva", 17, QString(), NormalFont, kOfferHeaderCaptionX, line);
    put("HTKePaiva", 18, DocumentDateOrEmpty(offer.TARJOUSPAIVA), NormalFont, kOfferHeaderValueX, line);
    line = 5;
    rule("HOtViiva1", 19, line);

    const double leftLast = PlaceLeftAddress(offer.Customer.get(), foreign, 0, 0, line);
    // The right block shows the contact person: name, phone, mobile, e-mail.
    DO3Sidosdet contact;
    // The contact's details borrow the name and street fields of a party, so PlaceRightAddress can
    // print them unchanged. Without a contact the block is placed from an empty record.
    if (offer.Contact != nullptr) {
        contact.NIMI = offer.Contact->NIMI;
        contact.NIMI2 = offer.Contact->PUHELIN;
        contact.NIMI3 = offer.Contact->MATKAPUH;
        contact.Address->LAHIOSOITE = offer.Contact->EMAIL;
    }
    const double rightLast = PlaceRightAddress(&contact, foreign, kOfferHeaderCaptionX, line);
    line += std::ceil(std::max(leftLast, rightLast) - line) + 2;
    rule("HOtViiva2", 37, line);

    TextItem& opening = HeaderLabel(QStringLiteral("HTKeYlateksti"));
    LineItem& openingRule = HeaderLine(QStringLiteral("HOtViivaYlateksti"));
    const QString openingText = offer.OpeningText != nullptr ? offer.OpeningText->MUISTIO : QString();
    // A text of blanks counts as none.
    if (!openingText.trimmed().isEmpty()) {
        line += 1;
        const int lines = FillMemoLines(opening, openingText);
        opening.font = NormalFont;
        PlaceHeaderItem(opening, 80, 0, line * lh);
        opening.geometry.setSize(QSizeF(BandWidth(), lines * lh));
        line += lines + 1;
        rule("HOtViivaYlateksti", 81, line);
        // The text moves the following lines down by lines + 2, and the band grows by lines + 3.
        // Four lines of text give 26 line heights instead of 19, plus the extra height of the
        // settings.
        BandHeader->height = (19 + lines + 3) * lh + Settings().OfferLayout.HeaderHeight;
    } else {
        // Switched off explicitly because the labels live on in the form from one pass to the
        // next.
        opening.enabled = false;
        openingRule.enabled = false;
    }

    line += 1;
    put("HOtMaksuehto", 60, QString(), NormalFont, 0, line);
    // The empty text must not be a null one: null keeps what the label holds, as the captions here
    // rely on, while "" clears it.
    put("HTKeMaksuehto", 61, offer.PaymentTerms != nullptr ? offer.PaymentTerms->MAKSEHTOTEXT : QString(""), NormalFont,
        kOfferDataValueX, line);
    put("HOtToimpaiva", 71, QString(), NormalFont, kOfferHeaderCaptionX, line);
    put("HTKeToimpaiva", 72, OfferDeliveryWeek(offer.TOIMPAIVA), NormalFont, kOfferHeaderValueX, line);
    line += 1;
    put("HOtToimehto", 42, QString(), NormalFont, 0, line);
    put("HTKeToimehto", 43, offer.DeliveryTerms != nullptr ? offer.DeliveryTerms->TOIMEHTOTEXT : QString(""),
        NormalFont, kOfferDataValueX, line);
    put("HOtSidosno", 46, QString(), NormalFont, kOfferHeaderCaptionX, line);
    // Number 0 is treated as no number and prints blank.
    const std::int32_t customerNo = offer.Customer != nullptr ? offer.Customer->ASIAKASNO : 0;
    put("HTKeSidosno", 47, customerNo != 0 ? QString::number(customerNo) : QString(""), NormalFont, kOfferHeaderValueX,
        line);
    line += 1;
    put("HOtToimtapa", 44, QString(), NormalFont, 0, line);
    put("HTKeToimtapa", 45, offer.DeliveryMethod != nullptr ? offer.DeliveryMethod->TOIMTAPATEXT : QString(""),
        NormalFont, kOfferDataValueX, line);
    put("HOtKasittelija", 73, QString(), NormalFont, kOfferHeaderCaptionX, line);
    put("HTKeKasittelija", 74, offer.Handler != nullptr ? offer.Handler->GetFullName() : QString(""), NormalFont,
        kOfferHeaderValueX, line);
    line += 2;
    rule("HOtViiva3", 75, line);
}

void TUIQ3Tarjoustulo::BuildColumns() {
    const double top = BandHeader->height - 2 * LineHeight;
    // The VAT percent column is 6 characters wide, so that "25.50" keeps a
    // blank from the row total beside it.
    double charWidth = 0;
    double x = 0;
    // Gives the character width and the x from which the amount columns go on, so it has to run
    // before them.
    PlaceColumns1to5(0, charWidth, x, top);
    LineItem& under = HeaderLine(QStringLiteral("HOtViiva4"));
    under.enabled = true;
    under.geometry = QRectF(0, top + LineHeight, BandWidth(), 0);
    BandData->height = LineHeight;
    const struct {
        int column;
        double characters;
    } columns[] = {{6, 9}, {7, 5}, {8, 9}, {9, 8}, {10, 9}, {11, 6}};
    // x moves only past shown columns, so a hidden one leaves no gap and those after it close up.
    for (const auto& column : columns)
        PlaceAmountColumn(column.column, column.characters, charWidth, top, x);
    // Placed after the loop because it is measured from the heading of column 8. It holds the VAT
    // code text that a zero-rate row prints in place of its VAT amounts.
    TextItem& fixed = DataLabel(RowCellName(RowCell::Fixed1));
    fixed.geometry = QRectF(HeaderLabel(RowHeadingName(8)).geometry.right() + 20, 0, 23 * charWidth, LineHeight);
    TextItem& comment = DataLabel(RowCellName(RowCell::Comment));
    // Comment text starts where the first column does and may run the full width of the band.
    comment.geometry = QRectF(DataLabel(RowCellName(1)).geometry.left(), 0, BandWidth(), LineHeight);
}

// k is the current line of the footer band. Optional blocks advance it only when they are present,
// so the amount due, the closing text and the bank block move up when something above them is
// missing.
void TUIQ3Tarjoustulo::BuildFooter() {
    const SettingsValues& s = Settings();
    const DO3Tarjous empty;
    const DO3Tarjous& offer = offer_ != nullptr ? *offer_ : empty;
    const double lh = LineHeight;
    const double width = BandWidth();
    const QString currency = OfferCurrencyCode(offer);
    auto put = [this](const char* name, int id, const QString& text, const QFont& font, double x,
                      double line) -> TextItem& { return PutFooterText(name, id, text, font, x, line); };
    // An amount that ends right before the currency caption at currencyLeft.
    auto putAmount = [&](const char* name, int id, const QString& text, double currencyLeft, double line) {
        // The width is known only once the text and font are set, so the label is placed first and
        // moved afterwards. With the currency at 180 and an amount 15 wide, it starts at 163. The
        // layout's offset is added here because moveLeft replaces the earlier position.
        TextItem& label = put(name, id, text, SmallFont, 0, line);
        label.alignment = Qt::AlignRight | Qt::AlignTop;
        const double amountWidth = TextWidthMm(label);
        label.geometry.moveLeft(currencyLeft - 2 - amountWidth + Layout.FooterX(id));
    };

    double k = 1;
    // The freight line is laid out and keeps its line, but it does not print.
    TextItem& freightCaption = FooterLabel(QStringLiteral("FOtsToimkulu"));
    TextItem& freight = FooterLabel(QStringLiteral("FTKeToimkulu"));
    if (!IsZeroAt(offer.TOIMKULUT, 2)) {
        put("FOtsToimkulu", 431, QString(), SmallFont, 0, k);
        QString text = QString::asprintf("%8.2lf", offer.TOIMKULUT);
        if (!IsZeroAt(offer.ALVPROS, 2))
            text += QLatin1Char(' ') + VatInclCaption + QString::asprintf("%4.1lf", offer.ALVPROS);
        put("FTKeToimkulu", 432, text, SmallFont, TextWidthMm(freightCaption) + 3 + Layout.FooterX(431), k);
        k += 1;
    }
    freightCaption.enabled = false;
    freight.enabled = false;

    // Kept for ShowFooterTotals, which hides the summary labels when the VAT is zero at 2
    // decimals. No lines are reserved for them then.
    hasVatSummary_ = !IsZeroAt(offer.ALVSUMMA, 2);
    if (hasVatSummary_) {
        TextItem& bases = put("FOtsMyynerit", 490, QString(), SmallFont, 0, k);
        const double valueX = TextWidthMm(bases);
        put("FTKeMyynerit", 491, offer.GetVatBasesText(), SmallFont, valueX, k);
        put("FOtsVeroton", 439, QString(), SmallFont, width - 60, k);
        TextItem& netCurrency = put("FOtsValVeroton", 441, currency, SmallFont, 0, k);
        // Both currency captions have the same text and font, so one left edge serves both and
        // their right ends meet the band's edge.
        const double r = width - TextWidthMm(netCurrency);
        netCurrency.geometry.moveLeft(r + Layout.FooterX(441));
        // The net sum is derived: a total of 125.50 with VAT of 25.50 prints "100.00". The padding
        // is trimmed because putAmount measures the text, and blanks would push the amount left.
        putAmount("FTKeVeroton", 440, QString::asprintf("%11.2lf", offer.TARJOUSYHT - offer.ALVSUMMA).trimmed(),
                  netCurrency.geometry.left(), k);
        put("FOtsAlverit", 442, QString(), SmallFont, 0, k + 1);
        put("FTKeAlverit", 443, offer.GetVatAmountsText(), SmallFont, valueX, k + 1);
        put("FOtsAlvosuus", 444, QString(), SmallFont, width - 60, k + 1);
        TextItem& vatCurrency = put("FOtsValAlvosuus", 446, currency, SmallFont, 0, k + 1);
        vatCurrency.geometry.moveLeft(r + Layout.FooterX(446));
        putAmount("FTKeAlvosuus", 445, QString::asprintf("%11.2lf", offer.ALVSUMMA).trimmed(),
                  vatCurrency.geometry.left(), k + 1);
        k += 3;
    }

    put("FOtsMaksu", 447, QString(), NormalFont, width - 60, k);
    TextItem& totalCurrency = put("FOtsValMaksu", 449, currency, SmallFont, 0, k);
    AmountColumnX = width - TextWidthMm(totalCurrency);
    // No amount is given here, since it differs by page: ShowFooterTotals shows the total on the
    // last page and "./.." on the others.
    put("FTKeMaksu", 448, QString(), NormalFont, 0, k);

    TextItem& closing = FooterLabel(QStringLiteral("FTKeAlateksti"));
    LineItem& closingRule = FooterLine(QStringLiteral("FOtViivaAlateksti"));
    const QString closingText = offer.ClosingText != nullptr ? offer.ClosingText->MUISTIO : QString();
    if (!closingText.trimmed().isEmpty()) {
        k += 2;
        // Header items 96 and 97, although they stand in the footer.
        closingRule.enabled = Layout.HeaderShown(96);
        closingRule.geometry = QRectF(Layout.HeaderX(96), k * lh + Layout.HeaderY(96), width, 0);
        k += 1;
        const int lines = FillMemoLines(closing, closingText);
        closing.font = NormalFont;
        closing.alignment = Qt::AlignLeft | Qt::AlignTop;
        closing.enabled = Layout.HeaderShown(97);
        closing.geometry = QRectF(Layout.HeaderX(97), k * lh + Layout.HeaderY(97), width, lines * lh);
        k += lines;
    } else {
        closing.enabled = false;
        closingRule.enabled = false;
    }

    k += 1;
    const int bankLines = PlaceFooter(s.OfferLayout.Preprinted, s.OfferBankAccount, offer.MYYNTYYPPI != 0, k, 0);
    // Four lines are added below the start of the company footer, and the bank lines plus one when
    // there are any. With k at 11 and two bank lines the band is 18 lines high, without banks 15,
    // plus the height of the settings.
    BandFooter->height = (k + 4) * lh + (bankLines > 0 ? (bankLines + 1) * lh : 0.0) + s.OfferLayout.FooterHeight;
}

} // namespace orvel
