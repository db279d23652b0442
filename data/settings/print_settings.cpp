/*
 * Builds the key map of the print-settings group: document fonts, logo and barcode sizes, parcel
 * labels and the page layouts of the printed documents. LayoutKeys turns one DocumentLayout
 * description into five integer keys, whose load and save functions hold pointers to members and
 * work on whatever SettingsValues they are given. MakePrintSettingsKeyMap lists the keys in the
 * order they are read and written, so the order of its statements is part of the result. During a
 * load the last font key also calls ApplyDocumentFontFallbacks, which needs the other font keys to
 * have been read before it.
 */
#include "data/settings/print_settings.h"

#include "data/settings/settings_keymap_builders.h"

#include <utility>
#include <vector>

namespace orvel {

namespace {

using namespace settings_keys;
using S = SettingsValues;

// The five keys of one document layout and the flags beside it. A document
// without a print mode keeps its bottom margin alone, in tenths.
struct DocumentLayout {
    int formKey, marginsKey, heightsKey, bottomKey, flagsKey;
    // A pointer to the layout member, not to a layout object, so one description serves any
    // SettingsValues passed to the load and save functions.
    Member<DocumentPrintLayout> layout;
    // Picks the packing of bottomKey: true puts margin and price mode in one word, false the
    // margin alone. False does not mean that the document has no price mode: the invoice passes
    // false and keeps its mode under key 72.
    bool hasPriceMode;
    // Bit 1 must stay out of this list, because LayoutKeys uses it for Preprinted. The settings
    // named here are members of SettingsValues itself, not of the layout.
    std::vector<BitOf> flags; // bits 2, 4, 8, ...
};

// The result has five entries in both branches, in the order form, margins, heights, bottom,
// flags. The invoice code below splits this list by position, so the form key must stay first.
std::vector<SettingsKey> LayoutKeys(const DocumentLayout& d) {
    // The lambdas capture this copy by value, since they are called long after d, often a
    // temporary of the caller, is gone.
    const Member<DocumentPrintLayout> l = d.layout;
    std::vector<SettingsKey> keys;
    keys.push_back(IntKey(
        d.formKey,
        [l](SettingsValues& s, std::int32_t v) {
            const SettingsPair p = UnpackPair(v);
            (s.*l).FormNo = p.a;
            (s.*l).Copies = p.b;
        },
        [l](const SettingsValues& s) { return PackPair((s.*l).FormNo, (s.*l).Copies); }));
    keys.push_back(IntKey(
        d.marginsKey,
        [l](SettingsValues& s, std::int32_t v) {
            const SettingsLengths m = UnpackCoordinates(v);
            (s.*l).LeftMargin = m.x;
            (s.*l).TopMargin = m.y;
        },
        [l](const SettingsValues& s) { return PackCoordinates((s.*l).LeftMargin, (s.*l).TopMargin); }));
    keys.push_back(IntKey(
        d.heightsKey,
        [l](SettingsValues& s, std::int32_t v) {
            // Heights go through the signed packing, unlike the margins above; load and save must
            // use the same variant or stored words would be read back differently.
            const SettingsLengths h = UnpackSignedCoordinates(v);
            (s.*l).HeaderHeight = h.x;
            (s.*l).FooterHeight = h.y;
        },
        [l](const SettingsValues& s) { return PackSignedCoordinates((s.*l).HeaderHeight, (s.*l).FooterHeight); }));
    if (d.hasPriceMode) {
        keys.push_back(IntKey(
            d.bottomKey,
            [l](SettingsValues& s, std::int32_t v) {
                const SettingsMarginMode m = UnpackMarginWithMode(v);
                (s.*l).BottomMargin = m.margin;
                (s.*l).PriceMode = m.mode;
            },
            [l](const SettingsValues& s) { return PackMarginWithMode((s.*l).BottomMargin, (s.*l).PriceMode); }));
    } else {
        keys.push_back(IntKey(
            d.bottomKey, [l](SettingsValues& s, std::int32_t v) { (s.*l).BottomMargin = UnpackTenths(v); },
            [l](const SettingsValues& s) { return PackTenths((s.*l).BottomMargin); }));
    }
    // Copied for the same reason as the layout pointer: the two lambdas below each keep their own
    // list and hold no reference to d.
    const std::vector<BitOf> flags = d.flags;
    keys.push_back(IntKey(
        d.flagsKey,
        [l, flags](SettingsValues& s, std::int32_t v) {
            (s.*l).Preprinted = BitIsSet(v, 1);
            // A flag whose bit is clear is set to false, so a stored word replaces every listed
            // flag instead of adding to the earlier values.
            for (const BitOf& b : flags)
                s.*(b.setting) = BitIsSet(v, b.bit);
        },
        [l, flags](const SettingsValues& s) {
            // The word starts from Preprinted and gains one bit for each true setting. With
            // Preprinted and the settings of bits 2 and 8 on, it is 1 + 2 + 8 = 11.
            std::int32_t word = PackBits({{1, (s.*l).Preprinted}});
            for (const BitOf& b : flags)
                word |= PackBits({{b.bit, s.*(b.setting)}});
            return word;
        }));
    return keys;
}

// Takes the keys by value and moves them over, so that a temporary list from LayoutKeys gives up
// its function objects without copying them.
void Append(std::vector<SettingsKey>& to, std::vector<SettingsKey> keys) {
    to.insert(to.end(), std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
}

} // namespace

// Replaces just sizes equal to 0 and empty names, so running it again changes nothing and a chosen
// font is kept. A company size of 0 becomes 14, while a stored 11 stays 11.
void ApplyDocumentFontFallbacks(SettingsValues& s) {
    struct Size {
        Member<std::int16_t> setting;
        std::int16_t fallback;
    };
    for (const Size& f :
         {Size{&S::DocCompanyFontSize, 14}, Size{&S::DocHeadingFontSize, 12}, Size{&S::DocNormalFontSize, 10},
          Size{&S::DocSmallFontSize, 8}, Size{&S::DocRowFontSize, 8}, Size{&S::DocCustomerFontSize, 10}}) {
        if (s.*(f.setting) == 0)
            s.*(f.setting) = f.fallback;
    }
    for (Member<QString> name : {&S::DocCompanyFontName, &S::DocHeadingFontName, &S::DocNormalFontName,
                                 &S::DocSmallFontName, &S::DocRowFontName, &S::DocCustomerFontName}) {
        if ((s.*name).isEmpty())
            s.*name = QStringLiteral("Arial");
    }
}

// To add a key, choose its place as well as its number: the numbers here are not rising, and the
// sequence of push_back calls decides when a key is read and written.
SettingsKeyMap MakePrintSettingsKeyMap() {
    SettingsKeyMap map;
    map.group = SettingsGroup::PrintSettings;
    auto& k = map.keys;

    // Document fonts.
    k.push_back(PairKey(108, &S::DocCompanyFontSize, &S::DocHeadingFontSize));
    k.push_back(PairKey(109, &S::DocNormalFontSize, &S::DocSmallFontSize));
    k.push_back(PairKey(110, &S::DocRowFontSize, &S::DocCustomerFontSize));
    k.push_back(PairKey(111, &S::DocCompanyFontStyle, &S::DocHeadingFontStyle));
    k.push_back(PairKey(112, &S::DocNormalFontStyle, &S::DocSmallFontStyle));
    k.push_back(PairKey(113, &S::DocRowFontStyle, &S::DocCustomerFontStyle));
    // Text keys are numbered apart from integer keys, as they belong to another table. The same
    // number may thus occur in both: integer key 138 is the logo height here, and text key 138 is
    // the e-invoice address of the company group.
    k.push_back(TextKey(18, &S::DocCompanyFontName));
    k.push_back(TextKey(19, &S::DocHeadingFontName));
    k.push_back(TextKey(20, &S::DocNormalFontName));
    k.push_back(TextKey(21, &S::DocSmallFontName));
    k.push_back(TextKey(22, &S::DocRowFontName));
    // The fallbacks run as soon as the last font key is read, so a load that
    // stops at a later key still leaves usable fonts.
    SettingsKey lastFont = TextKey(23, &S::DocCustomerFontName);
    // The init-capture copies the plain loader before the assignment replaces it. Calling
    // lastFont.loadText from inside the lambda instead would not reach the original loader.
    lastFont.loadText = [load = lastFont.loadText](SettingsValues& s, const QString& v) {
        load(s, v);
        ApplyDocumentFontFallbacks(s);
    };
    k.push_back(std::move(lastFont));

    // Other document settings.
    k.push_back(PlainKey(136, &S::ElectronicPrintFormat));
    k.push_back(PlainKey(137, &S::LogoWidth));
    k.push_back(PlainKey(138, &S::LogoHeight));
    k.push_back(PlainKey(140, &S::ProductBarcodePosition));
    k.push_back(PlainKey(141, &S::ProductBarcodeWidth));
    k.push_back(PlainKey(142, &S::ProductBarcodeHeight));

    // Parcel labels.
    k.push_back(CoordinatesKey(61, &S::ParcelLabelLeftMargin, &S::ParcelLabelRightMargin));
    k.push_back(CoordinatesKey(62, &S::ParcelLabelTopMargin, &S::ParcelLabelBottomMargin));
    // The vertical edge comes first in this word and the horizontal one second, the reverse of key
    // 65, where width precedes height. Swapping the arguments would exchange the two edges of
    // stored settings.
    k.push_back(CoordinatesKey(63, &S::ParcelLabelTopEdge, &S::ParcelLabelLeftEdge));
    k.push_back(PairKey(64, &S::ParcelLabelsAcross, &S::ParcelLabelsDown));
    k.push_back(CoordinatesKey(65, &S::ParcelLabelWidth, &S::ParcelLabelHeight));
    k.push_back(
        BitsKey(66, {{1, &S::ParcelLabelFlag1}, {2, &S::ParcelLabelBarcode}, {4, &S::ParcelLabelDeliveryMethod}}));

    // Document layouts, in this order.
    Append(k, LayoutKeys({56,
                          57,
                          58,
                          59,
                          60,
                          &S::CashInvoiceLayout,
                          true,
                          {{2, &S::CashInvoiceInvoiceText}, {4, &S::CashInvoiceFlag4}, {8, &S::CashInvoiceIbanBic}}}));
    Append(k, LayoutKeys({73,
                          74,
                          75,
                          76,
                          77,
                          &S::DeliveryNoteLayout,
                          true,
                          {{2, &S::DeliveryNoteText},
                           {4, &S::DeliveryNotePrices},
                           {8, &S::DeliveryNoteBarcode},
                           {16, &S::DeliveryNoteFlag10},
                           {32, &S::DeliveryNoteBankAccount}}}));

    // The invoice's extra keys sit between its form key and its margins.
    std::vector<SettingsKey> invoice =
        LayoutKeys({67,
                    68,
                    69,
                    70,
                    71,
                    &S::InvoiceLayout,
                    false,
                    {{2, &S::InvoiceText}, {4, &S::InvoiceBankBarcode}, {8, &S::InvoiceFlag8}}});
    // Relies on LayoutKeys returning the form key (67) at index 0.
    k.push_back(invoice[0]);
    k.push_back(LowPartKey(134, &S::EInvoiceCopies));
    k.push_back(LowPartKey(135, &S::InvoiceSetting135));
    k.push_back(LowPartKey(144, &S::FinvoiceVersion));
    // The other four keys, 68 to 71, follow in their own order, so the invoice sequence is 67,
    // 134, 135, 144, 68, 69, 70, 71, 72.
    k.insert(k.end(), invoice.begin() + 1, invoice.end());
    // The invoice's price mode shares a word with InvoiceBaseLayout, which is why its layout was
    // built with hasPriceMode false: key 70 then holds the bottom margin alone and the mode has
    // one place of storage.
    k.push_back(IntKey(
        72,
        [](SettingsValues& s, std::int32_t v) {
            const SettingsPair p = UnpackPair(v);
            s.InvoiceLayout.PriceMode = p.a;
            s.InvoiceBaseLayout = p.b;
        },
        [](const SettingsValues& s) { return PackPair(s.InvoiceLayout.PriceMode, s.InvoiceBaseLayout); }));

    Append(k, LayoutKeys({103,
                          104,
                          105,
                          106,
                          107,
                          &S::PurchaseOrderLayout,
                          true,
                          {{2, &S::PurchaseOrderText}, {4, &S::PurchaseOrderBankAccount}}}));
    Append(k, LayoutKeys({78, 79, 80, 81, 82, &S::ParcelCardLayout, false, {{2, &S::ParcelCardFlag2}}}));
    Append(
        k,
        LayoutKeys(
            {83, 84, 85, 86, 87, &S::WaybillLayout, false, {{2, &S::WaybillFlag2}, {4, &S::WaybillDeliveryNoteNo}}}));
    // Belongs to the waybill and therefore follows its layout keys, although 139 lies outside
    // their range 83 to 87.
    k.push_back(PlainKey(139, &S::WaybillSystemNo));
    Append(k, LayoutKeys(
                  {98, 99, 100, 101, 102, &S::OfferLayout, true, {{2, &S::OfferClause}, {4, &S::OfferBankAccount}}}));
    Append(k, LayoutKeys({93,
                          94,
                          95,
                          96,
                          97,
                          &S::WorkOrderLayout,
                          false,
                          {{2, &S::WorkOrderDelivered}, {4, &S::WorkOrderBankAccount}}}));
    Append(k, LayoutKeys({88,
                          89,
                          90,
                          91,
                          92,
                          &S::OrderConfirmationLayout,
                          true,
                          {{2, &S::OrderConfirmationClause},
                           {4, &S::OrderConfirmationBarcode},
                           {8, &S::OrderConfirmationBankAccount}}}));

    // Placed last, so the other keys of this group are written before the stamp.
    k.push_back(StampKey());
    return map;
}

} // namespace orvel
