/*
 * Lays out the footer of a printed sales document and then sets page by page what of it shows. The
 * Place functions give the form's footer labels their text, font and position; running line
 * counters passed by reference carry the vertical position from block to block, in lines that are
 * multiplied by the form's line height to get millimetres. The ShowFooter methods then overwrite
 * the enabled flags for the page at hand, repeating the conditions used in placing. Both halves
 * share state on the form: the amount column, the list of giro frame items and the barcode data.
 * Placing must come first, since the page methods rely on all three.
 */
#include "printing/salesdocs/footer_blocks.h"

#include "printing/documentform/company_blocks.h"

#include "core/bank_accounts.h"
#include "core/iban_barcode.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_finance.h"
#include "printing/salesdocs/document_texts.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <algorithm>
#include <functional>

namespace orvel {

namespace {

// A footer label with its text and font at left and top (mm), shown by its
// layout flag.
TextItem& Put(TUIQ3Myyntulo& form, const QString& name, int id, const QString& text, const QFont& font, double left,
              double top) {
    // The returned reference is the form's own label, already placed, so a caller can read its
    // geometry to line up the next item on it.
    TextItem& label = form.FooterLabel(name);
    label.text = text;
    label.font = font;
    label.autoSize = true;
    label.alignment = Qt::AlignLeft | Qt::AlignTop;
    form.PlaceFooterItem(label, id, left, top);
    return label;
}

// A value right-aligned so that it ends at right (before a currency caption),
// with its own offsets added.
TextItem& PutRight(TUIQ3Myyntulo& form, const QString& name, int id, const QString& text, const QFont& font,
                   double right, double top) {
    // Text and font must be set before the width is measured, because the left edge is computed
    // from it. With right at 180, a text 15 mm wide and no layout offsets, the label runs from 165
    // to 180.
    TextItem& label = form.FooterLabel(name);
    label.text = text;
    label.font = font;
    label.autoSize = true;
    label.alignment = Qt::AlignRight | Qt::AlignTop;
    const double width = TextWidthMm(label);
    // Flag and offsets are applied here by hand instead of through PlaceFooterItem, since the
    // geometry also needs the measured width.
    label.enabled = form.Layout.FooterShown(id);
    label.geometry =
        QRectF(right - width + form.Layout.FooterX(id), top + form.Layout.FooterY(id), width, form.LineHeight);
    return label;
}

// Switches off the flag alone; the text and geometry of the labels stay as they were.
void Hide(TUIQ3Myyntulo& form, std::initializer_list<const char*> names) {
    for (const char* name : names)
        form.FooterLabel(QString::fromLatin1(name)).enabled = false;
}

// The format must take exactly one double. A field width pads with blanks on the left: "%8.2lf"
// turns 12.5 into "   12.50", which does not disturb right-aligned values.
QString Money(const char* format, double value) {
    return QString::asprintf(format, value);
}

// The amount PlaceTotals prints on the fee line and also adds to the net total.
double ReminderFee(const BC1Myyntila& order) {
    return ReminderFeeToPay(order.AddReminderFee != 0, order.ReminderFee);
}

// Decides here on the key record's Laskutyyppi, 0 being domestic. The barcode in PlaceGiroForm
// goes by the invoicing customer's MYYNTYYPPI instead, so a change to one test does not reach the
// other.
bool Domestic(const TUIQ3Myyntulo& form) {
    return form.KeyCopy.Laskutyyppi == 0;
}

} // namespace

// line is taken by value, so the caller's counter does not move; what the caller learns of the
// placement is the returned number.
int PlaceBankBlock(TUIQ3Myyntulo& form, double line) {
    return PlaceBankAccounts(form, line, Domestic(form));
}

// Translates the document's state into the company footer's placement. giroMode 1 drops the second
// rule for any kind of document, but the first rule only when an invoice is being printed.
int PlaceFooter(TUIQ3Myyntulo& form, bool skip, bool withBanks, int giroMode, double firstLine, double left) {
    CompanyFooterPlacement placement;
    placement.skip = skip;
    placement.withBanks = withBanks;
    // On pre-printed giro paper the paper carries the bank area and its rules.
    placement.firstRule = !(form.DocumentPrintKind == DocumentPrintKind::Invoice && giroMode == 1);
    placement.secondRule = giroMode != 1;
    placement.domestic = Domestic(form);
    placement.firstLine = firstLine;
    placement.left = left;
    placement.postalSuffix = form.Layout.PostalSuffix;
    return PlaceCompanyFooterBlock(form, placement);
}

namespace {

// Text lines one under the other from line, the small font when any line is
// longer than 60 characters; empty lines take no room.
bool PlaceTextGroup(TUIQ3Myyntulo& form, const QStringList& texts, const std::vector<int>& ids,
                    const QStringList& names, double& line, double left) {
    // One long line decides for the whole group, so that its lines share a font: a text of 61
    // characters puts the others in the small font too, one of 60 does not.
    bool longLine = false;
    for (const QString& text : texts)
        longLine = longLine || text.size() > 60;
    const QFont& font = longLine ? form.SmallFont : form.NormalFont;
    bool any = false;
    for (int i = 0; i < texts.size(); ++i) {
        // The label of an empty text is hidden, as it may still be enabled from an earlier
        // placing. ids and names are indexed along with texts, so both must be at least as long.
        if (texts[i].isEmpty()) {
            form.FooterLabel(names[i]).enabled = false;
            continue;
        }
        Put(form, names[i], ids[static_cast<std::size_t>(i)], texts[i], font, left, line * form.LineHeight);
        line += 1;
        any = true;
    }
    line += 1;
    return any;
}

} // namespace

// type picks the settings texts: 1 delivery note, 2 invoice, 3 clause. With show false or another
// type the labels and line stay untouched. Otherwise the form must have an order, which is
// dereferenced for types 1 and 3 as well.
void PlaceDocumentTexts(TUIQ3Myyntulo& form, bool show, int type, double& line, double left) {
    if (!show)
        return;
    const SettingsValues& s = Settings();
    QStringList texts;
    std::vector<int> ids = {452, 453, 454};
    QStringList names = {QStringLiteral("FTeksti1"), QStringLiteral("FTeksti2"), QStringLiteral("FTeksti3")};
    switch (type) {
    case 1:
        texts = {s.DeliveryNoteTextLine1, s.DeliveryNoteTextLine2, s.DeliveryNoteTextLine3, s.DeliveryNoteTextLine4,
                 s.DeliveryNoteTextLine5, s.DeliveryNoteTextLine6, s.DeliveryNoteTextLine7, s.DeliveryNoteTextLine8};
        for (int n = 4; n <= 8; ++n) {
            ids.push_back(509 + n - 4);
            names.append(QStringLiteral("FTeksti%1").arg(n));
        }
        break;
    case 2:
        texts = {s.InvoiceTextLine1, s.InvoiceTextLine2, s.InvoiceTextLine3};
        break;
    case 3:
        texts = {s.ClauseTextLine1, s.ClauseTextLine2, s.ClauseTextLine3};
        break;
    default:
        return;
    }
    const bool any = PlaceTextGroup(form, texts, ids, names, line, left);
    const BC1Myyntila& order = *form.Order();
    if (type == 2 && s.PrintCashDayExtraText && order.Kassapaiva != 0) {
        if (any)
            line += 1;
        TextItem& cashDay = form.FooterLabel(QStringLiteral("FOtstek1"));
        cashDay.text = FormatCashDayText(s.CashDayExtraText, order.Kassapaiva, order.Tilausyht,
                                         order.CashDiscountAmount(), order.Alvosuus, order.Valuutta);
        cashDay.font = form.SmallFont;
        cashDay.autoSize = true;
        cashDay.alignment = Qt::AlignRight | Qt::AlignTop;
        // Measured after text and font are set, so that the label ends at the band's right edge
        // before its layout offset is added. ShowFooterExtraTexts later confines it to the last
        // page.
        const double width = TextWidthMm(cashDay);
        cashDay.enabled = form.Layout.FooterShown(455);
        cashDay.geometry = QRectF(form.BandWidth() - width + form.Layout.FooterX(455),
                                  line * form.LineHeight + form.Layout.FooterY(455), width, form.LineHeight);
        line += 1;
    }
}

// ReminderText 0 and 1 choose between two sets of five lines. Another value hides the five labels
// and leaves line alone, whereas a chosen set whose lines are all blank still moves line down by
// one through PlaceTextGroup.
void PlaceReminderText(TUIQ3Myyntulo& form, double& line, double left) {
    const SettingsValues& s = Settings();
    QStringList texts;
    if (form.ReminderText == 0)
        texts = {s.ReminderText1Line1, s.ReminderText1Line2, s.ReminderText1Line3, s.ReminderText1Line4,
                 s.ReminderText1Line5};
    else if (form.ReminderText == 1)
        texts = {s.ReminderText2Line1, s.ReminderText2Line2, s.ReminderText2Line3, s.ReminderText2Line4,
                 s.ReminderText2Line5};
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        names.append(QStringLiteral("FMuistutus%1").arg(n));
    if (texts.isEmpty()) {
        for (const QString& name : names)
            form.FooterLabel(name).enabled = false;
        return;
    }
    PlaceTextGroup(form, texts, {457, 458, 459, 460, 461}, names, line, left);
}

// Works downwards: reminder fee, first discount, then the charges together with the second
// discount, then net total and VAT. Lines that do not apply take no room. On return line stands on
// the VAT total's own row when the VAT part was printed, otherwise on the row after the last
// printed line.
void PlaceTotals(TUIQ3Myyntulo& form, double& line, double left) {
    const BC1Myyntila& order = *form.Order();
    const SalesFormLayout& layout = form.Layout;
    const QFont& font = form.SmallFont;
    const double lh = form.LineHeight;
    const double captionLeft = form.BandWidth() - 60;
    const double rtfShift = form.RtfLayout ? -5.0 : 0.0;

    TextItem& currency = form.FooterLabel(QStringLiteral("FOtsValVeroton"));
    currency.text = Domestic(form) ? QStringLiteral("EUR") : order.Valuutta;
    currency.font = font;
    currency.autoSize = true;
    // The amount column starts where the widest allowed currency text must begin to end at the
    // band's edge: a band of 180 and a currency 7 mm wide give 173. PlaceGiroForm, PlaceGiroFrame
    // and PlaceAmountDue build on this value, so it has to be set before they run.
    form.AmountColumnX = form.BandWidth() - TextWidthMm(currency);
    const double currencyLeft = form.AmountColumnX + rtfShift;
    bool currencyPlaced = false;
    // The currency of the discounts and the net total is one label: it ends on
    // the last of their lines, and their amounts line up on it.
    auto moveCurrency = [&](double row) {
        // The label is placed first and its left edge read back afterwards, so the amounts follow
        // the position it really got. The result is the right edge for the amount, 2 mm before the
        // currency.
        form.PlaceFooterItem(currency, 441, currencyLeft, row * lh);
        currencyPlaced = true;
        return currency.geometry.left() - 2;
    };
    // A line of the right-hand column: its caption from captionLeft and its
    // value ending before its own currency, or before the shared one when it
    // names none. A line not shown is hidden whole.
    struct RightLine {
        const char* caption;
        int captionId;
        QString captionText;
        const char* value;
        int valueId;
        QString valueText;
        const char* currency; // null: the shared currency
        int currencyId;
    };
    const auto placeRight = [&](const RightLine& item, bool shown, double row) {
        // A hidden line leaves the shared currency alone, because another line may be using it;
        // hideVat switches it off when no line has claimed it.
        if (!shown) {
            Hide(form, {item.caption, item.value});
            if (item.currency != nullptr)
                Hide(form, {item.currency});
            return;
        }
        Put(form, QString::fromLatin1(item.caption), item.captionId, item.captionText, font, captionLeft, row * lh);
        double right = 0;
        if (item.currency == nullptr) {
            right = moveCurrency(row);
        } else {
            const TextItem& own = Put(form, QString::fromLatin1(item.currency), item.currencyId, order.Valuutta, font,
                                      currencyLeft, row * lh);
            // A line with its own currency label ends its value 2 mm before that label, the same
            // gap moveCurrency gives.
            right = own.geometry.left() - 2;
        }
        PutRight(form, QString::fromLatin1(item.value), item.valueId, item.valueText, font, right, row * lh);
    };
    // Reads the caption a label already carries, so that it can go through Put and come out
    // unchanged.
    const auto ownText = [&form](const char* name) { return form.FooterLabel(QString::fromLatin1(name)).text; };

    const double fee = ReminderFee(order);
    // Both the order's flag and an amount that is not zero at two decimals are needed; the fee
    // itself still enters the net total below.
    const bool feeShown = order.AddReminderFee != 0 && !IsZeroAt(fee, 2);
    placeRight(
        {"FOtsPerinta", 493, ownText("FOtsPerinta"), "FTKePerinta", 495, Money("%8.2lf", fee), "FOtsValPerinta", 494},
        feeShown, line);
    if (feeShown)
        line += 1;

    // The percentages serve the captions alone and fall back to 0 without an invoicing customer.
    // The amounts, and whether the lines show, come from the order.
    const double discount1 = order.InvoicingCustomer ? order.InvoicingCustomer->LASKUAL1PROS : 0.0;
    const double discount2 = order.InvoicingCustomer ? order.InvoicingCustomer->LASKUAL2PROS : 0.0;
    const bool discount1Shown = !IsZeroAt(order.Alennus1, 2);
    placeRight({"FOtsLaskualen1", 427, form.DiscountCaption1 + Money("%5.2lf", discount1) + QStringLiteral(" %"),
                "FTKeLaskualen1", 428, Money("%8.2lf", order.Alennus1), nullptr, 0},
               discount1Shown, line);
    if (discount1Shown)
        line += 1;

    // The charges side by side from the block's left.
    bool chargesLine = false;
    // Running distance from left at which the next charge begins.
    double a = 0;
    const struct {
        const char* caption;
        const char* value;
        // Layout id of the caption; its value has the next one, as 431 and 432 for the first
        // charge. ShowFooterTotals uses the same pairs.
        int id;
        double amount;
        bool withRate;
    } charges[] = {
        {"FOtsToimkulu", "FTKeToimkulu", 431, order.Toimkulut, true},
        {"FOtsLasklisa", "FTKeLasklisa", 433, order.Laskutuslisa, true},
        {"FOtsKuljvak", "FTKeKuljvak", 435, order.Kuljvaksumma, true},
        {"FOtsPennpyor", "FTKePennpyor", 437, order.Pennipyor, false},
    };
    for (const auto& charge : charges) {
        TextItem& caption = form.FooterLabel(QString::fromLatin1(charge.caption));
        TextItem& value = form.FooterLabel(QString::fromLatin1(charge.value));
        // A zero charge is skipped before the running distance grows, so the following ones close
        // up to the left.
        if (IsZeroAt(charge.amount, 2)) {
            caption.enabled = false;
            value.enabled = false;
            continue;
        }
        // The VAT rate is added only to charges marked withRate and when the order's rate is not
        // zero: 12.5 at 24 % gives "   12.50 ", then VatInclCaption, then "24.0".
        QString text = charge.withRate ? Money("%8.2lf", charge.amount) : Money("%4.2lf", charge.amount);
        if (charge.withRate && order.Alvpros != 0)
            text += QLatin1Char(' ') + form.VatInclCaption + Money("%4.1lf", order.Alvpros);
        caption.font = font;
        Put(form, QString::fromLatin1(charge.caption), charge.id, caption.text, font, left + a, line * lh);
        const double captionWidth = TextWidthMm(caption);
        // The caption's own horizontal offset is added to the value's position, so moving a
        // caption in the layout takes its value along.
        Put(form, QString::fromLatin1(charge.value), charge.id + 1, text, font,
            left + a + captionWidth + 3 + layout.FooterX(charge.id), line * lh);
        // Caption and value widths with 3 mm after each: widths 20 and 15 without offsets move the
        // next charge 41 mm on. The layout offsets count as well, so that a charge shifted to the
        // right does not run into the next.
        a += captionWidth + 3 + TextWidthMm(value) + 3 + layout.FooterX(charge.id) + layout.FooterX(charge.id + 1);
        chargesLine = true;
    }
    const bool discount2Shown = !IsZeroAt(order.Alennus2, 2);
    placeRight({"FOtsLaskualen2", 429, form.DiscountCaption2 + Money("%5.2lf", discount2) + QStringLiteral(" %"),
                "FTKeLaskualen2", 430, Money("%8.2lf", order.Alennus2), nullptr, 0},
               discount2Shown, line);
    // The second discount stands in the right-hand column on the same row as the charges, so the
    // row is used up once whether one or both are present.
    chargesLine = chargesLine || discount2Shown;
    if (chargesLine)
        line += 1;

    // The shared currency must survive when a discount line has placed it, although the net total
    // it also serves is hidden.
    const auto hideVat = [&] {
        Hide(form, {"FOtsMyynerit", "FTKeMyynerit", "FOtsVeroton", "FTKeVeroton", "FOtsAlverit", "FTKeAlverit",
                    "FOtsAlvosuus", "FTKeAlvosuus", "FOtsValAlvosuus"});
        if (!currencyPlaced)
            currency.enabled = false;
    };
    if (IsZeroAt(order.Alvosuus, 2) || !form.ShowVatTotals) {
        hideVat();
        return;
    }
    const bool cashDate = order.Kassapaiva != 0;
    const QString cashCaption = form.HeaderLabel(QStringLiteral("HOtKassaalen")).text;
    // Missing payment terms count as 0 %, in which case the breakdown texts leave out the entries
    // at the cash-discount share.
    const double cashPercent = order.PaymentTerms ? order.PaymentTerms->KASSAPROS : 0.0;
    // The sales and VAT breakdowns on the left, under one another after the
    // width of the first caption, each beside its total on the right.
    double breakdownLeft = left;
    // The net total is the order total less VAT plus the reminder fee: 124 with 24 of VAT and a
    // fee of 5 gives 105. It names no currency label and so pulls the shared one down to its row;
    // the VAT total has its own.
    const struct {
        const char* caption;
        int captionId;
        const char* breakdown;
        int breakdownId;
        QString breakdownText;
        RightLine total;
    } vatLines[] = {
        {"FOtsMyynerit",
         490,
         "FTKeMyynerit",
         491,
         SalesBreakdownText(order.VatSlots, cashDate, cashCaption, cashPercent),
         {"FOtsVeroton", 439, ownText("FOtsVeroton"), "FTKeVeroton", 440,
          Money("%11.2lf", order.Tilausyht - order.Alvosuus + fee), nullptr, 0}},
        {"FOtsAlverit",
         442,
         "FTKeAlverit",
         443,
         VatBreakdownText(order.VatSlots, cashDate, cashCaption, cashPercent),
         {"FOtsAlvosuus", 444, ownText("FOtsAlvosuus"), "FTKeAlvosuus", 445, Money("%11.2lf", order.Alvosuus),
          "FOtsValAlvosuus", 446}},
    };
    for (std::size_t i = 0; i < std::size(vatLines); ++i) {
        // Stepping before the second row instead of after each one leaves line on the last printed
        // row.
        if (i > 0)
            line += 1;
        const auto& item = vatLines[i];
        const TextItem& caption =
            Put(form, QString::fromLatin1(item.caption), item.captionId, ownText(item.caption), font, left, line * lh);
        // Taken from the first caption once Put has set its font, then kept for the second row, so
        // the two breakdowns start at the same place.
        if (i == 0)
            breakdownLeft = left + TextWidthMm(caption);
        Put(form, QString::fromLatin1(item.breakdown), item.breakdownId, item.breakdownText, font, breakdownLeft,
            line * lh);
        placeRight(item.total, true, line);
    }
}

namespace {

// The frame of a Finnish bank giro printed with the document: the fields of
// the standard form with their captions in Finnish and Swedish, around the
// values that PlaceGiroForm puts in. top is the cut line, payerLine the line
// of the payer's name, right the left edge of the form's right part.
void PlaceGiroFrame(TUIQ3Myyntulo& form, double top, double accountsBottom, double payerLine, double left,
                    double right) {
    // top and accountsBottom are already millimetres, while payerLine is a line number and is
    // multiplied here. The offsets go with the rows of PlaceGiroForm: the reference, printed about
    // payerLine + 6, falls between 5.3 and 7.2, and the due date, about payerLine + 8, between 7.2
    // and 9.3. Moving a row there means moving its rule here.
    const double lh = form.LineHeight;
    const double width = form.BandWidth();
    QFont captionFont = form.SmallFont;
    // Two points below the small font but at least 5: 8 becomes 6, and 6 becomes 5. A font sized
    // in pixels reports -1 in Qt and so ends at 5 as well.
    captionFont.setPointSizeF(std::max(5.0, captionFont.pointSizeF() - 2));
    const double recipientTop = accountsBottom;
    const double payerTop = (payerLine - 1.1) * lh;
    const double signatureTop = (payerLine + 4.6) * lh;
    const double fromAccountTop = signatureTop + 1.0 * lh;
    const double referenceTop = (payerLine + 5.3) * lh;
    const double dueTop = (payerLine + 7.2) * lh;
    const double bottom = (payerLine + 9.3) * lh;
    const double euroLeft = form.AmountColumnX - 40;
    const struct {
        double x1, y1, x2, y2, pen;
    } rules[] = {
        {left, top, width, top, 0.5},
        {left, recipientTop, width, recipientTop, 0.3},
        {left, payerTop, right, payerTop, 0.3},
        {left, signatureTop, right, signatureTop, 0.3},
        {left, fromAccountTop, right, fromAccountTop, 0.3},
        {right, top, right, bottom, 0.5},
        {right, referenceTop, width, referenceTop, 0.3},
        {right, dueTop, width, dueTop, 0.3},
        {euroLeft, dueTop, euroLeft, bottom, 0.3},
        {left, bottom, width, bottom, 0.5},
    };
    int rulesPlaced = 0;
    for (const auto& r : rules) {
        // Numbered names, starting from 1, let a later placing ask for the same items again.
        LineItem& line = form.FooterLine(QStringLiteral("GiroViiva%1").arg(++rulesPlaced));
        line.geometry = QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2));
        line.penWidth = r.pen;
        line.enabled = true;
        // The list holds pointers to items kept by the form. It is how PlaceGiroForm hides an
        // earlier frame and how ShowFooterTotals shows the frame on the last page, since these
        // items have no layout ids.
        form.GiroFrame.push_back(&line);
    }
    const double inset = 0.8;
    const struct {
        const char* text;
        double x, y;
    } captions[] = {
        {"Saajan tilinumero  Mottagarens kontonummer", left + inset, top + 0.3},
        {"BIC", right + inset, top + 0.3},
        {"Saaja  Mottagare", left + inset, recipientTop + 0.3},
        {"Maksajan nimi ja osoite  Betalarens namn och adress", left + inset, payerTop + 0.3},
        {"Allekirjoitus  Underskrift", left + inset, signatureTop - 0.45 * lh},
        {"Tililtä nro  Från konto nr", left + inset, fromAccountTop + 0.3},
        {"Viitenro  Ref.nr", right + inset, referenceTop + 0.3},
        {"Eräpäivä  Förfallodag", right + inset, dueTop + 0.3},
        {"Euro", euroLeft + inset, dueTop + 0.3},
    };
    int captionsPlaced = 0;
    for (const auto& c : captions) {
        TextItem& label = form.FooterLabel(QStringLiteral("GiroOts%1").arg(++captionsPlaced));
        // The captions contain letters outside ASCII, so they must be read as UTF-8.
        label.text = QString::fromUtf8(c.text);
        label.font = captionFont;
        label.autoSize = true;
        label.enabled = true;
        label.geometry = QRectF(c.x, c.y, 0, lh);
        form.GiroFrame.push_back(&label);
    }
}

} // namespace

