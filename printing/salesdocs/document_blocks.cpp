/*
 * Writes the caption texts of a sales document's print form, places its company header and address
 * blocks, and hands the whole layout to the form's builder for the kind. Captions and positions
 * are separate steps: SetDefaultCaptions and SetColumnCaptions only fill texts, and the address
 * code later places the address captions with whatever text they hold by then, so the captions
 * have to come first. The form is the shared state throughout, holding the labels looked up by
 * name, the order, the two customers and the layout. Names and streets in the address blocks come
 * from the order, while office, country and phone come from the customer records.
 */
#include "printing/salesdocs/document_blocks.h"

#include "printing/documentform/company_blocks.h"

#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "printing/salesdocs/document_texts.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <algorithm>

namespace orvel {

namespace {

void SetHeaderText(TUIQ3Myyntulo& form, const char* name, const QString& text) {
    form.HeaderLabel(QString::fromLatin1(name)).text = text;
}
void SetFooterText(TUIQ3Myyntulo& form, const char* name, const QString& text) {
    form.FooterLabel(QString::fromLatin1(name)).text = text;
}

} // namespace

// Cash, ReminderMode and KeyCopy.Laskulaji must be set on the form before this runs, since the
// title and the amount caption are chosen from them. Texts already in the labels are overwritten,
// so a builder's own wording has to be written afterwards.
void SetDefaultCaptions(TUIQ3Myyntulo& form, int captionSet) {
    form.CaptionSetNo = captionSet;
    form.PageCaption = QStringLiteral("Sivu");
    form.PhoneCaption = QStringLiteral("Puhelin : ");
    form.WwwCaption = QStringLiteral("Kotisivu : ");
    form.FaxCaption = QStringLiteral("Faksi : ");
    form.EmailCaption = QStringLiteral("Email : ");

    // A cash form counts as kind 1 whatever Laskulaji says. The title and the amount caption both
    // use this number, so on a plain invoice "KÄTEISKUITTI" goes together with "MAKSETTU".
    const int invoiceKind = form.Cash ? 1 : form.KeyCopy.Laskulaji;
    SetHeaderText(form, "HOtLomake", DocumentTitle(captionSet, form.ReminderMode, invoiceKind));
    SetHeaderText(form, "HOtKopio", QStringLiteral("KOPIO"));
    SetHeaderText(form, "HOtNumero", QStringLiteral("Numero"));
    SetHeaderText(form, "HOtPaiva", QStringLiteral("Päivä"));
    SetHeaderText(form, "HOtVerkkolasku", QStringLiteral("Verkkolasku"));
    // These two sets name the delivery address on the left and the invoicing address on the right.
    // That matches the address blocks only when they are placed with invoicingLeft false. The
    // other sets leave the left caption empty and name the delivery address on the right.
    const bool deliveryLeft = captionSet == CaptionSet::DeliveryNote || captionSet == CaptionSet::WorkOrder;
    SetHeaderText(form, "HOtOtsikkoVas", deliveryLeft ? QStringLiteral("Toimitusosoite :") : QString());
    SetHeaderText(form, "HOtOtsikkoOik",
                  deliveryLeft ? QStringLiteral("Laskutusosoite :") : QStringLiteral("Toimitusosoite :"));
    SetHeaderText(form, "HOtsVasenpuh", QStringLiteral("Puhelin : "));
    SetHeaderText(form, "HOtsOikeapuh", QStringLiteral("Puhelin : "));
    const bool patient = Settings().PatientMode;
    const bool preprinted = captionSet == CaptionSet::PreprintedGiro;
    SetHeaderText(form, "HOtTilausnumero",
                  QString(patient ? QStringLiteral("Potilas") : QStringLiteral("Tilausnumero")) +
                      (preprinted ? QStringLiteral(" :") : QString()));
    SetHeaderText(form, "HOtTilausmerkki", patient ? QStringLiteral("Työ") : QStringLiteral("Tilausmerkki"));
    const std::pair<const char*, const char*> headerCaptions[] = {
        {"HOtToimehto", "Toimitusehto"},      {"HOtToimtapa", "Toimitustapa"},      {"HOtAsiakasno", "Asiakasno"},
        {"HOtViitteemme", "Viitteemme"},      {"HOtHuomaika", "Huom.aika"},         {"HOtMyyja", "Myyjä"},
        {"HOtLahetyspaiva", "Toimituspäivä"}, {"HOtLahetysno", "Lähetysnumero"},    {"HOtLaskupaiva", "Laskupäivä"},
        {"HOtMaksuehto", "Maksuehto"},        {"HOtKassapaiva", "Kassapäivä"},      {"HOtNettopaiva", "Nettopäivä"},
        {"HOtViivkorko", "Viiv.korko"},       {"HOtKassaalen", "Kassa-alennus"},    {"HOtToimpaiva", "Toimituspäivä"},
        {"HOtKasittelija", "Käsittelijä"},    {"HOtYtunnus", "Asiakkaan Y-tunnus"},
    };
    // The table holds narrow strings with letters such as "ä", which take two bytes in UTF-8, so
    // the texts are decoded as UTF-8. Latin-1 is enough for the label names, which are plain
    // ASCII.
    for (const auto& [name, text] : headerCaptions)
        SetHeaderText(form, name, QString::fromUtf8(text));

    form.FooterPhoneCaption = QStringLiteral("Puhelin : ");
    form.FooterFaxCaption = QStringLiteral("Faksi : ");
    form.FooterEmailCaption = QStringLiteral("Email : ");
    form.BusinessIdCaption = QStringLiteral("Y-tunnus : ");
    form.DomicileCaption = QStringLiteral("Kotipaikka : ");
    form.BanksCaption = QStringLiteral("Pankit : ");
    SetFooterText(form, "FOtskoti", QStringLiteral("Kotipaikka : "));
    form.DiscountCaption1 = QStringLiteral("Laskualennus");
    form.DiscountCaption2 = QStringLiteral("Lisälaskualennus");

    const std::pair<const char*, const char*> footerCaptions[] = {
        {"FOtsToimkulu", "Toim.kulu"},        {"FOtsLasklisa", "Laskutuslisä"},
        {"FOtsKuljvak", "Kulj.vak."},         {"FOtsPennpyor", "Senttipyör."},
        {"FOtsVeroton", "Yhteensä ei alv."},  {"FOtsMyynerit", "Myyntierittely : "},
        {"FOtsAlverit", "Alverittely    : "}, {"FOtsAlvosuus", "Yhteensä alv."},
    };
    for (const auto& [name, text] : footerCaptions)
        SetFooterText(form, name, QString::fromUtf8(text));
    // The caption is empty for delivery notes, work orders and pre-printed giro invoices. The
    // label then keeps the text it has instead of being blanked.
    const QString amountCaption = AmountDueCaption(captionSet, invoiceKind);
    if (!amountCaption.isEmpty())
        SetFooterText(form, "FOtsMaksu", amountCaption);
    // A patient's delivery note carries its total like an invoice.
    if (captionSet == CaptionSet::DeliveryNote && patient)
        SetFooterText(form, "FOtsMaksu", QStringLiteral("YHTEENSÄ"));
    SetFooterText(form, "FOtsViite", QStringLiteral("Käyttäkää maksussa pankkiviitettä : "));
    SetFooterText(form, "FOtsLoppusummaK", QStringLiteral("Laskun summa"));
    SetFooterText(form, "FOtsKassaalenK", QStringLiteral("Kassa-alennus"));
    SetFooterText(form, "FOtsKassapaivaK", QStringLiteral("Kassapäivä"));
    SetFooterText(form, "FOtsNettopaivaK", QStringLiteral("Nettopäivä"));
    SetFooterText(form, "FOtsLaskunoK", QStringLiteral("Laskunumero"));
    SetFooterText(form, "FOtsPerinta", QStringLiteral("Huomautusmaksu"));
    // Only a delivery note gets the lines for the date and the receiver's signature; the other
    // sets do not touch these two labels.
    if (captionSet == CaptionSet::DeliveryNote) {
        SetFooterText(form, "FOtstek1", QStringLiteral("Päivä ______________"));
        SetFooterText(form, "FOtstek2", QStringLiteral("Vastaanottaja_______________________________"));
    }
    form.VatInclCaption = QStringLiteral("Sis. alv % ");
    SetFooterText(form, "FOtsIBAN", QStringLiteral("IBAN"));
    SetFooterText(form, "FOtsBIC", QStringLiteral("BIC"));
}

// In patient mode a delivery note is treated like an invoice here: column 6 reads "A-hinta"
// instead of "Hyllyp.", column 8 "Yht ei alv.", and columns 12 to 14 have no heading.
void SetColumnCaptions(TUIQ3Myyntulo& form) {
    const bool deliveryNote = form.DocumentPrintKind == DocumentPrintKind::DeliveryNote && !Settings().PatientMode;
    const int priceMode = Settings().DeliveryNoteLayout.PriceMode;
    // The position in the array is the column number that RowHeadingName receives, so the entries
    // must stay in column order. Entry 0 is a filler that the loop skips.
    const QString headings[RowCell::Count] = {
        QString(),
        QStringLiteral("Ryhmä"),
        QStringLiteral("Tuotenumero"),
        QStringLiteral("Tuotenimi"),
        QStringLiteral("Määrä"),
        QStringLiteral("Yks."),
        deliveryNote ? QStringLiteral("Hyllyp.") : QStringLiteral("A-hinta"),
        QStringLiteral("Alen."),
        deliveryNote ? (priceMode != 0 && priceMode != 1 ? QStringLiteral("Bruttohinta") : QStringLiteral("Nettohinta"))
                     : QStringLiteral("Yht ei alv."),
        deliveryNote ? QStringLiteral("Alv%") : QStringLiteral("Alv"),
        QStringLiteral("Riviyht."),
        QStringLiteral("Alv%"),
        deliveryNote || form.DocumentPrintKind == DocumentPrintKind::WorkOrder ? QStringLiteral("Toimitettu")
                                                                               : QString(),
        deliveryNote ? QStringLiteral("Jälkitoim.") : QString(),
        deliveryNote ? QStringLiteral("Val") : QString(),
    };
    // Empty headings are written as well, so a form that changes from a delivery note to an
    // invoice does not keep "Jälkitoim." or "Val".
    for (int n = 1; n < RowCell::Count; ++n)
        form.HeaderLabel(RowHeadingName(n)).text = headings[n];
}

void PlaceCompanyHeader(TUIQ3Myyntulo& form, bool skip, double left) {
    PlaceCompanyHeaderBlock(form, skip, left, form.Layout.PostalSuffix);
}

namespace {

// The country of a party's address for the printed document.
QString CountryOf(const DO3Asiakas* party, bool invoicing) {
    if (party == nullptr)
        return {};
    // The side's own address is used only when it exists and is not blank; otherwise the party's
    // general Address stands in. That one may be null too, which is why the return tests the
    // pointer again.
    const DO3Sidososoite* address = nullptr;
    if (invoicing)
        address = party->PostalAddress && party->PostalAddress->IsBlank() == 0 ? party->PostalAddress.get()
                                                                               : party->Address.get();
    else
        address = party->DeliveryAddress && party->DeliveryAddress->IsBlank() == 0 ? party->DeliveryAddress.get()
                                                                                   : party->Address.get();
    return address != nullptr ? address->MAA : QString();
}

// Lays one block out from top to bottom, with line offsets counted from firstLine in units of
// LineHeight. The form must already have its order, because the pointer is dereferenced at once. A
// party may be missing: the names and streets still print from the order.
void PlaceAddress(TUIQ3Myyntulo& form, bool leftBlock, bool invoicingLeft, double firstLine, double left) {
    const BC1Myyntila& order = *form.Order();
    // The left block shows the invoicing side when invoicingLeft, the right
    // block the other side.
    const bool invoicing = leftBlock == invoicingLeft;
    const DO3Asiakas* party = invoicing ? form.InvoicingCustomer : form.DeliveryCustomer;
    const QString side = leftBlock ? QStringLiteral("Vasen") : QStringLiteral("Oikea");
    // Each block owns eight consecutive layout ids, 21 to 28 on the left and 29 to 36 on the
    // right, used as base + 0 to base + 7. The office line lies outside these runs, with ids 78
    // and 79.
    const int base = leftBlock ? 21 : 29;
    const double lh = form.LineHeight;
    auto put = [&](const QString& name, int id, const QString& text, const QFont& font, double line) -> TextItem& {
        TextItem& label = form.HeaderLabel(name);
        // A null text means that the label keeps its own, which is how the captions from
        // SetDefaultCaptions survive. An empty but non-null text does clear the label.
        if (!text.isNull())
            label.text = text;
        label.font = font;
        label.autoSize = true;
        form.PlaceHeaderItem(label, id, left, (firstLine + line) * lh);
        return label;
    };

    TextItem& caption = put(leftBlock ? QStringLiteral("HOtOtsikkoVas") : QStringLiteral("HOtOtsikkoOik"), base,
                            QString(), form.NormalFont, 1.45);
    // A shown caption in a font above 10 points moves up by 1 mm. This has to follow the placing,
    // which sets the position being shifted. Qt reports -1 for a font sized in pixels, so such a
    // caption stays put.
    if (caption.enabled && caption.font.pointSizeF() > 10)
        caption.geometry.translate(0, -1);
    put(QStringLiteral("HTKe%1nimi").arg(side), base + 1, invoicing ? order.Laskunimi : order.Toimnimi,
        form.CustomerFont, 2.95);
    put(QStringLiteral("HTKe%1osasto").arg(side), base + 2, invoicing ? order.Laskuosasto : order.Toimosasto,
        form.CustomerFont, 3.95);
    // From here the lines close up when something is absent, and missing counts the lines saved.
    // With office and country the street is at 5.95, the country at 7.95 and the phone at 8.95.
    // With neither, the street is at 4.95 and line ends at 6.95, and adding missing = 2 brings the
    // phone to 8.95 again.
    double line = 4.95;
    int missing = 0;
    const QString office = party != nullptr ? party->NIMI3 : QString();
    TextItem& officeLabel = form.HeaderLabel(QStringLiteral("HTKe%1toimipiste").arg(side));
    if (!office.isEmpty()) {
        put(QStringLiteral("HTKe%1toimipiste").arg(side), leftBlock ? 78 : 79, office, form.CustomerFont, line);
        line += 1;
    } else {
        officeLabel.enabled = false;
        ++missing;
    }
    put(QStringLiteral("HTKe%1katu").arg(side), base + 3, invoicing ? order.Laskukatuos : order.Toimkatuos,
        form.CustomerFont, line);
    put(QStringLiteral("HTKe%1posti").arg(side), base + 4, invoicing ? order.Laskupostios : order.Toimpostios,
        form.CustomerFont, line + 1);
    line += 2;
    TextItem& country = form.HeaderLabel(QStringLiteral("HTKe%1maa").arg(side));
    const int kind = form.KeyCopy.Laskutyyppi;
    // For these two kinds the country takes up its line even when the text is empty; for others
    // the line is given up and counted in missing.
    if (kind == 1 || kind == 2) {
        put(QStringLiteral("HTKe%1maa").arg(side), base + 5, CountryOf(party, invoicing), form.CustomerFont, line);
        line += 1;
    } else {
        country.enabled = false;
        ++missing;
    }
    TextItem& phoneCaption = form.HeaderLabel(QStringLiteral("HOts%1puh").arg(side));
    TextItem& phone = form.HeaderLabel(QStringLiteral("HTKe%1puh").arg(side));
    // With the invoicing address on the left neither block prints a phone, so both labels are
    // switched off and the block ends here.
    if (invoicingLeft) {
        phoneCaption.enabled = false;
        phone.enabled = false;
        return;
    }
    // The phone keeps its line whether the office and the country print or not.
    put(QStringLiteral("HOts%1puh").arg(side), base + 6, QString(), form.NormalFont, line + missing);
    put(QStringLiteral("HTKe%1puh").arg(side), base + 7, party != nullptr ? party->PUHELIN : QString(),
        form.CustomerFont, line + missing);
    // The number was placed at the same left edge as its caption, so it is moved right by the
    // caption's printed width. The caption's text and font must be final before this measurement.
    phone.geometry.translate(TextWidthMm(phoneCaption), 0);
}

} // namespace

// Both blocks of a document need the same invoicingLeft. With true here and false for the right
// block, both would show the invoicing side.
void PlaceLeftAddress(TUIQ3Myyntulo& form, bool invoicingLeft, double firstLine, double left) {
    PlaceAddress(form, true, invoicingLeft, firstLine, left);
}

void PlaceRightAddress(TUIQ3Myyntulo& form, bool invoicingLeft, double firstLine, double left) {
    PlaceAddress(form, false, invoicingLeft, firstLine, left);
}

void BuildSalesDocument(TUIQ3Myyntulo& form, int kind, bool cash) {
    switch (kind) {
    case DocumentPrintKind::DeliveryNote:
        form.BuildDeliveryNote();
        break;
    case DocumentPrintKind::OrderConfirmation:
        form.BuildOrderConfirmation();
        break;
    case DocumentPrintKind::WorkOrder:
        form.BuildWorkOrder();
        break;
    default:
        // Any kind not listed above is built as an invoice, and only here does cash matter: a
        // delivery note, order confirmation or work order ignores the flag.
        if (cash)
            form.BuildCashInvoice();
        else
            form.BuildInvoice();
        break;
    }
}

} // namespace orvel
