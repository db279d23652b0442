/*
 * Checks how the print settings group is packed into integer and text rows. Rows are put into a
 * test store, LoadSettingsGroup unpacks them into the shared Settings object, and
 * SaveSettingsGroup packs that object into rows again. One list of keys, built in stored order,
 * supplies the input, the expected key order and the expected rows after a save. Since Settings is
 * shared, a test sets or loads the values it is going to check.
 */
#include "data/settings/print_settings.h"

#include "data/settings/settings_store.h"
#include "tests/support/settings_store_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace orvel {
namespace {

using test::SettingsDatabase;

// Two lengths share one integer: the tenths of the first times 10000 plus the tenths of the
// second. 12.5 and 7.0 give 125 * 10000 + 70 = 1250070.
constexpr std::int32_t kMargins = 125 * 10000 + 70;       // left 12.5, top 7.0
// A negative length is stored as its size in tenths plus 5000: -3.0 becomes 30 + 5000 = 5030. The
// footer's 4.5 is plain 45.
constexpr std::int32_t kHeights = 5030 * 10000 + 45;      // header -3.0, footer 4.5
constexpr std::int32_t kBottomWithMode = 125 * 10000 + 1; // 12.5, print mode 1
constexpr std::int32_t kBottomTenths = 125;               // 12.5

// A document has five keys in a row from formKey: form and copies, margins, heights, bottom
// margin, flags. withMode tells whether the bottom margin shares its integer with a print mode or
// is stored alone in tenths.
struct Layout {
    int formKey;
    bool withMode;
    std::int32_t flags; // every bit the document owns
};

// The documents in their stored order.
const Layout kLayouts[] = {
    {56, true, 1 | 2 | 4 | 8},           // cash invoice
    {73, true, 1 | 2 | 4 | 8 | 16 | 32}, // delivery note
    {67, false, 1 | 2 | 4 | 8},          // invoice
    {103, true, 1 | 2 | 4},              // purchase order
    {78, false, 1 | 2},                  // parcel card
    {83, false, 1 | 2 | 4},              // waybill
    {98, true, 1 | 2 | 4},               // offer
    {93, false, 1 | 2 | 4},              // work order
    {88, true, 1 | 2 | 4 | 8},           // order confirmation
};

// The value stays 0 for texts, whose content comes from the key, and for the stamp, whose value is
// known only when the group is saved.
struct Key {
    SettingsTableKind table;
    int key;
    std::int32_t value = 0; // texts store "F<key>"
};

// Every key of the print group with a value that round-trips, in stored order.
std::vector<Key> PrintKeys() {
    using K = SettingsTableKind;
    // Small numbers are paired with a factor of 1000 instead of 10000: 16013 is company size 16
    // and heading size 13, and 3008 is 3 labels across and 8 down.
    std::vector<Key> keys = {
        {K::Int, 108, 16013},
        {K::Int, 109, 11007},
        {K::Int, 110, 9011},
        {K::Int, 111, 1002},
        {K::Int, 112, 4000},
        {K::Int, 113, 3001},
        {K::Text, 18},
        {K::Text, 19},
        {K::Text, 20},
        {K::Text, 21},
        {K::Text, 22},
        {K::Text, 23},
        {K::Int, 136, 1},
        {K::Int, 137, 300},
        {K::Int, 138, 120},
        {K::Int, 140, 1},
        {K::Int, 141, 250},
        {K::Int, 142, 80},
        {K::Int, 61, kMargins},
        {K::Int, 62, 50 * 10000 + 55},
        {K::Int, 63, 30 * 10000 + 20},
        {K::Int, 64, 3008},
        {K::Int, 65, 700 * 10000 + 350},
        {K::Int, 66, 7},
    };
    for (const Layout& d : kLayouts) {
        // Form 2 with 3 copies, packed as 2 * 1000 + 3.
        keys.push_back({K::Int, d.formKey, 2003});
        // These keys stand between the invoice's form key and its margins. The order test compares
        // by position, so they have to be added here and not after the loop.
        if (d.formKey == 67) {
            keys.push_back({K::Int, 134, 2});
            keys.push_back({K::Int, 135, 1});
            keys.push_back({K::Int, 144, 1});
        }
        keys.push_back({K::Int, d.formKey + 1, kMargins});
        keys.push_back({K::Int, d.formKey + 2, kHeights});
        keys.push_back({K::Int, d.formKey + 3, d.withMode ? kBottomWithMode : kBottomTenths});
        keys.push_back({K::Int, d.formKey + 4, d.flags});
        // Key 72 comes right after the invoice's flags at 67 + 4 = 71, and 139 after the waybill's
        // flags at 83 + 4 = 87.
        if (d.formKey == 67)
            keys.push_back({K::Int, 72, 1002});
        if (d.formKey == 83)
            keys.push_back({K::Int, 139, 12});
    }
    keys.push_back({K::Int, SettingsStampKey});
    return keys;
}

QString FontText(int key) {
    return QStringLiteral("F%1").arg(key);
}

void PutAllPrintSettings(SettingsDatabase& store) {
    for (const Key& k : PrintKeys()) {
        // The stamp is not part of the input; a save writes it from the store's clock.
        if (k.key == SettingsStampKey)
            continue;
        if (k.table == SettingsTableKind::Int)
            store.PutInt(k.key, k.value);
        else
            store.PutText(k.key, FontText(k.key));
    }
}

// The order is part of the contract, so the keys are compared one position at a time. The sizes
// are asserted first because the loop indexes both lists.
TEST(PrintSettings, KeysFollowTheStoredOrderWithTheStampLast) {
    const SettingsKeyMap* map = FindSettingsKeyMap(SettingsGroup::PrintSettings);
    ASSERT_NE(map, nullptr);
    const std::vector<Key> expected = PrintKeys();
    ASSERT_EQ(map->keys.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(map->keys[i].table, expected[i].table) << i;
        EXPECT_EQ(map->keys[i].key, expected[i].key) << i;
    }
    EXPECT_TRUE(map->keys.back().stamp);
}

TEST(PrintSettings, StoredLayoutsLoadAndSaveBackUnchanged) {
    SettingsDatabase store;
    PutAllPrintSettings(store);
    LoadSettingsGroup(SettingsGroup::PrintSettings, &store.db);
    // A reference to the shared object, not a copy, so the checks after the save see what the save
    // left in it.
    const SettingsValues& s = Settings();

    EXPECT_EQ(s.DocCompanyFontSize, 16);
    EXPECT_EQ(s.DocHeadingFontSize, 13);
    EXPECT_EQ(s.DocCustomerFontSize, 11);
    EXPECT_EQ(s.DocNormalFontStyle, 4);
    EXPECT_EQ(s.DocCustomerFontStyle, 1);
    EXPECT_EQ(s.DocCompanyFontName, "F18");
    EXPECT_EQ(s.DocCustomerFontName, "F23");
    EXPECT_EQ(s.ElectronicPrintFormat, 1);
    EXPECT_EQ(s.LogoHeight, 120);
    EXPECT_EQ(s.ProductBarcodeHeight, 80);
    EXPECT_DOUBLE_EQ(s.ParcelLabelLeftMargin, 12.5);
    EXPECT_DOUBLE_EQ(s.ParcelLabelRightMargin, 7.0);
    EXPECT_DOUBLE_EQ(s.ParcelLabelLeftEdge, 2.0);
    EXPECT_EQ(s.ParcelLabelsAcross, 3);
    EXPECT_EQ(s.ParcelLabelsDown, 8);
    EXPECT_DOUBLE_EQ(s.ParcelLabelHeight, 35.0);
    EXPECT_TRUE(s.ParcelLabelDeliveryMethod);

    EXPECT_DOUBLE_EQ(s.DeliveryNoteLayout.LeftMargin, 12.5);
    EXPECT_DOUBLE_EQ(s.DeliveryNoteLayout.TopMargin, 7.0);
    // The stored 5030 is above 5000, so it is read as -(5030 - 5000) tenths, which is -3.0.
    EXPECT_DOUBLE_EQ(s.InvoiceLayout.HeaderHeight, -3.0);
    EXPECT_DOUBLE_EQ(s.InvoiceLayout.FooterHeight, 4.5);
    EXPECT_DOUBLE_EQ(s.OfferLayout.BottomMargin, 12.5);
    EXPECT_EQ(s.OfferLayout.PriceMode, 1);
    EXPECT_DOUBLE_EQ(s.InvoiceLayout.BottomMargin, 12.5);
    EXPECT_EQ(s.WorkOrderLayout.FormNo, 2);
    EXPECT_EQ(s.WorkOrderLayout.Copies, 3);
    EXPECT_EQ(s.EInvoiceCopies, 2);
    EXPECT_EQ(s.FinvoiceVersion, 1);
    EXPECT_EQ(s.InvoiceLayout.PriceMode, 1);
    EXPECT_EQ(s.InvoiceBaseLayout, 2);
    EXPECT_EQ(s.WaybillSystemNo, 12);
    EXPECT_TRUE(s.CashInvoiceIbanBic);
    EXPECT_TRUE(s.DeliveryNoteBankAccount);
    EXPECT_TRUE(s.DeliveryNoteFlag10);
    EXPECT_TRUE(s.InvoiceFlag8);
    EXPECT_TRUE(s.PurchaseOrderBankAccount);
    EXPECT_TRUE(s.ParcelCardFlag2);
    EXPECT_TRUE(s.WaybillDeliveryNoteNo);
    EXPECT_TRUE(s.OrderConfirmationBankAccount);
    EXPECT_TRUE(s.OrderConfirmationLayout.Preprinted);

    // Emptying the store between load and save matters: otherwise the rows put in at the start
    // would pass for saved ones.
    store.Clear();
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::PrintSettings, &store.db), 0);
    std::map<int, std::int32_t> ints;
    std::map<int, QString> texts;
    // Builds the complete expected content. Comparing whole maps also catches a key that is
    // written in excess, which single lookups would miss.
    for (const Key& k : PrintKeys()) {
        if (k.table == SettingsTableKind::Text)
            texts[k.key] = FontText(k.key);
        else
            ints[k.key] = k.key == SettingsStampKey ? static_cast<std::int32_t>(store.now) : k.value;
    }
    EXPECT_EQ(store.Ints(), ints);
    EXPECT_EQ(store.Texts(), texts);
    // Negative heights are packed on the way out only.
    EXPECT_DOUBLE_EQ(s.InvoiceLayout.HeaderHeight, -3.0);
    EXPECT_DOUBLE_EQ(s.InvoiceLayout.FooterHeight, 4.5);
}