// Places the giro part: accounts and company name, payer, reference and amount, then a summary on
// the right. The summary takes its top from the company label, or on pre-printed paper from the
// payer's first label, so those must be placed before it. AmountColumnX must be set already.
void PlaceGiroForm(TUIQ3Myyntulo& form, double firstLine, double left, double rightLeft) {
    const SettingsValues& s = Settings();
    const BC1Myyntila& order = *form.Order();
    const SalesFormLayout& layout = form.Layout;
    const double lh = form.LineHeight;
    const QFont& font = form.NormalFont;
    const bool preprinted = s.InvoiceLayout.Preprinted;
    double a = firstLine;
    const double b = rightLeft + 4;

    // Starts from hidden labels, so that an account no longer configured or shown does not linger
    // from an earlier placing.
    for (int n = 1; n <= 4; ++n) {
        form.FooterLabel(QStringLiteral("FYKePankki%1K").arg(n)).enabled = false;
        form.FooterLabel(QStringLiteral("FYKeTili%1K").arg(n)).enabled = false;
    }
    form.GiroBankCount = 0;
    // Counts configured accounts whatever their layout flags say; the spacing below depends on
    // this count and not on the number actually printed.
    for (int n = 0; n < 4; ++n)
        form.GiroBankCount += IsBankAccountConfigured(n) ? 1 : 0;
    TextItem& company = form.FooterLabel(QStringLiteral("FYKeYritysK"));
    // Items of an earlier frame are switched off before the list forgets them; after clearing,
    // nothing here could reach them if this placing draws no frame.
    for (ReportItem* item : form.GiroFrame)
        item->enabled = false;
    form.GiroFrame.clear();
    const double cutLine = (firstLine + 4.4) * lh;
    double accountsBottom = 0;
    if (preprinted) {
        // The bank area is on the paper.
        a += 13;
        company.enabled = false;
    } else {
        const int count = form.GiroBankCount;
        // Fewer accounts get more blank lines, to keep the payer's row in place. With accounts 1
        // and 2, the block starts at firstLine + 6 and grows by 2 and 1 to firstLine + 9; four
        // accounts start at + 5 and also reach + 9. The 4 lines for the company then give
        // firstLine + 13, the same row as on pre-printed paper.
        const int extra = count == 2 ? 1 : count == 1 ? 2 : 0;
        a += 5;
        if (count < 4)
            a += 1;
        std::vector<int> accounts;
        double widest = -1;
        for (int n = 1; n <= 4; ++n) {
            // An account is listed when either its IBAN or its BIC is shown by the layout; the
            // label of the other then stays hidden through its own flag.
            if (!IsBankAccountConfigured(n - 1) || !(layout.FooterShown(500 + n) || layout.FooterShown(504 + n)))
                continue;
            // A label without text that fixes the row of the account; the second loop reads its
            // top.
            TextItem& anchor =
                Put(form, QStringLiteral("FYKePankki%1K").arg(n), 461 + n, QString(), font, left, a * lh);
            widest = std::max(widest, TextWidthMm(anchor));
            a += 1 + (accounts.empty() ? extra : 0);
            if (n >= 3)
                a += count == 1 ? 2 : count == 2 ? 1 : 0;
            accounts.push_back(n);
        }
        const double w = widest >= 0 ? widest + 2 : 0;
        const QStringList ibans = {s.BankIban1, s.BankIban2, s.BankIban3, s.BankIban4};
        const QStringList bics = {s.BankBic1, s.BankBic2, s.BankBic3, s.BankBic4};
        for (int n : accounts) {
            // Read back from the placed label, so that account number, IBAN and BIC start from the
            // row it really got.
            const double top = form.FooterLabel(QStringLiteral("FYKePankki%1K").arg(n)).geometry.top();
            Put(form, QStringLiteral("FYKeTili%1K").arg(n), 465 + n, QString(), font, left + w, top);
            Put(form, QStringLiteral("FYKeIBAN%1").arg(n), 500 + n, GroupIbanByFour(ibans[n - 1]), font, left, top);
            Put(form, QStringLiteral("FYKeBIC%1").arg(n), 504 + n, bics[n - 1], font, b, top);
        }
        // Converted to millimetres while a still counts the accounts alone; PlaceGiroFrame draws
        // the recipient's rule there, above the company name.
        accountsBottom = (a + 0.2) * lh;
        company.text = s.InvoicingName;
        company.font = font;
        company.autoSize = true;
        company.enabled = true;
        // Placed without a layout id, so neither a flag nor offsets apply to the company name.
        company.geometry = QRectF(left, (a + 1) * lh, 0, lh);
        a += 4;
    }

    // The payer.
    const struct {
        const char* name;
        QString text;
    } payer[] = {{"FTKeLaskuasiakasK", order.Laskunimi},
                 {"FTKeLaskuosastoK", order.Laskuosasto},
                 {"FTKeLaskukatuK", order.Laskukatuos},
                 {"FTKeLaskupostiK", order.Laskupostios}};
    // Unlike in PlaceTextGroup, an empty address line keeps its row, so the lines stay at fixed
    // places within the payer's box.
    for (int i = 0; i < 4; ++i)
        Put(form, QString::fromLatin1(payer[i].name), 470 + i, payer[i].text, font, left, (a + i) * lh);
    const InvoicePayment payment = form.Payment();
    Put(form, QStringLiteral("FTKeViiteK"), 474, FormatReference(payment.reference), font, b + 12, (a + 6) * lh - 1);

    const QString total = Money("%11.2lf", payment.amount);
    const bool cashDate = order.Kassapaiva != 0;
    // Without a cash-discount date there is one due date and one amount for the boxes. With one,
    // two dates and a discount apply, so the boxes stay empty and the summary lists them instead.
    if (!cashDate) {
        const double top = (a + 8) * lh - 1;
        Put(form, QStringLiteral("FTKeErapaivaK"), 475, DocumentDate(order.Nettopaiva), font, b + 12, top);
        TextItem& currency = Put(form, QStringLiteral("FOtsValLaskusummaK"), 476, order.Valuutta, form.SmallFont,
                                 form.AmountColumnX, top);
        PutRight(form, QStringLiteral("FTKeLaskusummaK"), 477, total, font, currency.geometry.left() - 2, top);
    } else {
        Hide(form, {"FTKeErapaivaK", "FOtsValLaskusummaK", "FTKeLaskusummaK"});
    }

    // The summary beside the payer, its values ending before the currency.
    const double d = preprinted ? form.FooterLabel(QStringLiteral("FTKeLaskuasiakasK")).geometry.top() - 2 * lh
                                : company.geometry.top();
    // The layout offset of the total's currency is added by hand, so that the values ending before
    // it and the cash-discount currency move along with it.
    const double currencyLeft = form.AmountColumnX + layout.FooterX(479);
    const double valueRight = currencyLeft - 2;
    // Lines one under the other from d; a line not shown takes no room.
    const struct {
        const char* caption;
        int captionId;
        const char* currency; // null: the line has no currency
        int currencyId;
        const QFont* currencyFont;
        double currencyLeft;
        const char* value;
        int valueId;
        QString text;
        double valueRight;
        bool shown;
    } summary[] = {
        {"FOtsLaskunoK", 488, nullptr, 0, nullptr, 0, "FTKeLaskunoK", 489,
         QString::asprintf("%06ld", static_cast<long>(order.Laskunumero)), form.AmountColumnX - 2, true},
        {"FOtsLoppusummaK", 478, "FOtsValLoppusummaK", 479, &font, form.AmountColumnX, "FTKeLoppusummaK", 480, total,
         valueRight, true},
        {"FOtsKassaalenK", 481, "FOtsValKassaalenK", 482, &form.SmallFont, currencyLeft, "FTKeKassaalenK", 483,
         Money("%11.2lf", order.CashDiscountAmount()), valueRight, cashDate},
        {"FOtsKassapaivaK", 484, nullptr, 0, nullptr, 0, "FTKeKassapaivaK", 485, DocumentDate(order.Kassapaiva),
         valueRight, cashDate},
        {"FOtsNettopaivaK", 486, nullptr, 0, nullptr, 0, "FTKeNettopaivaK", 487, DocumentDate(order.Nettopaiva),
         valueRight, true},
    };
    // A position in millimetres, not a line number. Without a cash-discount date the number, total
    // and net date stand on three consecutive rows; with one, discount and cash date come between
    // and make five.
    double row = d;
    for (const auto& item : summary) {
        const QString caption = QString::fromLatin1(item.caption);
        if (!item.shown) {
            Hide(form, {item.caption, item.value});
            if (item.currency != nullptr)
                Hide(form, {item.currency});
            continue;
        }
        Put(form, caption, item.captionId, form.FooterLabel(caption).text, font, b, row);
        if (item.currency != nullptr)
            Put(form, QString::fromLatin1(item.currency), item.currencyId, order.Valuutta, *item.currencyFont,
                item.currencyLeft, row);
        PutRight(form, QString::fromLatin1(item.value), item.valueId, item.text, font, item.valueRight, row);
        row += lh;
    }

    // The frame is for plain paper with base layout 2. It has to come after the accounts and the
    // payer, because accountsBottom and a are final only then.
    if (!preprinted && s.InvoiceBaseLayout == 2)
        PlaceGiroFrame(form, cutLine, accountsBottom, a, left, rightLeft);
    // Room for 13 lines from the payer's first row plus the height from the settings; with the
    // payer at firstLine + 13 that is firstLine + 26 lines.
    form.BandFooter->height = (a + 13) * lh + s.InvoiceLayout.FooterHeight;
    // An order without an invoicing customer counts as domestic and can still get the barcode.
    const bool domestic = form.InvoicingCustomer == nullptr || form.InvoicingCustomer->MYYNTYYPPI == 0;
    if (s.InvoiceBankBarcode && domestic) {
        form.PlaceBankBarcode(3.5);
    } else {
        form.ImagePankkiviiva->enabled = false;
        // Disabling alone would not last: ShowFooterTotals enables the image on the last page
        // whenever it holds data, so an earlier invoice's barcode would come back.
        form.ImagePankkiviiva->data.clear();
    }
}

