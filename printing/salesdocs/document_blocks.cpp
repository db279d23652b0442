#include "printing/salesdocs/document_blocks.h"

#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "printing/printing_logging.h"
#include "printing/salesdocs/document_texts.h"
#include "printing/salesdocs/footer_blocks.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orvel {

namespace {

double Width(const TextItem& label) {
    return TextWidthMm(label.font, label.text);
}

// Characters of each row column: group, product number, name, quantity,
// unit, price, discount, net, VAT, total, VAT percent. The product columns
// follow the lengths of product numbers and names, in fractions too.
double ColumnCharacters(int n) {
    const SettingsValues& s = Settings();
    switch (n) {
    case 1:
        return 5;
    case 2:
        return 12 + (s.ProductNumberLength - 12) / 12.0 * 11;
    case 3:
        return 23 + (s.ProductNameLength - 24) / 12.0 * 11;
    case 4:
    case 6:
    case 8:
    case 10:
        return 9;
    case 5:
    case 11:
        return 4;
    case 7:
        return 5;
    case 9:
        return 8;
    default:
        return 10;
    }
}

bool RightAligned(int n) {
    return n == 4 || n >= 6;
}

void SetHeaderText(TUIQ3Myyntulo& form, const char* name, const QString& text) {
    form.HeaderLabel(QString::fromLatin1(name)).text = text;
}
void SetFooterText(TUIQ3Myyntulo& form, const char* name, const QString& text) {
    form.FooterLabel(QString::fromLatin1(name)).text = text;
}

} // namespace

void SetDefaultCaptions(TUIQ3Myyntulo& form, int captionSet) {
    form.CaptionSetNo = captionSet;
    form.PageCaption = QStringLiteral("Sivu");
    form.PhoneCaption = QStringLiteral("Puhelin : ");
    form.WwwCaption = QStringLiteral("Kotisivu : ");
    form.FaxCaption = QStringLiteral("Faksi : ");
    form.EmailCaption = QStringLiteral("Email : ");

    const int invoiceKind = form.Cash ? 1 : form.KeyCopy.Laskulaji;
    SetHeaderText(form, "HOtLomake", DocumentTitle(captionSet, form.ReminderMode, invoiceKind));
    SetHeaderText(form, "HOtKopio", QStringLiteral("KOPIO"));
    SetHeaderText(form, "HOtNumero", QStringLiteral("Numero"));
    SetHeaderText(form, "HOtPaiva", QStringLiteral("Päivä"));
    SetHeaderText(form, "HOtVerkkolasku", QStringLiteral("Verkkolasku"));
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
    const QString amountCaption = AmountDueCaption(captionSet, invoiceKind);
    if (!amountCaption.isEmpty())
        SetFooterText(form, "FOtsMaksu", amountCaption);
    SetFooterText(form, "FOtsViite", QStringLiteral("Käyttäkää maksussa pankkiviitettä : "));
    SetFooterText(form, "FOtsLoppusummaK", QStringLiteral("Laskun summa"));
    SetFooterText(form, "FOtsKassaalenK", QStringLiteral("Kassa-alennus"));
    SetFooterText(form, "FOtsKassapaivaK", QStringLiteral("Kassapäivä"));
    SetFooterText(form, "FOtsNettopaivaK", QStringLiteral("Nettopäivä"));
    SetFooterText(form, "FOtsLaskunoK", QStringLiteral("Laskunumero"));
    SetFooterText(form, "FOtsPerinta", QStringLiteral("Huomautusmaksu"));
    if (captionSet == CaptionSet::DeliveryNote) {
        SetFooterText(form, "FOtstek1", QStringLiteral("Päivä ______________"));
        SetFooterText(form, "FOtstek2", QStringLiteral("Vastaanottaja_______________________________"));
    }
    form.VatInclCaption = QStringLiteral("Sis. alv % ");
    SetFooterText(form, "FOtsIBAN", QStringLiteral("IBAN"));
    SetFooterText(form, "FOtsBIC", QStringLiteral("BIC"));
}

void SetColumnCaptions(TUIQ3Myyntulo& form) {
    const bool deliveryNote = form.DocumentPrintKind == DocumentPrintKind::DeliveryNote && !Settings().PatientMode;
    const int priceMode = Settings().DeliveryNoteLayout.PriceMode;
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
    for (int n = 1; n < RowCell::Count; ++n)
        form.HeaderLabel(RowHeadingName(n)).text = headings[n];
}

