#include "printing/salesdocs/document_blocks.h"

#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/settings_values.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orvel {

namespace {

QString Day(int day) {
    return day != 0 ? DayNumberToDate(day).toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString Amount(double value) {
    return FormatDecimals(value, 2);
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

} // namespace

void SetDefaultCaptions(TUIQ3Myyntulo& form, bool cash) {
    form.PageCaption = QStringLiteral("Sivu");
    form.PhoneCaption = QStringLiteral("Puhelin : ");
    form.WwwCaption = QStringLiteral("Kotisivu : ");
    form.FaxCaption = QStringLiteral("Faksi : ");
    form.EmailCaption = QStringLiteral("Email : ");
    form.FooterPhoneCaption = QStringLiteral("Puhelin : ");
    form.FooterFaxCaption = QStringLiteral("Faksi : ");
    form.FooterEmailCaption = QStringLiteral("Email : ");
    form.BusinessIdCaption = QStringLiteral("Y-tunnus : ");
    form.DomicileCaption = QStringLiteral("Kotipaikka : ");
    form.BanksCaption = QStringLiteral("Pankit : ");
    form.DiscountCaption1 = QStringLiteral("Laskualennus");
    form.DiscountCaption2 = QStringLiteral("Lisälaskualennus");
    form.VatInclCaption = QStringLiteral("Sis. alv % ");

    QString title;
    switch (form.DocumentPrintKind) {
    case DocumentPrintKind::DeliveryNote:
        title = QStringLiteral("LÄHETE");
        break;
    case DocumentPrintKind::Invoice: {
        const int kind = form.KeyCopy.Laskulaji;
        if (form.ReminderMode)
            title = QStringLiteral("MUISTUTUS");
        if (kind == 1 || cash)
            title = QStringLiteral("KÄTEISKUITTI");
        else if (kind == 2)
            title = QStringLiteral("HYVITYS");
        else if (kind == 3 && !form.ReminderMode)
            title = QStringLiteral("KORKO");
        if (!(kind == 1 || cash))
            title += QStringLiteral("LASKU");
        break;
    }
    case DocumentPrintKind::OrderConfirmation:
        title = QStringLiteral("TILAUSVAHVISTUS");
        break;
    case DocumentPrintKind::WorkOrder:
        title = QStringLiteral("TYÖMÄÄRÄIN");
        break;
    default:
        break;
    }
    form.HeaderLabel(QStringLiteral("HOtLomake")).text = title;
    form.HeaderLabel(QStringLiteral("HOtKopio")).text = QStringLiteral("KOPIO");
    form.HeaderLabel(QStringLiteral("HOtVerkkolasku")).text = QStringLiteral("Verkkolasku");
    form.HeaderLabel(QStringLiteral("HOtNumero")).text = QStringLiteral("Numero");
    form.HeaderLabel(QStringLiteral("HOtPaiva")).text = QStringLiteral("Päivä");
    const bool deliveryLeft = form.DocumentPrintKind == DocumentPrintKind::DeliveryNote ||
                              form.DocumentPrintKind == DocumentPrintKind::WorkOrder;
    form.HeaderLabel(QStringLiteral("HOtOtsikkoVas")).text =
        deliveryLeft ? QStringLiteral("Toimitusosoite :") : QString();
    form.HeaderLabel(QStringLiteral("HOtOtsikkoOik")).text =
        deliveryLeft ? QStringLiteral("Laskutusosoite :") : QStringLiteral("Toimitusosoite :");
    const bool patient = Settings().PatientMode;
    form.HeaderLabel(QStringLiteral("HOtTilausnumero")).text =
        patient ? QStringLiteral("Potilas") : QStringLiteral("Tilausnumero");
    form.HeaderLabel(QStringLiteral("HOtTilausmerkki")).text =
        patient ? QStringLiteral("Työ") : QStringLiteral("Tilausmerkki");
    form.HeaderLabel(QStringLiteral("HOtAsiakasno")).text = QStringLiteral("Asiakasno");
    form.HeaderLabel(QStringLiteral("HOtMaksuehto")).text = QStringLiteral("Maksuehto");
    form.HeaderLabel(QStringLiteral("HOtMyyja")).text = QStringLiteral("Myyjä");

    form.FooterLabel(QStringLiteral("FOtsVeroton")).text = QStringLiteral("Yhteensä ei alv.");
    form.FooterLabel(QStringLiteral("FOtsAlvosuus")).text = QStringLiteral("Yhteensä alv.");
    QString amountCaption;
    if (form.DocumentPrintKind == DocumentPrintKind::Invoice) {
        amountCaption = form.KeyCopy.Laskulaji == 1 || cash ? QStringLiteral("MAKSETTU")
                        : form.KeyCopy.Laskulaji == 2       ? QStringLiteral("HYVITETÄÄN")
                                                            : QStringLiteral("MAKSETTAVA");
    } else if (form.DocumentPrintKind == DocumentPrintKind::OrderConfirmation) {
        amountCaption = QStringLiteral("TILAUS YHTEENSÄ");
    }
    form.FooterLabel(QStringLiteral("FOtsMaksu")).text = amountCaption;
    if (form.DocumentPrintKind == DocumentPrintKind::DeliveryNote) {
        form.FooterLabel(QStringLiteral("FOtstek1")).text = QStringLiteral("Päivä ______________");
        form.FooterLabel(QStringLiteral("FOtstek2")).text =
            QStringLiteral("Vastaanottaja_______________________________");
    }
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
    const double room = std::max(bandWidth - layout.RowIndent, 0.0);
    if (characters > 0 && characters * charWidth > room)
        charWidth = room / characters;

    for (int n = 1; n < RowCell::Count; ++n)
        form.HeaderLabel(RowHeadingName(n)).enabled = false;
    double x = layout.RowIndent;
    for (const Column& column : columns) {
        const double width = column.characters * charWidth;
        TextItem& head = form.HeaderLabel(RowHeadingName(column.heading));
        head.enabled = true;
        head.autoSize = false;
        head.alignment = (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        // A heading a little wider than its column may use the gap on its
        // open side, never more.
        const double headLeft = column.right ? x - charWidth : x;
        head.geometry =
            QRectF(headLeft, headingTop, std::min(width + charWidth, bandWidth - headLeft), form.LineHeight);
        TextItem& cell = form.DataLabel(RowCellName(column.cell));
        cell.alignment = head.alignment;
        cell.geometry = QRectF(x, 0, width, form.LineHeight);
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
    return headingTop + form.LineHeight;
}

namespace {

void PlaceCompany(TUIQ3Myyntulo& form) {
    const SettingsValues& s = Settings();
    TextItem& name = form.HeaderLabel(QStringLiteral("HYKeYritys"));
    name.text = s.InvoicingName;
    name.font = form.CompanyFont;
    form.PlaceHeaderItem(name, 1, 0, 0);
    TextItem& street = form.HeaderLabel(QStringLiteral("HYKeYrityskatuos"));
    street.text = s.CompanyStreet;
    form.PlaceHeaderItem(street, 2, 0, 2 * form.LineHeight);
    TextItem& postal = form.HeaderLabel(QStringLiteral("HYKeYritysposos"));
    postal.text = form.Layout.PostalSuffix.isEmpty() ? s.CompanyPostal
                                                     : s.CompanyPostal + QLatin1Char(' ') + form.Layout.PostalSuffix;
    form.PlaceHeaderItem(postal, 3, TextWidthMm(street.font, street.text) + 5, 2 * form.LineHeight);
    TextItem& phoneCaption = form.HeaderLabel(QStringLiteral("HOtpuh"));
    phoneCaption.text = form.PhoneCaption;
    phoneCaption.font = form.SmallFont;
    form.PlaceHeaderItem(phoneCaption, 4, 0, 3 * form.LineHeight);
    phoneCaption.enabled = phoneCaption.enabled && !s.CompanyPhone.isEmpty();
    TextItem& phone = form.HeaderLabel(QStringLiteral("HYKePuhelin"));
    phone.text = s.CompanyPhone;
    phone.font = form.SmallFont;
    form.PlaceHeaderItem(phone, 5, TextWidthMm(phoneCaption.font, phoneCaption.text) + 1, 3 * form.LineHeight);
}

void PlaceTitle(TUIQ3Myyntulo& form, double left) {
    const BC1Myyntila& order = *form.Order();
    TextItem& title = form.HeaderLabel(QStringLiteral("HOtLomake"));
    title.font = form.HeadingFont;
    form.PlaceHeaderItem(title, 12, left, 0);
    // The copy and e-invoice marks are turned on by ShowCopyMarker only.
    TextItem& copy = form.HeaderLabel(QStringLiteral("HOtKopio"));
    copy.font = form.HeadingFont;
    const bool copyOn = copy.enabled;
    form.PlaceHeaderItem(copy, 13, left + 50, 0);
    copy.enabled = copyOn && copy.enabled;
    TextItem& eInvoice = form.HeaderLabel(QStringLiteral("HOtVerkkolasku"));
    eInvoice.geometry.moveTo(left + 50 + form.Layout.HeaderX(13), form.LineHeight + form.Layout.HeaderY(13));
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
    const double valueLeft = left + 30;
    struct Pair {
        const char* caption;
        const char* value;
        int captionId;
        QString text;
        double line;
    };
    const Pair pairs[] = {
        {"HOtNumero", "HTKeNumero", 15, QString::number(number), 2},
        {"HOtPaiva", "HTKePaiva", 17, Day(day), 3},
        {"HOtTilausnumero", "HTKeTilausnumero", 38, order.Tilausnumero, 4},
        {"HOtTilausmerkki", "HTKeTilausmerkki", 40, order.Tilausmerkki, 5},
        {"HOtAsiakasno", "HTKeAsiakasno", 46, QString::number(order.Laskuasnum), 6},
        {"HOtMaksuehto", "HTKeMaksuehto", 60, order.Mkehtoteksti, 7},
        {"HOtMyyja", "HTKeMyyja", 52, order.Myyja, 8},
    };
    for (const Pair& pair : pairs) {
        TextItem& caption = form.HeaderLabel(QString::fromLatin1(pair.caption));
        form.PlaceHeaderItem(caption, pair.captionId, left, pair.line * form.LineHeight);
        TextItem& value = form.HeaderLabel(QString::fromLatin1(pair.value));
        value.text = pair.text;
        form.PlaceHeaderItem(value, pair.captionId + 1, valueLeft, pair.line * form.LineHeight);
        // Order data without a value leaves its line empty.
        if (pair.text.isEmpty() || pair.text == QLatin1String("0")) {
            caption.enabled = false;
            value.enabled = false;
        }
    }
}

void PlaceAddress(TUIQ3Myyntulo& form, bool left, bool invoicing, double blockLeft, double firstLine) {
    const BC1Myyntila& order = *form.Order();
    const int base = left ? 21 : 29;
    const QString side = left ? QStringLiteral("Vasen") : QStringLiteral("Oikea");
    TextItem& caption = form.HeaderLabel(left ? QStringLiteral("HOtOtsikkoVas") : QStringLiteral("HOtOtsikkoOik"));
    form.PlaceHeaderItem(caption, base, blockLeft, firstLine * form.LineHeight);
    struct Line {
        QString name;
        int id;
        QString text;
    };
    const Line lines[] = {
        {QStringLiteral("HTKe%1nimi").arg(side), base + 1, invoicing ? order.Laskunimi : order.Toimnimi},
        {QStringLiteral("HTKe%1osasto").arg(side), base + 2, invoicing ? order.Laskuosasto : order.Toimosasto},
        {QStringLiteral("HTKe%1katu").arg(side), base + 3, invoicing ? order.Laskukatuos : order.Toimkatuos},
        {QStringLiteral("HTKe%1posti").arg(side), base + 4, invoicing ? order.Laskupostios : order.Toimpostios},
    };
    double line = firstLine + 1.2;
    for (const Line& item : lines) {
        TextItem& label = form.HeaderLabel(item.name);
        label.text = item.text;
        label.font = form.CustomerFont;
        form.PlaceHeaderItem(label, item.id, blockLeft, line * form.LineHeight);
        if (item.text.isEmpty())
            label.enabled = false;
        else
            line += 1;
    }
}

} // namespace

void TUIQ3Myyntulo::ShowFooterExtraTexts(bool lastPage) {
    if (TextItem* first = FindLabel(QStringLiteral("FOtstek1")))
        first->enabled = lastPage && Layout.FooterShown(455);
    if (TextItem* second = FindLabel(QStringLiteral("FOtstek2")))
        second->enabled = lastPage && Layout.FooterShown(456);
}

void TUIQ3Myyntulo::ShowFooterTotals(bool lastPage) {
    const struct {
        const char* name;
        int id;
        bool vat;
    } items[] = {
        {"FOtsVeroton", 439, true},  {"FTKeVeroton", 440, true}, {"FOtsAlvosuus", 444, true},
        {"FTKeAlvosuus", 445, true}, {"FOtsMaksu", 447, false},  {"FTKeMaksu", 448, false},
    };
    for (const auto& item : items) {
        if (TextItem* label = FindLabel(QString::fromLatin1(item.name)))
            label->enabled = lastPage && Layout.FooterShown(item.id) && (!item.vat || ShowVatTotals);
    }
}

void BuildSalesDocument(TUIQ3Myyntulo& form, int kind, bool cash) {
    if (form.Order() == nullptr)
        throw std::invalid_argument("a sales document is built only for a document");
    form.DocumentPrintKind = kind;
    form.RowSettings.reset();
    if (!form.Layout.LayoutLoaded) {
        SetDefaultCaptions(form, cash);
        SetColumnCaptions(form);
        form.SetDefaultColumns();
        form.SelectLayout(cash);
        const SettingsValues& s = Settings();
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
    const double titleLeft = 110.0;
    PlaceCompany(form);
    PlaceTitle(form, titleLeft);
    const bool deliveryLeft = kind == DocumentPrintKind::DeliveryNote || kind == DocumentPrintKind::WorkOrder;
    PlaceAddress(form, true, !deliveryLeft, 0, 5.5);
    PlaceAddress(form, false, deliveryLeft, titleLeft, 10.0);
    const double headingTop = 15.5 * line;
    const double headingBottom = PlaceColumns(form, headingTop);
    LineItem* rule = form.Line(QStringLiteral("HOtViiva1"));
    rule->enabled = form.Layout.HeaderShown(19);
    rule->geometry = QRectF(0, headingBottom + 0.5 + form.Layout.HeaderY(19), form.BandWidth(), 0);
    form.BandHeader->height = headingBottom + 2.0;

    // Footer: the totals right-aligned at the band's right edge, then the
    // company line under a rule.
    const BC1Myyntila& order = *form.Order();
    const double right = form.BandWidth();
    const double valueWidth = 30.0;
    const struct {
        const char* caption;
        const char* value;
        int id;
        double amount;
        double line;
    } totals[] = {
        {"FOtsVeroton", "FTKeVeroton", 439, order.Eialvyht, 0},
        {"FOtsAlvosuus", "FTKeAlvosuus", 444, order.Alvosuus, 1},
        {"FOtsMaksu", "FTKeMaksu", 447, order.Tilausyht, 2.2},
    };
    for (const auto& total : totals) {
        TextItem& caption = form.FooterLabel(QString::fromLatin1(total.caption));
        caption.alignment = Qt::AlignRight | Qt::AlignTop;
        form.PlaceFooterItem(caption, total.id, right - valueWidth - 40.0, total.line * line);
        caption.geometry.setWidth(38.0);
        TextItem& value = form.FooterLabel(QString::fromLatin1(total.value));
        value.text = Amount(total.amount) + QLatin1Char(' ') + order.Valuutta;
        value.alignment = Qt::AlignRight | Qt::AlignTop;
        form.PlaceFooterItem(value, total.id + 1, right - valueWidth, total.line * line);
        value.geometry.setWidth(valueWidth);
        if (total.id == 447) {
            caption.font = form.HeadingFont;
            value.font = form.HeadingFont;
        }
        // Only invoices and order confirmations print totals (on their last
        // page, see ShowFooterTotals).
        if (kind != DocumentPrintKind::Invoice && kind != DocumentPrintKind::OrderConfirmation) {
            caption.enabled = false;
            value.enabled = false;
        }
    }
    for (const char* name : {"FOtstek1", "FOtstek2"}) {
        if (TextItem* text = form.FindLabel(QString::fromLatin1(name))) {
            const int id = name[7] == '1' ? 455 : 456;
            form.PlaceFooterItem(*text, id, 0, (name[7] == '1' ? 0 : 1.5) * line);
        }
    }
    const SettingsValues& s = Settings();
    TextItem& company = form.FooterLabel(QStringLiteral("FYKeYritys"));
    company.text = s.CompanyName.isEmpty() ? s.InvoicingName : s.CompanyName;
    company.font = form.SmallFont;
    form.PlaceFooterItem(company, 402, 0, 5 * line);
    TextItem& businessId = form.FooterLabel(QStringLiteral("FYKeLytunnus"));
    businessId.text = s.CompanyBusinessId.isEmpty() ? QString() : form.BusinessIdCaption + s.CompanyBusinessId;
    businessId.font = form.SmallFont;
    form.PlaceFooterItem(businessId, 416, 70, 5 * line);
    businessId.enabled = businessId.enabled && !businessId.text.isEmpty();
    form.BandFooter->height = 6 * line + 1.0;
}

} // namespace orvel