// Limits the two extra texts to the last page. In patient mode it also refreshes the amount due,
// which otherwise happens in ShowFooterTotals.
void TUIQ3Myyntulo::ShowFooterExtraTexts(bool lastPage) {
    if (Settings().PatientMode)
        PlaceAmountDue(lastPage);
    FooterLabel(QStringLiteral("FOtstek1")).enabled = lastPage && Layout.FooterShown(455);
    FooterLabel(QStringLiteral("FOtstek2")).enabled = lastPage && Layout.FooterShown(456);
}

// Overwrites on each call the flags that placing has set, so every condition has to be tested
// again here. A change to when PlaceTotals or PlaceGiroForm shows a line must be made here too, or
// the label reappears on the last page.
void TUIQ3Myyntulo::ShowFooterTotals(bool lastPage) {
    const BC1Myyntila& order = *Order();
    auto show = [&](const char* name, int id, bool when) {
        // Three things must hold together: the last page, the layout's flag and the line's own
        // condition.
        FooterLabel(QString::fromLatin1(name)).enabled = lastPage && Layout.FooterShown(id) && when;
    };
    const bool discount1 = !IsZeroAt(order.Alennus1, 2);
    const bool discount2 = !IsZeroAt(order.Alennus2, 2);
    show("FOtsLaskualen1", 427, discount1);
    show("FTKeLaskualen1", 428, discount1);
    show("FOtsLaskualen2", 429, discount2);
    show("FTKeLaskualen2", 430, discount2);
    show("FOtsToimkulu", 431, !IsZeroAt(order.Toimkulut, 2));
    show("FTKeToimkulu", 432, !IsZeroAt(order.Toimkulut, 2));
    show("FOtsLasklisa", 433, !IsZeroAt(order.Laskutuslisa, 2));
    show("FTKeLasklisa", 434, !IsZeroAt(order.Laskutuslisa, 2));
    show("FOtsKuljvak", 435, !IsZeroAt(order.Kuljvaksumma, 2));
    show("FTKeKuljvak", 436, !IsZeroAt(order.Kuljvaksumma, 2));
    show("FOtsPennpyor", 437, !IsZeroAt(order.Pennipyor, 2));
    show("FTKePennpyor", 438, !IsZeroAt(order.Pennipyor, 2));
    // The same test as the early exit in PlaceTotals, so labels that were never given a row there
    // stay hidden.
    const bool vat = !IsZeroAt(order.Alvosuus, 2) && ShowVatTotals;
    for (const auto& [name, id] : std::initializer_list<std::pair<const char*, int>>{{"FOtsVeroton", 439},
                                                                                     {"FTKeVeroton", 440},
                                                                                     {"FOtsAlverit", 442},
                                                                                     {"FTKeAlverit", 443},
                                                                                     {"FOtsAlvosuus", 444},
                                                                                     {"FTKeAlvosuus", 445},
                                                                                     {"FOtsValAlvosuus", 446},
                                                                                     {"FOtsMyynerit", 490},
                                                                                     {"FTKeMyynerit", 491}})
        show(name, id, vat);
    // The currency label also serves the discount lines.
    show("FOtsValVeroton", 441, vat || discount1 || discount2);
    PlaceAmountDue(lastPage);
    // The bank barcode belongs to the last page, as the amount due does.
    ImagePankkiviiva->enabled = lastPage && !ImagePankkiviiva->data.isEmpty();
    const int base = Settings().InvoiceBaseLayout;
    // What follows concerns the giro form, which goes with invoices other than cash ones in base
    // layouts 1 and 2; for the rest its labels are left as they are.
    if (DocumentPrintKind != DocumentPrintKind::Invoice || Cash || (base != 1 && base != 2))
        return;
    for (int n = 1; n <= 4; ++n) {
        // Every account the giro form lists, whichever of the four it is.
        const bool counted = IsBankAccountConfigured(n - 1) &&
                             (Layout.FooterShown(500 + n) || Layout.FooterShown(504 + n)) &&
                             !Settings().InvoiceLayout.Preprinted;
        // The byte array behind constData lives until the end of the statement, and show turns the
        // name into a QString within it. Storing the pointer for later use would leave it
        // dangling.
        show(QStringLiteral("FYKePankki%1K").arg(n).toLatin1().constData(), 461 + n, counted);
        show(QStringLiteral("FYKeTili%1K").arg(n).toLatin1().constData(), 465 + n, counted);
        show(QStringLiteral("FYKeIBAN%1").arg(n).toLatin1().constData(), 500 + n, counted);
        show(QStringLiteral("FYKeBIC%1").arg(n).toLatin1().constData(), 504 + n, counted);
    }
    FooterLabel(QStringLiteral("FYKeYritysK")).enabled = lastPage && !Settings().InvoiceLayout.Preprinted;
    // An empty list, when no frame was drawn, makes this a no-op.
    for (ReportItem* item : GiroFrame)
        item->enabled = lastPage;
    const bool cashDate = order.Kassapaiva != 0;
    for (int id = 470; id <= 474; ++id) {
        static const char* const names[] = {"FTKeLaskuasiakasK", "FTKeLaskuosastoK", "FTKeLaskukatuK",
                                            "FTKeLaskupostiK", "FTKeViiteK"};
        // The names are indexed by id - 470, so their order must match the ids 470 to 474.
        show(names[id - 470], id, true);
    }
    // The three labels of the due date and amount boxes give way to the cash-discount lines below
    // when there is a cash-discount date, as in PlaceGiroForm.
    show("FTKeErapaivaK", 475, !cashDate);
    show("FOtsValLaskusummaK", 476, !cashDate);
    show("FTKeLaskusummaK", 477, !cashDate);
    show("FOtsLaskunoK", 488, true);
    show("FTKeLaskunoK", 489, true);
    show("FOtsLoppusummaK", 478, true);
    show("FOtsValLoppusummaK", 479, true);
    show("FTKeLoppusummaK", 480, true);
    show("FOtsKassaalenK", 481, cashDate);
    show("FOtsValKassaalenK", 482, cashDate);
    show("FTKeKassaalenK", 483, cashDate);
    show("FOtsKassapaivaK", 484, cashDate);
    show("FTKeKassapaivaK", 485, cashDate);
    show("FOtsNettopaivaK", 486, true);
    show("FTKeNettopaivaK", 487, true);
}