// Defaults apply to each half of a packed size by itself: 7000 keeps row size 7 and replaces only
// the customer size 0 with 10. A missing row and a stored zero have the same effect.
TEST(PrintSettings, MissingOrEmptyFontsFallBackToTheirDefaults) {
    SettingsDatabase store;
    store.PutInt(109, 0);         // normal and small size 0
    store.PutInt(110, 7000);      // row 7, customer 0
    store.PutText(20, QString()); // normal font name empty
    store.PutText(22, QStringLiteral("Courier New"));
    // Set before the load to show that a style without a stored row goes back to 0 and does not
    // keep its old value.
    Settings().DocCompanyFontStyle = 1;
    LoadSettingsGroup(SettingsGroup::PrintSettings, &store.db);
    const SettingsValues& s = Settings();
    EXPECT_EQ(s.DocCompanyFontSize, 14); // no row for 108
    EXPECT_EQ(s.DocHeadingFontSize, 12);
    EXPECT_EQ(s.DocNormalFontSize, 10);
    EXPECT_EQ(s.DocSmallFontSize, 8);
    EXPECT_EQ(s.DocRowFontSize, 7);
    EXPECT_EQ(s.DocCustomerFontSize, 10);
    EXPECT_EQ(s.DocCompanyFontStyle, 0); // styles keep what was stored
    EXPECT_EQ(s.DocNormalFontName, "Arial");
    EXPECT_EQ(s.DocRowFontName, "Courier New");
}