double PlaceColumns(TUIQ3Myyntulo& form, double headingTop) {
    const SalesFormLayout& layout = form.Layout;
    const int kind = form.DocumentPrintKind;
    const bool deliveryNote = kind == DocumentPrintKind::DeliveryNote && !Settings().PatientMode;
    const double bandWidth = form.BandWidth();
    auto shown = [&](int n) { return layout.ColumnShown(n); };

    // The columns in print order: heading, cell, width in characters, right
    // alignment.
    struct Column {
        int heading;
        int cell;
        double characters;
        bool right;
    };
    // With a bar code under each row the name, quantity and unit take a
    // second line, the name starting under the product number.
    const bool twoLines = form.TwoLineRows;
    std::vector<Column> columns;
    for (int n = 1; n <= 6; ++n) {
        // A delivery note's sixth column is the shelf place, a text.
        if (shown(n))
            columns.push_back({n, n, ColumnCharacters(n), RightAligned(n) && !(deliveryNote && n == 6)});
    }
    if (deliveryNote) {
        // The delivered and back-ordered quantities are written in by hand
        // where nothing is printed; the back order itself prints under its
        // heading. Price, VAT percent and currency print only when the print
        // settings ask for delivery-note prices.
        if (shown(12))
            columns.push_back({12, RowCell::Fixed1, 9, false});
        if (shown(13))
            columns.push_back({13, RowCell::Fixed2, 9, false});
        if (Settings().DeliveryNotePrices) {
            if (shown(8))
                columns.push_back({8, 8, ColumnCharacters(8), true});
            if (shown(9))
                columns.push_back({9, 9, 5, true});
            if (shown(14))
                columns.push_back({14, RowCell::Fixed3, 4, false});
        }
    } else {
        for (int n = 7; n <= 11; ++n) {
            if (shown(n))
                columns.push_back({n, n, ColumnCharacters(n), RightAligned(n)});
        }
        if (kind == DocumentPrintKind::WorkOrder && shown(12))
            columns.push_back({12, RowCell::Fixed1, 10, false});
    }

    // One character is a tenth of ten digits times the layout's factor; when
    // the columns would not fit between the row indent and the right margin,
    // they are narrowed until they do, so nothing is cut at the margin.
    double charWidth = TextWidthMm(form.RowFont, QStringLiteral("8888888888")) * 0.1 * layout.ColumnWidthFactor;
    double characters = columns.empty() ? 0 : -1; // no gap after the last column
    for (const Column& column : columns)
        characters += column.characters + 1;
    if (twoLines && shown(2) && shown(3))
        characters -= ColumnCharacters(2) + 1;
    const double room = std::max(bandWidth - layout.RowIndent, 0.0);
    if (characters > 0 && characters * charWidth > room)
        charWidth = room / characters;

    for (int n = 1; n < RowCell::Count; ++n)
        form.HeaderLabel(RowHeadingName(n)).enabled = false;
    double x = layout.RowIndent;
    double numberLeft = x;
    for (const Column& column : columns) {
        const double width = column.characters * charWidth;
        const bool second = twoLines && column.cell >= 3 && column.cell <= 5;
        if (column.cell == 2)
            numberLeft = x;
        if (twoLines && column.cell == 3)
            x = numberLeft;
        const double top = headingTop + (second ? form.LineHeight : 0.0);
        TextItem& head = form.HeaderLabel(RowHeadingName(column.heading));
        head.enabled = true;
        head.autoSize = false;
        head.alignment = (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        // A heading a little wider than its column may use the gap on its
        // open side, never more.
        const double headLeft = column.right ? x - charWidth : x;
        head.geometry = QRectF(headLeft, top, std::min(width + charWidth, bandWidth - headLeft), form.LineHeight);
        TextItem& cell = form.DataLabel(RowCellName(column.cell));
        cell.alignment = head.alignment;
        cell.geometry = QRectF(x, second ? form.LineHeight : 0.0, width, form.LineHeight);
        x += width + charWidth;
    }
    if (deliveryNote) {
        TextItem& backOrder = form.DataLabel(RowCellName(7));
        backOrder.geometry = form.DataLabel(RowCellName(RowCell::Fixed2)).geometry;
        backOrder.alignment = Qt::AlignLeft | Qt::AlignTop;
    } else if (kind != DocumentPrintKind::WorkOrder) {
        // The fixed cell of a row without VAT stands in place of its amounts,
        // 20 mm after the net column.
        TextItem& fixed = form.DataLabel(RowCellName(RowCell::Fixed1));
        const TextItem& net = form.DataLabel(RowCellName(8));
        const double left = shown(8) ? net.geometry.right() + 20.0 : x;
        fixed.alignment = Qt::AlignLeft | Qt::AlignTop;
        fixed.geometry = QRectF(left, 0, std::max(std::min(23 * charWidth, bandWidth - left), 0.0), form.LineHeight);
    }
    // A comment spans the band from the first column.
    TextItem& comment = form.DataLabel(RowCellName(RowCell::Comment));
    comment.alignment = Qt::AlignLeft | Qt::AlignTop;
    comment.geometry = QRectF(layout.RowIndent, 0, room, form.LineHeight);
    form.ImageViivakoodi->geometry.setLeft(form.DataLabel(RowCellName(RowCell::ProductNumber)).geometry.left());
    form.ImageViivakoodi->geometry.setWidth(32.0);
    return headingTop + (twoLines ? 2 : 1) * form.LineHeight;
}

void PlaceCompanyHeader(TUIQ3Myyntulo& form, bool skip, double left) {
    static const char* const names[] = {"HYKeYritys",  "HYKeYrityskatuos", "HYKeYritysposos", "HOtpuh",
                                        "HYKePuhelin", "HOtWWW",           "HYKeWWW",         "HOtFax",
                                        "HYKeFax",     "HOtEmail",         "HYKeEmail"};
    for (const char* name : names)
        form.HeaderLabel(QString::fromLatin1(name)).enabled = false;
    if (skip)
        return;
    const SettingsValues& s = Settings();
    const SalesFormLayout& layout = form.Layout;
    const double lh = form.LineHeight;
    const bool rtf = form.RtfLayout;
    auto put = [&](const char* name, int id, const QString& text, const QFont& font, double x,
                   double line) -> TextItem& {
        TextItem& label = form.HeaderLabel(QString::fromLatin1(name));
        label.text = text;
        label.font = font;
        label.autoSize = true;
        form.PlaceHeaderItem(label, id, left + x, line * lh);
        return label;
    };
    auto shownWidth = [](const TextItem& label) { return label.enabled ? Width(label) : 0.0; };

    // A logo with a size of its own moves the name right of it, unless the
    // layout places the name itself.
    const double nameLeft = layout.HeaderX(1) != 0 ? 0.0 : form.CompanyNameIndent;
    put("HYKeYritys", 1, s.InvoicingName, form.CompanyFont, nameLeft, 0);
    TextItem& street = put("HYKeYrityskatuos", 2, s.CompanyStreet, form.NormalFont, 0, 2);
    const QString postal =
        layout.PostalSuffix.isEmpty() ? s.CompanyPostal : s.CompanyPostal + QLatin1Char(' ') + layout.PostalSuffix;
    put("HYKeYritysposos", 3, postal, form.NormalFont, Width(street) + 5, 2);

    // With an RTF layout a caption carries its value, so they stay together.
    auto caption = [&](const QString& prefix, const QString& value) { return rtf ? prefix + value.trimmed() : prefix; };
    TextItem& phoneCaption = put("HOtpuh", 4, caption(form.PhoneCaption, s.CompanyPhone), form.SmallFont, 0, 3);
    TextItem& phone = put("HYKePuhelin", 5, s.CompanyPhone, form.SmallFont, Width(phoneCaption) + 1, 3);
    if (rtf)
        phone.enabled = false;
    const double e = shownWidth(phoneCaption) + shownWidth(phone);

    const bool homepage = !s.CompanyHomepage.isEmpty() && (layout.HeaderShown(6) || layout.HeaderShown(7));
    double h = 0;
    if (homepage) {
        TextItem& wwwCaption = put("HOtWWW", 6, caption(form.WwwCaption, s.CompanyHomepage), form.SmallFont, 0, 4);
        TextItem& www = put("HYKeWWW", 7, s.CompanyHomepage, form.SmallFont, Width(wwwCaption), 4);
        if (rtf)
            www.enabled = false;
        h = shownWidth(wwwCaption) + Width(www);
    }

    const double c = std::max(e, h) + 2;
    TextItem& faxCaption = put("HOtFax", 8, caption(form.FaxCaption, s.CompanyFax), form.SmallFont, c, 3);
    TextItem& fax = put("HYKeFax", 9, s.CompanyFax, form.SmallFont, c + Width(faxCaption), 3);
    if (rtf)
        fax.enabled = false;

    if (!s.CompanyEmail.isEmpty() && layout.HeaderShown(11)) {
        const double shift = homepage ? c : 0.0;
        TextItem& emailCaption = put("HOtEmail", 10, caption(form.EmailCaption, s.CompanyEmail), form.SmallFont,
                                     layout.HeaderShown(10) ? shift : 0.0, 4);
        TextItem& email = put("HYKeEmail", 11, s.CompanyEmail, form.SmallFont, Width(emailCaption) + 1 + shift, 4);
        if (rtf)
            email.enabled = false;
    }
}

namespace {

// The country of a party's address for the printed document.
QString CountryOf(const DO3Asiakas* party, bool invoicing) {
    if (party == nullptr)
        return {};
    const DO3Sidososoite* address = nullptr;
    if (invoicing)
        address = party->PostalAddress && party->PostalAddress->IsBlank() == 0 ? party->PostalAddress.get()
                                                                               : party->Address.get();
    else
        address = party->DeliveryAddress && party->DeliveryAddress->IsBlank() == 0 ? party->DeliveryAddress.get()
                                                                                   : party->Address.get();
    return address != nullptr ? address->MAA : QString();
}

void PlaceAddress(TUIQ3Myyntulo& form, bool leftBlock, bool invoicingLeft, double firstLine, double left) {
    const BC1Myyntila& order = *form.Order();
    // The left block shows the invoicing side when invoicingLeft, the right
    // block the other side.
    const bool invoicing = leftBlock == invoicingLeft;
    const DO3Asiakas* party = invoicing ? form.InvoicingCustomer : form.DeliveryCustomer;
    const QString side = leftBlock ? QStringLiteral("Vasen") : QStringLiteral("Oikea");
    const int base = leftBlock ? 21 : 29;
    const double lh = form.LineHeight;
    auto put = [&](const QString& name, int id, const QString& text, const QFont& font, double line) -> TextItem& {
        TextItem& label = form.HeaderLabel(name);
        if (!text.isNull())
            label.text = text;
        label.font = font;
        label.autoSize = true;
        form.PlaceHeaderItem(label, id, left, (firstLine + line) * lh);
        return label;
    };

    TextItem& caption = put(leftBlock ? QStringLiteral("HOtOtsikkoVas") : QStringLiteral("HOtOtsikkoOik"), base,
                            QString(), form.NormalFont, 1.45);
    if (caption.enabled && caption.font.pointSizeF() > 10)
        caption.geometry.translate(0, -1);
    put(QStringLiteral("HTKe%1nimi").arg(side), base + 1, invoicing ? order.Laskunimi : order.Toimnimi,
        form.CustomerFont, 2.95);
    put(QStringLiteral("HTKe%1osasto").arg(side), base + 2, invoicing ? order.Laskuosasto : order.Toimosasto,
        form.CustomerFont, 3.95);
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
    if (kind == 1 || kind == 2) {
        put(QStringLiteral("HTKe%1maa").arg(side), base + 5, CountryOf(party, invoicing), form.CustomerFont, line);
        line += 1;
    } else {
        country.enabled = false;
        ++missing;
    }
    TextItem& phoneCaption = form.HeaderLabel(QStringLiteral("HOts%1puh").arg(side));
    TextItem& phone = form.HeaderLabel(QStringLiteral("HTKe%1puh").arg(side));
    if (invoicingLeft) {
        phoneCaption.enabled = false;
        phone.enabled = false;
        return;
    }
    // The phone keeps its line whether the office and the country print or not.
    put(QStringLiteral("HOts%1puh").arg(side), base + 6, QString(), form.NormalFont, line + missing);
    put(QStringLiteral("HTKe%1puh").arg(side), base + 7, party != nullptr ? party->PUHELIN : QString(),
        form.CustomerFont, line + missing);
    phone.geometry.translate(Width(phoneCaption), 0);
}

} // namespace

void PlaceLeftAddress(TUIQ3Myyntulo& form, bool invoicingLeft, double firstLine, double left) {
    PlaceAddress(form, true, invoicingLeft, firstLine, left);
}

void PlaceRightAddress(TUIQ3Myyntulo& form, bool invoicingLeft, double firstLine, double left) {
    PlaceAddress(form, false, invoicingLeft, firstLine, left);
}

namespace {

// The title with the copy marks, the document's number and date, and the
// order's references in two stacks under the addresses.
void PlaceTitle(TUIQ3Myyntulo& form, double left, double stackLine) {
    const BC1Myyntila& order = *form.Order();
    const double lh = form.LineHeight;
    TextItem& title = form.HeaderLabel(QStringLiteral("HOtLomake"));
    title.font = form.HeadingFont;
    title.autoSize = true;
    form.PlaceHeaderItem(title, 12, left, 0);
    // The copy and e-invoice marks are turned on by ShowCopyMarker only.
    TextItem& copy = form.HeaderLabel(QStringLiteral("HOtKopio"));
    copy.font = form.HeadingFont;
    const bool copyOn = copy.enabled;
    form.PlaceHeaderItem(copy, 13, left + 55, 0);
    copy.enabled = copyOn && copy.enabled;
    TextItem& eInvoice = form.HeaderLabel(QStringLiteral("HOtVerkkolasku"));
    eInvoice.geometry.moveTo(left + 55 + form.Layout.HeaderX(13), lh + form.Layout.HeaderY(13));
    TextItem& page = form.HeaderLabel(QStringLiteral("HOtSivu"));
    page.geometry.moveTop(form.Layout.HeaderY(14));

    std::int32_t number = 0;
    int day = 0;
    switch (form.DocumentPrintKind) {
    case DocumentPrintKind::DeliveryNote:
        number = form.KeyCopy.Lahete != 0 ? form.KeyCopy.Lahete : order.Lahnumero;
        day = order.Lahetepaiva;
        break;
    case DocumentPrintKind::Invoice:
        number = form.KeyCopy.Lasku != 0 ? form.KeyCopy.Lasku : order.Laskunumero;
        day = order.Laskupaiva;
        break;
    default:
        number = order.Myyntilista;
        day = order.Tilauspaiva;
        break;
    }
    const bool invoice = form.DocumentPrintKind == DocumentPrintKind::Invoice;
    // Invoice and delivery-note numbers print with six digits, as the
    // pre-printed forms and the file names have them.
    const QString numberText = invoice || form.DocumentPrintKind == DocumentPrintKind::DeliveryNote
                                   ? QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'))
                                   : QString::number(number);
    struct Pair {
        const char* caption;
        const char* value;
        int captionId;
        QString text;
        double column;
        double line;
    };
    const Pair pairs[] = {
        {"HOtNumero", "HTKeNumero", 15, numberText, left, 2},
        {"HOtPaiva", "HTKePaiva", 17, DocumentDate(day), left, 3},
        {"HOtTilausnumero", "HTKeTilausnumero", 38, order.Tilausnumero, 0, stackLine},
        {"HOtTilausmerkki", "HTKeTilausmerkki", 40, order.Tilausmerkki, 0, stackLine + 1},
        {"HOtAsiakasno", "HTKeAsiakasno", 46, QString::number(order.Laskuasnum), 0, stackLine + 2},
        {"HOtMaksuehto", "HTKeMaksuehto", 60, order.Mkehtoteksti, left, stackLine},
        {"HOtNettopaiva", "HTKeNettopaiva", 64, invoice ? DocumentDate(order.Nettopaiva) : QString(), left,
         stackLine + 1},
        {"HOtMyyja", "HTKeMyyja", 52, order.Myyja, left, stackLine + 2},
    };
    for (const Pair& pair : pairs) {
        TextItem& caption = form.HeaderLabel(QString::fromLatin1(pair.caption));
        caption.autoSize = true;
        form.PlaceHeaderItem(caption, pair.captionId, pair.column, pair.line * lh);
        TextItem& value = form.HeaderLabel(QString::fromLatin1(pair.value));
        value.text = pair.text;
        value.autoSize = true;
        form.PlaceHeaderItem(value, pair.captionId + 1, pair.column + 34, pair.line * lh);
        // Order data without a value leaves its line empty.
        if (pair.text.isEmpty() || pair.text == QLatin1String("0")) {
            caption.enabled = false;
            value.enabled = false;
        }
    }
}

// The amount due on the footer's line: caption, currency and the amount that
// the page event fills in.
void PlaceAmountLine(TUIQ3Myyntulo& form, double line) {
    const BC1Myyntila& order = *form.Order();
    const double top = line * form.LineHeight;
    TextItem& caption = form.FooterLabel(QStringLiteral("FOtsMaksu"));
    caption.font = form.NormalFont;
    caption.autoSize = true;
    form.PlaceFooterItem(caption, 447, form.BandWidth() - 60, top);
    TextItem& currency = form.FooterLabel(QStringLiteral("FOtsValMaksu1"));
    currency.text = order.Valuutta;
    currency.font = form.SmallFont;
    currency.autoSize = true;
    form.PlaceFooterItem(currency, 449, form.AmountColumnX, top);
    TextItem& amount = form.FooterLabel(QStringLiteral("FTKeMaksu1"));
    amount.font = form.NormalFont;
    form.PlaceFooterItem(amount, 448, form.AmountColumnX, top);
    form.PlaceAmountDue(true);
}

void PlaceReferenceLine(TUIQ3Myyntulo& form, double line) {
    const double top = line * form.LineHeight;
    TextItem& caption = form.FooterLabel(QStringLiteral("FOtsViite"));
    caption.font = form.SmallFont;
    caption.autoSize = true;
    form.PlaceFooterItem(caption, 450, 0, top);
    TextItem& reference = form.FooterLabel(QStringLiteral("FTKeViite"));
    reference.text = FormatReference(KeyPankkiviite(form.KeyCopy));
    reference.font = form.NormalFont;
    reference.autoSize = true;
    form.PlaceFooterItem(reference, 451, Width(caption) + 1 + form.Layout.FooterX(450), top);
}

void BuildFooter(TUIQ3Myyntulo& form) {
    const SettingsValues& s = Settings();
    const double lh = form.LineHeight;
    form.ImagePankkiviiva->enabled = false;
    form.ImagePankkiviiva->data.clear();
    double counter = 1;
    int bankLines = 0;
    double footerHeight = 0;
    switch (form.DocumentPrintKind) {
    case DocumentPrintKind::Invoice: {
        const bool giro = !form.Cash && (s.InvoiceBaseLayout == 1 || s.InvoiceBaseLayout == 2);
        const DocumentPrintLayout& paper = form.Cash ? s.CashInvoiceLayout : s.InvoiceLayout;
        if (form.ReminderMode)
            PlaceReminderText(form, counter, 0);
        PlaceDocumentTexts(form, form.Cash ? s.CashInvoiceInvoiceText : s.InvoiceText, 2, counter, 0);
        PlaceTotals(form, counter, 0);
        counter += 2;
        PlaceAmountLine(form, counter);
        counter += 1;
        if (!form.Cash)
            PlaceReferenceLine(form, counter);
        counter += 1;
        if (giro) {
            PlaceFooter(form, paper.Preprinted, false, s.InvoiceBaseLayout, counter, 0);
            PlaceGiroForm(form, counter, 0, 95);
            return;
        }
        bankLines = PlaceFooter(form, paper.Preprinted, true, form.Cash ? 0 : s.InvoiceBaseLayout, counter, 0);
        const bool domestic = form.InvoicingCustomer == nullptr || form.InvoicingCustomer->MYYNTYYPPI == 0;
        const bool barcode = !form.Cash && s.InvoiceBankBarcode && domestic;
        form.BandFooter->height = (counter + 3) * lh + (bankLines > 0 ? (bankLines + 1) * lh : 0.0) +
                                  (barcode ? 4 * lh : 0.0) + paper.FooterHeight;
        if (barcode)
            form.PlaceBankBarcode(1);
        return;
    }
    case DocumentPrintKind::OrderConfirmation:
        PlaceDocumentTexts(form, s.OrderConfirmationClause, 3, counter, 0);
        PlaceTotals(form, counter, 0);
        counter += 2;
        PlaceAmountLine(form, counter);
        counter += 2;
        bankLines =
            PlaceFooter(form, s.OrderConfirmationLayout.Preprinted, s.OrderConfirmationBankAccount, 0, counter, 0);
        footerHeight = s.OrderConfirmationLayout.FooterHeight;
        break;
    case DocumentPrintKind::DeliveryNote: {
        PlaceDocumentTexts(form, s.DeliveryNoteText, 1, counter, 0);
        TextItem& date = form.FooterLabel(QStringLiteral("FOtstek1"));
        date.font = form.NormalFont;
        date.autoSize = true;
        form.PlaceFooterItem(date, 455, 0, counter * lh);
        TextItem& receiver = form.FooterLabel(QStringLiteral("FOtstek2"));
        receiver.font = form.NormalFont;
        receiver.autoSize = true;
        form.PlaceFooterItem(receiver, 456, Width(date) + 10 + form.Layout.FooterX(455), counter * lh);
        if (form.PageCount <= 1)
            form.ShowFooterExtraTexts(false);
        counter += 1;
        bankLines = PlaceFooter(form, s.DeliveryNoteLayout.Preprinted, s.DeliveryNoteBankAccount, 0, counter, 0);
        footerHeight = s.DeliveryNoteLayout.FooterHeight;
        break;
    }
    default:
        bankLines = PlaceFooter(form, s.WorkOrderLayout.Preprinted, s.WorkOrderBankAccount, 0, counter, 0);
        footerHeight = s.WorkOrderLayout.FooterHeight;
        break;
    }
    form.BandFooter->height = (counter + 3) * lh + (bankLines > 0 ? (bankLines + 1) * lh : 0.0) + footerHeight;
}

int CaptionSetOf(int kind, bool cash) {
    switch (kind) {
    case DocumentPrintKind::DeliveryNote:
        return CaptionSet::DeliveryNote;
    case DocumentPrintKind::OrderConfirmation:
        return CaptionSet::OrderConfirmation;
    case DocumentPrintKind::WorkOrder:
        return CaptionSet::WorkOrder;
    default:
        if (cash)
            return CaptionSet::PlainInvoice;
        switch (Settings().InvoiceBaseLayout) {
        case 1:
            return CaptionSet::PreprintedGiro;
        case 2:
            return CaptionSet::PrintedGiro;
        default:
            return CaptionSet::PlainInvoice;
        }
    }
}

// The print job's name, which an electronic printer also makes the file name
// of, and the page margins of the document kind's settings. A top margin
// beyond 23 mm would push the header into the pre-printed paper's fields.
void SetTitleAndMargins(TUIQ3Myyntulo& form, const DocumentPrintLayout& paper) {
    const BC1Myyntila& order = *form.Order();
    const bool electronic = !Settings().ElectronicPrinter.isEmpty();
    const auto numbered = [](const QString& word, std::int32_t number) {
        return word + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
    };
    switch (form.DocumentPrintKind) {
    case DocumentPrintKind::DeliveryNote:
        form.Tuloste.title =
            electronic ? numbered(QStringLiteral("Lähete_"), order.Lahnumero) : QStringLiteral("Orvel lähete");
        break;
    case DocumentPrintKind::OrderConfirmation:
        form.Tuloste.title = electronic ? QStringLiteral("Tilausvahvistus") : QStringLiteral("Orvel tilausvahvistus");
        break;
    case DocumentPrintKind::WorkOrder:
        form.Tuloste.title = electronic ? QStringLiteral("Työmääräin") : QStringLiteral("Orvel työmääräin");
        break;
    default:
        if (form.Cash)
            form.Tuloste.title = electronic ? numbered(QStringLiteral("Käteislasku_"), order.Laskunumero)
                                            : QStringLiteral("Orvel käteislasku");
        else
            form.Tuloste.title =
                electronic ? numbered(QStringLiteral("Lasku_"), order.Laskunumero) : QStringLiteral("Orvel lasku");
        break;
    }
    form.Tuloste.page.leftMargin = paper.LeftMargin;
    form.Tuloste.page.topMargin = std::min(paper.TopMargin, 23.0);
    form.Tuloste.page.bottomMargin = paper.BottomMargin;
}

} // namespace

void BuildSalesDocument(TUIQ3Myyntulo& form, int kind, bool cash) {
    if (form.Order() == nullptr)
        throw std::invalid_argument("a sales document is built only for a document");
    const SettingsValues& s = Settings();
    form.DocumentPrintKind = kind;
    form.Cash = kind == DocumentPrintKind::Invoice && (cash || form.KeyCopy.Laskulaji == 1);
    form.RowSettings.reset();
    form.TwoLineRows = (kind == DocumentPrintKind::DeliveryNote && s.DeliveryNoteBarcode) ||
                       (kind == DocumentPrintKind::OrderConfirmation && s.OrderConfirmationBarcode);
    if (!form.Layout.LayoutLoaded) {
        SetDefaultCaptions(form, CaptionSetOf(kind, form.Cash));
        SetColumnCaptions(form);
        form.SetDefaultColumns();
        form.SelectLayout(form.Cash);
        switch (form.Layout.RowFont) {
        case RowFontChoice::Normal:
            form.SetRowFont(DocumentStyleFont(s.DocNormalFontName, s.DocNormalFontSize, s.DocNormalFontStyle));
            break;
        case RowFontChoice::Small:
            form.SetRowFont(DocumentStyleFont(s.DocSmallFontName, s.DocSmallFontSize, s.DocSmallFontStyle));
            break;
        default:
            form.SetRowFont(DocumentStyleFont(s.DocRowFontName, s.DocRowFontSize, s.DocRowFontStyle));
            break;
        }
    }
    const double line = form.LineHeight;
    const double rightBlock = 95.0;
    const DocumentPrintLayout& paper = kind == DocumentPrintKind::DeliveryNote        ? s.DeliveryNoteLayout
                                       : kind == DocumentPrintKind::OrderConfirmation ? s.OrderConfirmationLayout
                                       : kind == DocumentPrintKind::WorkOrder         ? s.WorkOrderLayout
                                       : form.Cash                                    ? s.CashInvoiceLayout
                                                                                      : s.InvoiceLayout;
    SetTitleAndMargins(form, paper);
    PlaceCompanyHeader(form, paper.Preprinted, 0);
    const bool invoicingLeft = kind != DocumentPrintKind::DeliveryNote && kind != DocumentPrintKind::WorkOrder;
    PlaceLeftAddress(form, invoicingLeft, 5.5, 0);
    PlaceRightAddress(form, invoicingLeft, 5.5, rightBlock);
    const double stackLine = 16.0;
    PlaceTitle(form, rightBlock, stackLine);
    const double headingTop = (stackLine + 4.5) * line;
    const double headingBottom = PlaceColumns(form, headingTop);
    LineItem* rule = form.Line(QStringLiteral("HOtViiva1"));
    rule->enabled = form.Layout.HeaderShown(19);
    rule->geometry = QRectF(0, headingBottom + 0.5 + form.Layout.HeaderY(19), form.BandWidth(), 0);
    form.BandHeader->height = headingBottom + 2.0 + paper.HeaderHeight;
    BuildFooter(form);
}

void TUIQ3Myyntulo::BuildInvoice() {
    const int base = Settings().InvoiceBaseLayout;
    if (base < 0 || base > 2) {
        qCWarning(lcPrinting) << "no invoice layout" << Settings().InvoiceBaseLayout;
        return;
    }
    BuildSalesDocument(*this, DocumentPrintKind::Invoice, false);
}

void TUIQ3Myyntulo::BuildCashInvoice() {
    BuildSalesDocument(*this, DocumentPrintKind::Invoice, true);
}

void TUIQ3Myyntulo::BuildDeliveryNote() {
    BuildSalesDocument(*this, DocumentPrintKind::DeliveryNote);
}

void TUIQ3Myyntulo::BuildOrderConfirmation() {
    BuildSalesDocument(*this, DocumentPrintKind::OrderConfirmation);
}

void TUIQ3Myyntulo::BuildWorkOrder() {
    BuildSalesDocument(*this, DocumentPrintKind::WorkOrder);
}

} // namespace orvel