// Fills the amount due on the last page and puts "./.." in its place on the others, where caption
// and currency are hidden. The amount label's own flag is not touched, so whether the mark prints
// depends on how it was set before.
void TUIQ3Myyntulo::PlaceAmountDue(bool lastPage) {
    TextItem& caption = FooterLabel(QStringLiteral("FOtsMaksu"));
    TextItem& currency = FooterLabel(QStringLiteral("FOtsValMaksu1"));
    TextItem& amount = FooterLabel(QStringLiteral("FTKeMaksu1"));
    caption.enabled = lastPage && Layout.FooterShown(447);
    currency.enabled = lastPage && Layout.FooterShown(449);
    // Trimmed because the format pads to 11 characters, and the blanks would count in the width
    // measured below.
    amount.text = lastPage ? Money("%11.2lf", Payment().amount).trimmed() : QStringLiteral("./..");
    // The amount stands right-aligned in the amount column like the other
    // totals, its currency after it.
    const double rtfShift = RtfLayout ? -5.0 : 0.0;
    currency.geometry.moveLeft(AmountColumnX + rtfShift + Layout.FooterX(449));
    // Measured anew on each call, as the mark and the amount differ in width.
    const double width = TextWidthMm(amount.font, amount.text);
    amount.alignment = Qt::AlignRight | Qt::AlignTop;
    amount.autoSize = true;
    // In Qt setLeft keeps the right edge and changes the width, so setWidth must follow it. With
    // the currency at 173, a width of 20 and no offset, the amount runs from 151 to 171.
    amount.geometry.setLeft(currency.geometry.left() - 2 - width + Layout.FooterX(448));
    amount.geometry.setWidth(width);
}

} // namespace orvel
