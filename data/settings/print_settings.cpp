#include "data/settings/print_settings.h"

#include "data/settings/settings_keymap_builders.h"

#include <utility>
#include <vector>

namespace orvel {

namespace {

using namespace settings_keys;
using S = SettingsValues;

// The five keys of one document layout, and the settings behind them. A
// document without a print mode keeps its bottom margin alone, in tenths.
struct DocumentLayout {
    int formKey, marginsKey, heightsKey, bottomKey, flagsKey;
    Member<std::int16_t> formNo, copies;
    Member<double> leftMargin, topMargin, headerHeight, footerHeight, bottomMargin;
    Member<std::int16_t> priceMode; // null: bottom is tenths only
    Member<bool> preprinted;
    std::vector<BitOf> flags; // bits 2, 4, 8, ...
};

std::vector<SettingsKey> LayoutKeys(const DocumentLayout& d) {
    std::vector<BitOf> bits = {{1, d.preprinted}};
    bits.insert(bits.end(), d.flags.begin(), d.flags.end());
    return {
        PairKey(d.formKey, d.formNo, d.copies),
        CoordinatesKey(d.marginsKey, d.leftMargin, d.topMargin),
        SignedCoordinatesKey(d.heightsKey, d.headerHeight, d.footerHeight),
        d.priceMode ? MarginWithModeKey(d.bottomKey, d.bottomMargin, d.priceMode)
                    : TenthsKey(d.bottomKey, d.bottomMargin),
        BitsKey(d.flagsKey, bits),
    };
}

void Append(std::vector<SettingsKey>& to, std::vector<SettingsKey> keys) {
    to.insert(to.end(), std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
}

} // namespace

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
    k.push_back(TextKey(18, &S::DocCompanyFontName));
    k.push_back(TextKey(19, &S::DocHeadingFontName));
    k.push_back(TextKey(20, &S::DocNormalFontName));
    k.push_back(TextKey(21, &S::DocSmallFontName));
    k.push_back(TextKey(22, &S::DocRowFontName));
    // The fallbacks run as soon as the last font key is read, so a load that
    // stops at a later key still leaves usable fonts.
    SettingsKey lastFont = TextKey(23, &S::DocCustomerFontName);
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
                          &S::CashInvoiceFormNo,
                          &S::CashInvoiceCopies,
                          &S::CashInvoiceLeftMargin,
                          &S::CashInvoiceTopMargin,
                          &S::CashInvoiceHeaderHeight,
                          &S::CashInvoiceFooterHeight,
                          &S::CashInvoiceBottomMargin,
                          &S::CashInvoicePriceMode,
                          &S::CashInvoicePreprinted,
                          {{2, &S::CashInvoiceInvoiceText}, {4, &S::CashInvoiceFlag4}, {8, &S::CashInvoiceIbanBic}}}));
    Append(k, LayoutKeys({73,
                          74,
                          75,
                          76,
                          77,
                          &S::DeliveryNoteFormNo,
                          &S::DeliveryNoteCopies,
                          &S::DeliveryNoteLeftMargin,
                          &S::DeliveryNoteTopMargin,
                          &S::DeliveryNoteHeaderHeight,
                          &S::DeliveryNoteFooterHeight,
                          &S::DeliveryNoteBottomMargin,
                          &S::DeliveryNotePriceMode,
                          &S::DeliveryNotePreprinted,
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
                    &S::InvoiceFormNo,
                    &S::InvoiceCopies,
                    &S::InvoiceLeftMargin,
                    &S::InvoiceTopMargin,
                    &S::InvoiceHeaderHeight,
                    &S::InvoiceFooterHeight,
                    &S::InvoiceBottomMargin,
                    nullptr,
                    &S::InvoicePreprinted,
                    {{2, &S::InvoiceText}, {4, &S::InvoiceBankBarcode}, {8, &S::InvoiceFlag8}}});
    k.push_back(invoice[0]);
    k.push_back(LowPartKey(134, &S::EInvoiceCopies));
    k.push_back(LowPartKey(135, &S::InvoiceSetting135));
    k.push_back(LowPartKey(144, &S::FinvoiceVersion));
    k.insert(k.end(), invoice.begin() + 1, invoice.end());
    k.push_back(PairKey(72, &S::InvoicePriceMode, &S::InvoiceBaseLayout));

    Append(k, LayoutKeys({103,
                          104,
                          105,
                          106,
                          107,
                          &S::PurchaseOrderFormNo,
                          &S::PurchaseOrderCopies,
                          &S::PurchaseOrderLeftMargin,
                          &S::PurchaseOrderTopMargin,
                          &S::PurchaseOrderHeaderHeight,
                          &S::PurchaseOrderFooterHeight,
                          &S::PurchaseOrderBottomMargin,
                          &S::PurchaseOrderPriceMode,
                          &S::PurchaseOrderPreprinted,
                          {{2, &S::PurchaseOrderText}, {4, &S::PurchaseOrderBankAccount}}}));
    Append(k, LayoutKeys({78,
                          79,
                          80,
                          81,
                          82,
                          &S::ParcelCardFormNo,
                          &S::ParcelCardCopies,
                          &S::ParcelCardLeftMargin,
                          &S::ParcelCardTopMargin,
                          &S::ParcelCardHeaderHeight,
                          &S::ParcelCardFooterHeight,
                          &S::ParcelCardBottomMargin,
                          nullptr,
                          &S::ParcelCardPreprinted,
                          {{2, &S::ParcelCardFlag2}}}));
    Append(k, LayoutKeys({83,
                          84,
                          85,
                          86,
                          87,
                          &S::WaybillFormNo,
                          &S::WaybillCopies,
                          &S::WaybillLeftMargin,
                          &S::WaybillTopMargin,
                          &S::WaybillHeaderHeight,
                          &S::WaybillFooterHeight,
                          &S::WaybillBottomMargin,
                          nullptr,
                          &S::WaybillPreprinted,
                          {{2, &S::WaybillFlag2}, {4, &S::WaybillDeliveryNoteNo}}}));
    k.push_back(PlainKey(139, &S::WaybillSystemNo));
    Append(k, LayoutKeys({98,
                          99,
                          100,
                          101,
                          102,
                          &S::OfferFormNo,
                          &S::OfferCopies,
                          &S::OfferLeftMargin,
                          &S::OfferTopMargin,
                          &S::OfferHeaderHeight,
                          &S::OfferFooterHeight,
                          &S::OfferBottomMargin,
                          &S::OfferPriceMode,
                          &S::OfferPreprinted,
                          {{2, &S::OfferClause}, {4, &S::OfferBankAccount}}}));
    Append(k, LayoutKeys({93,
                          94,
                          95,
                          96,
                          97,
                          &S::WorkOrderFormNo,
                          &S::WorkOrderCopies,
                          &S::WorkOrderLeftMargin,
                          &S::WorkOrderTopMargin,
                          &S::WorkOrderHeaderHeight,
                          &S::WorkOrderFooterHeight,
                          &S::WorkOrderBottomMargin,
                          nullptr,
                          &S::WorkOrderPreprinted,
                          {{2, &S::WorkOrderDelivered}, {4, &S::WorkOrderBankAccount}}}));
    Append(k, LayoutKeys({88,
                          89,
                          90,
                          91,
                          92,
                          &S::OrderConfirmationFormNo,
                          &S::OrderConfirmationCopies,
                          &S::OrderConfirmationLeftMargin,
                          &S::OrderConfirmationTopMargin,
                          &S::OrderConfirmationHeaderHeight,
                          &S::OrderConfirmationFooterHeight,
                          &S::OrderConfirmationBottomMargin,
                          &S::OrderConfirmationPriceMode,
                          &S::OrderConfirmationPreprinted,
                          {{2, &S::OrderConfirmationClause},
                           {4, &S::OrderConfirmationBarcode},
                           {8, &S::OrderConfirmationBankAccount}}}));

    k.push_back(StampKey());
    return map;
}

} // namespace orvel