TEST(PrintSettings, LowPartsAndUnownedBitsAreCleanedOnTheWayThrough) {
    SettingsDatabase store;
    // Only the part below 1000 counts for these two keys: 1001 is read as 1 and 2003 as 3, and the
    // save writes them back without the upper part.
    store.PutInt(144, 1001);
    store.PutInt(134, 2003);
    store.PutInt(107, 0xFF); // purchase order owns bits 1, 2 and 4
    LoadSettingsGroup(SettingsGroup::PrintSettings, &store.db);
    EXPECT_EQ(Settings().FinvoiceVersion, 1);
    EXPECT_EQ(Settings().EInvoiceCopies, 3);
    EXPECT_TRUE(Settings().PurchaseOrderLayout.Preprinted);
    EXPECT_TRUE(Settings().PurchaseOrderBankAccount);

    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::PrintSettings, &store.db), 0);
    std::map<int, std::int32_t> ints = store.Ints();
    EXPECT_EQ(ints[144], 1);
    EXPECT_EQ(ints[134], 3);
    // Key 107 is the purchase order's flags, 103 + 4. Of 0xFF only the owned bits 1 + 2 + 4 = 7
    // are written back.
    EXPECT_EQ(ints[107], 7);
}

TEST(PrintSettings, LengthsAreStoredInRoundedTenths) {
    SettingsDatabase store;
    SettingsValues& s = Settings();
    // 12.46 is 124.6 tenths; rounding gives 125, where cutting off would give 124.
    s.DeliveryNoteLayout.LeftMargin = 12.46; // nearest tenth: 12.5
    s.DeliveryNoteLayout.TopMargin = 7.0;
    s.OfferLayout.BottomMargin = 12.5;
    s.OfferLayout.PriceMode = 1;
    s.InvoiceLayout.BottomMargin = 12.5;
    s.WaybillLayout.HeaderHeight = -5.0;
    s.WaybillLayout.FooterHeight = 0.0;
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::PrintSettings, &store.db), 0);
    // A lookup of a missing key in this map gives 0, so a row that was not saved fails its check
    // below.
    std::map<int, std::int32_t> ints = store.Ints();
    EXPECT_EQ(ints[74], 125 * 10000 + 70);
    // The offer packs its bottom margin with print mode 1, while the invoice's key 70 holds the
    // same 12.5 as plain 125.
    EXPECT_EQ(ints[101], 125 * 10000 + 1);
    EXPECT_EQ(ints[70], 125);
    // Header -5.0 gives 50 + 5000 = 5050 in the upper part, and the footer 0.0 adds nothing below
    // it.
    EXPECT_EQ(ints[85], 5050 * 10000);
}

} // namespace
} // namespace orvel
