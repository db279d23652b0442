/*
 * Fills the header and footer bands of a document form with the company's details from the
 * settings. Both blocks work alike: a label is fetched by name, given its text and font, and
 * placed through the form, which applies the layout's shown flag and offsets. The measured widths
 * of the labels placed so far then decide where the next column starts, so the order of the steps
 * matters. The footer block places the bank accounts first, since their row count sets the line on
 * which the company columns begin.
 */
#include "printing/documentform/company_blocks.h"

#include "core/bank_accounts.h"
#include "core/iban_barcode.h"
#include "core/settings_values.h"
#include "printing/documentform/document_form.h"

#include <algorithm>
#include <functional>

namespace orvel {

namespace {

// A footer label with its text and font at left and top (mm), shown by its
// layout flag.
TextItem& PutCompanyFooterLabel(DocumentForm& form, const QString& name, int id, const QString& text, const QFont& font,
                                double left, double top) {
    TextItem& label = form.FooterLabel(name);
    label.text = text;
    label.font = font;
    label.autoSize = true;
    label.alignment = Qt::AlignLeft | Qt::AlignTop;
    // Placing also sets enabled from the layout flag, so a caller that wants the label off must
    // turn it off after this call.
    form.PlaceFooterItem(label, id, left, top);
    return label;
}

void HideCompanyFooterLabels(DocumentForm& form, std::initializer_list<const char*> names) {
    // FooterLabel creates a label that does not exist yet, so a name may be hidden before it was
    // ever placed.
    for (const char* name : names)
        form.FooterLabel(QString::fromLatin1(name)).enabled = false;
}

// One column of the bank block: the configured accounts whose item is
// shown, row by row. place false counts the rows and leaves the column empty.
// Returns the rows; width follows the column's own widening rule.
int CompanyBankColumn(DocumentForm& form, const QString& pattern, int firstId, const QStringList& texts, double x,
                      double line, bool place, const std::function<void(int, double, bool)>& widen) {
    int rows = 0;
    for (int n = 1; n <= 4; ++n) {
        TextItem& label = form.FooterLabel(pattern.arg(n));
        const int id = firstId + n - 1;
        // Accounts are numbered from 0 in the settings check and from 1 in the label names, while
        // the layout ids run on from firstId.
        if (!IsBankAccountConfigured(n - 1) || !form.Layout.FooterShown(id)) {
            label.enabled = false;
            continue;
        }
        // Counted per shown account, so the rows close up: with only accounts 1 and 3 configured
        // they stand on line + 1 and line + 2.
        ++rows;
        if (!place) {
            label.enabled = false;
            continue;
        }
        PutCompanyFooterLabel(form, pattern.arg(n), id, texts[n - 1], form.SmallFont, x,
                              (line + rows) * form.LineHeight);
        // The callback gets the account's number, which can differ from its row, and a flag for
        // the first row placed.
        widen(n, TextWidthMm(label), rows == 1);
    }
    return rows;
}

} // namespace

void PlaceCompanyHeaderBlock(DocumentForm& form, bool skip, double left, const QString& postalSuffix) {
    static const char* const names[] = {"HYKeYritys",  "HYKeYrityskatuos", "HYKeYritysposos", "HOtpuh",
                                        "HYKePuhelin", "HOtWWW",           "HYKeWWW",         "HOtFax",
                                        "HYKeFax",     "HOtEmail",         "HYKeEmail"};
    // Everything goes off first, so that a skipped block, or a home page or e-mail left out below,
    // shows nothing from an earlier call on the same form.
    for (const char* name : names)
        form.HeaderLabel(QString::fromLatin1(name)).enabled = false;
    if (skip)
        return;
    const SettingsValues& s = Settings();
    const DocumentFormLayout& layout = form.Layout;
    const double lh = form.LineHeight;
    const bool rtf = form.RtfLayout;
    // Places one item relative to left, with its line counted from the band's top. The reference
    // it returns lets the next item be set after this one's width.
    auto put = [&](const char* name, int id, const QString& text, const QFont& font, double x,
                   double line) -> TextItem& {
        TextItem& label = form.HeaderLabel(QString::fromLatin1(name));
        label.text = text;
        label.font = font;
        label.autoSize = true;
        form.PlaceHeaderItem(label, id, left + x, line * lh);
        return label;
    };
    // A hidden label takes no room when the fax column's place is worked out.
    auto shownWidth = [](const TextItem& label) { return label.enabled ? TextWidthMm(label) : 0.0; };

    // A logo with a size of its own moves the name right of it, unless the
    // layout places the name itself.
    const double nameLeft = layout.HeaderX(1) != 0 ? 0.0 : form.CompanyNameIndent;
    put("HYKeYritys", 1, s.InvoicingName, form.CompanyFont, nameLeft, 0);
    TextItem& street = put("HYKeYrityskatuos", 2, s.CompanyStreet, form.NormalFont, 0, 2);
    const QString postal = postalSuffix.isEmpty() ? s.CompanyPostal : s.CompanyPostal + QLatin1Char(' ') + postalSuffix;
    put("HYKeYritysposos", 3, postal, form.NormalFont, TextWidthMm(street) + 5, 2);

    // With an RTF layout a caption carries its value, so they stay together.
    auto caption = [&](const QString& prefix, const QString& value) { return rtf ? prefix + value.trimmed() : prefix; };
    TextItem& phoneCaption = put("HOtpuh", 4, caption(form.PhoneCaption, s.CompanyPhone), form.SmallFont, 0, 3);
    TextItem& phone = put("HYKePuhelin", 5, s.CompanyPhone, form.SmallFont, TextWidthMm(phoneCaption) + 1, 3);
    // This has to follow put(), which turns the label on again by its layout flag. The same holds
    // for the other values below.
    if (rtf)
        phone.enabled = false;
    // Taken after the value may have been turned off: in an RTF layout the caption's width already
    // includes the number.
    const double e = shownWidth(phoneCaption) + shownWidth(phone);

    const bool homepage = !s.CompanyHomepage.isEmpty() && (layout.HeaderShown(6) || layout.HeaderShown(7));
    double h = 0;
    if (homepage) {
        TextItem& wwwCaption = put("HOtWWW", 6, caption(form.WwwCaption, s.CompanyHomepage), form.SmallFont, 0, 4);
        TextItem& www = put("HYKeWWW", 7, s.CompanyHomepage, form.SmallFont, TextWidthMm(wwwCaption), 4);
        if (rtf)
            www.enabled = false;
        h = shownWidth(wwwCaption) + TextWidthMm(www);
    }

    // The fax starts 2 mm right of the wider of the phone and home page rows, so it clears both:
    // widths of 45 and 60 give 62.
    const double c = std::max(e, h) + 2;
    TextItem& faxCaption = put("HOtFax", 8, caption(form.FaxCaption, s.CompanyFax), form.SmallFont, c, 3);
    TextItem& fax = put("HYKeFax", 9, s.CompanyFax, form.SmallFont, c + TextWidthMm(faxCaption), 3);
    if (rtf)
        fax.enabled = false;

    if (!s.CompanyEmail.isEmpty() && layout.HeaderShown(11)) {
        const double shift = homepage ? c : 0.0;
        TextItem& emailCaption = put("HOtEmail", 10, caption(form.EmailCaption, s.CompanyEmail), form.SmallFont,
                                     layout.HeaderShown(10) ? shift : 0.0, 4);
        TextItem& email =
            put("HYKeEmail", 11, s.CompanyEmail, form.SmallFont, TextWidthMm(emailCaption) + 1 + shift, 4);
        if (rtf)
            email.enabled = false;
    }
}

int PlaceBankAccounts(DocumentForm& form, double line, bool domestic) {
    const SettingsValues& s = Settings();
    const double lh = form.LineHeight;
    TextItem& caption = PutCompanyFooterLabel(form, QStringLiteral("FOtsPankit"), 418, form.BanksCaption,
                                              form.SmallFont, 0, (line + 1) * lh);
    // From here x is the left edge of the next column and only grows, so the columns must be
    // placed in this order.
    double x = TextWidthMm(caption) + 1;

    // Four entries in account order, since the column helper indexes them by account number. An
    // account that is not configured keeps its entry and is passed over there.
    QStringList names = {s.BankName1, s.BankName2, s.BankName3, s.BankName4};
    const QStringList accounts = {s.BankAccountNo1, s.BankAccountNo2, s.BankAccountNo3, s.BankAccountNo4};
    if (form.RtfLayout) {
        // An RTF export keeps the name and the number of the outer accounts
        // on one line.
        names[0] += QStringLiteral("  ") + accounts[0];
        names[3] += QStringLiteral("  ") + accounts[3];
    }
    double n = 0;
    // The names column gives the row count for the whole block. It counts also when domestic is
    // false and nothing is placed, so a foreign document still gets the lines its IBANs need.
    const int rows = CompanyBankColumn(form, QStringLiteral("FYKePankki%1"), 419, names, x, line, domestic,
                                       [&](int, double width, bool first) {
                                           // The width is kept with 2 mm of padding, and a later
                                           // row widens the column only when it exceeds the padded
                                           // value: 30 gives 32, 31 changes nothing and 33 gives
                                           // 35.
                                           if (first || width > n)
                                               n = width + 2;
                                       });
    // For a foreign document n and m stay 0, so the IBAN caption starts 1 + 1 + 5 = 7 mm after the
    // banks caption's text.
    x += n + 1;
    double m = 0;
    CompanyBankColumn(form, QStringLiteral("FYKeTili%1"), 423, accounts, x, line, domestic,
                      [&](int number, double width, bool) {
                          if ((number == 1 && width > 0) || (number != 1 && width > m))
                              m = width + 2;
                      });
    x += m + 5;

    // The label's own text is passed back in, so this caption keeps the text it already has. The
    // BIC caption below is treated the same way.
    TextItem& iban =
        PutCompanyFooterLabel(form, QStringLiteral("FOtsIBAN"), 499, form.FooterLabel(QStringLiteral("FOtsIBAN")).text,
                              form.SmallFont, x, (line + 1) * lh);
    x += TextWidthMm(iban) + 5;
    const QStringList ibans = {GroupIbanByFour(s.BankIban1), GroupIbanByFour(s.BankIban2), GroupIbanByFour(s.BankIban3),
                               GroupIbanByFour(s.BankIban4)};
    double i = 0;
    CompanyBankColumn(form, QStringLiteral("FYKeIBAN%1"), 501, ibans, x, line, true,
                      [&](int, double width, bool first) {
                          // Here the padding is 4 mm and a later row counts with 2 mm added: 50
                          // gives 54, 51 leaves it and 53 gives 57.
                          if (first || width + 2 > i)
                              i = width + 4;
                      });
    x += i + 5;
    TextItem& bic =
        PutCompanyFooterLabel(form, QStringLiteral("FOtsBIC"), 499, form.FooterLabel(QStringLiteral("FOtsBIC")).text,
                              form.SmallFont, x, (line + 1) * lh);
    x += TextWidthMm(bic) + 5;
    const QStringList bics = {s.BankBic1, s.BankBic2, s.BankBic3, s.BankBic4};
    // Nothing stands right of the last column, so its width is not gathered.
    CompanyBankColumn(form, QStringLiteral("FYKeBIC%1"), 505, bics, x, line, true, [](int, double, bool) {});
    // Without a configured account the captions would stand alone.
    if (rows == 0) {
        caption.enabled = false;
        iban.enabled = false;
        bic.enabled = false;
    }
    return rows;
}

int PlaceCompanyFooterBlock(DocumentForm& form, const CompanyFooterPlacement& placement) {
    const bool skip = placement.skip;
    const bool withBanks = placement.withBanks;
    const double firstLine = placement.firstLine;
    const double left = placement.left;
    LineItem* rule1 = &form.FooterLine(QStringLiteral("FOtViiva1"));
    LineItem* rule2 = &form.FooterLine(QStringLiteral("FOtViiva2"));
    // Both rules go off before the skip test, so none is left over from an earlier call.
    rule1->enabled = false;
    rule2->enabled = false;
    if (skip)
        return 0;
    const SettingsValues& s = Settings();
    const double lh = form.LineHeight;
    const QFont& font = form.SmallFont;
    const DocumentFormLayout& layout = form.Layout;
    if (placement.firstRule) {
        rule1->enabled = layout.FooterShown(401);
        // The rule lies half a line below firstLine, above the first text row at firstLine + 1.
        // Its width is cut by left so that it ends at the band's right edge before the layout's
        // offset.
        rule1->geometry = QRectF(left + layout.FooterX(401), (firstLine + 0.5) * lh + layout.FooterY(401),
                                 form.BandWidth() - left, 0);
    }
    int bankLines = 0;
    double line = firstLine;
    if (withBanks) {
        bankLines = PlaceBankAccounts(form, firstLine, placement.domestic);
        line = firstLine + bankLines;
        if (placement.secondRule) {
            line += 1;
            rule2->enabled = layout.FooterShown(498);
            rule2->geometry = QRectF(layout.FooterX(498), (line + 0.5) * lh + layout.FooterY(498), form.BandWidth(), 0);
        }
    } else {
        // The captions and all sixteen account labels are turned off, as an earlier call with
        // banks may have left them on.
        HideCompanyFooterLabels(form, {"FOtsPankit", "FOtsIBAN", "FOtsBIC"});
        for (const QString& pattern : {QStringLiteral("FYKePankki%1"), QStringLiteral("FYKeTili%1"),
                                       QStringLiteral("FYKeIBAN%1"), QStringLiteral("FYKeBIC%1")}) {
            for (int n = 1; n <= 4; ++n)
                form.FooterLabel(pattern.arg(n)).enabled = false;
        }
    }

    // With an RTF layout every caption carries its value, so that each pair
    // stays on one line of the export.
    const bool rtf = form.RtfLayout;
    // Places a caption and its value on one row and returns both, so that the caller can measure
    // the row. In an RTF layout the value label is still filled and placed, then turned off.
    auto pair = [&](const char* captionName, int captionId, const QString& caption, const char* valueName, int valueId,
                    const QString& value, double captionLeft, double valueLeft, double row) {
        TextItem& c = PutCompanyFooterLabel(form, QString::fromLatin1(captionName), captionId,
                                            rtf ? caption + value.trimmed() : caption, font, captionLeft, row * lh);
        TextItem& v =
            PutCompanyFooterLabel(form, QString::fromLatin1(valueName), valueId, value, font, valueLeft, row * lh);
        if (rtf)
            v.enabled = false;
        return std::pair<TextItem*, TextItem*>(&c, &v);
    };

    // Column 1: the company's name and address.
    const QString postal = placement.postalSuffix.isEmpty()
                               ? s.CompanyPostal
                               : s.CompanyPostal + QLatin1Char(' ') + placement.postalSuffix;
    TextItem& name =
        PutCompanyFooterLabel(form, QStringLiteral("FYKeYritys"), 402, s.CompanyName, font, 0, (line + 1) * lh);
    TextItem& street =
        PutCompanyFooterLabel(form, QStringLiteral("FYKeYrityskatuos"), 403, s.CompanyStreet, font, 0, (line + 2) * lh);
    TextItem& post =
        PutCompanyFooterLabel(form, QStringLiteral("FYKeYritysposos"), 404, postal, font, 0, (line + 3) * lh);
    // The widest of the three lines sets where column 2 starts.
    const double column1 = std::max({TextWidthMm(name), TextWidthMm(street), TextWidthMm(post)});

    // Column 2: phone, fax and e-mail, the values lined up after the phone
    // caption.
    const double c2 = column1 + 2;
    // A label outside the form, used only for measuring. It gives the width of the bare caption
    // even when the real label also carries the value.
    TextItem probe;
    probe.font = font;
    probe.text = form.FooterPhoneCaption;
    const double phoneCaptionWidth = TextWidthMm(probe);
    // With its caption hidden, a value moves left to the start of the column.
    auto shift = [&](int captionId) { return layout.FooterShown(captionId) ? phoneCaptionWidth : 0.0; };
    auto rowWidth = [&](const TextItem& c, const TextItem& v) {
        return (c.enabled ? TextWidthMm(c) : 0.0) + (v.enabled ? TextWidthMm(v) : 0.0);
    };
    auto phone = pair("FOtspuh", 405, form.FooterPhoneCaption, "FYKePuhelin", 406, s.CompanyPhone, c2,
                      c2 + 0.5 + shift(405), line + 1);
    auto fax = pair("FOtsfax", 407, form.FooterFaxCaption, "FYKeFax", 408, s.CompanyFax, c2, c2 + shift(407), line + 2);
    // The e-mail is left out of this first width, because its row may be missing; it is added
    // below when placed.
    double column2 = std::max(rowWidth(*phone.first, *phone.second), rowWidth(*fax.first, *fax.second));
    if (!s.CompanyEmail.isEmpty() && layout.FooterShown(410)) {
        auto email = pair("FOtsEmail", 409, form.FooterEmailCaption, "FYKeEmail", 410, s.CompanyEmail, c2,
                          c2 + shift(409), line + 3);
        column2 = std::max(column2, rowWidth(*email.first, *email.second));
    } else {
        HideCompanyFooterLabels(form, {"FOtsEmail", "FYKeEmail"});
    }

    // Column 3: business id and domicile, the values lined up after the
    // domicile caption.
    const double c3 = c2 + column2 + 2;
    // Both values of column 3 line up after this caption, also when the domicile row itself is
    // left out.
    probe.text = form.DomicileCaption;
    const double valueLeft = c3 + TextWidthMm(probe) + 0.5;
    const QString businessId = layout.ShowVatNumber ? s.CompanyVatNo : s.CompanyBusinessId;
    if (!s.CompanyBusinessId.isEmpty() && layout.FooterShown(416))
        pair("FOtsLytunnus", 415, form.BusinessIdCaption, "FYKeLytunnus", 416, businessId, c3, valueLeft, line + 1);
    else
        HideCompanyFooterLabels(form, {"FOtsLytunnus", "FYKeLytunnus"});
    if (!s.CompanyDomicile.isEmpty() && layout.FooterShown(414))
        pair("FOtskoti", 413, form.DomicileCaption, "FYKeKoti", 414, s.CompanyDomicile, c3, valueLeft, line + 2);
    else
        HideCompanyFooterLabels(form, {"FOtskoti", "FYKeKoti"});
    // Account rows only: the extra line of the second rule is not included.
    return bankLines;
}

} // namespace orvel
