/*
 * Defines which stored keys make up each settings group and how they map to SettingsValues
 * members. One function per group builds a SettingsKeyMap from the shared key builders; the print
 * group comes from MakePrintSettingsKeyMap. AllKeyMaps builds all of them once, on first use, and
 * keeps them by group number for FindSettingsKeyMap. SettingsLoadOrder gives the separate order in
 * which the groups are loaded. A key's number, its table and its bit positions describe data
 * already stored, so changing one of them changes how existing settings are read.
 */
#include "data/settings/settings_keymap.h"

#include "data/settings/settings_keymap_builders.h"

#include <array>
#include <cstdlib>
#include <map>

namespace orvel {

namespace {

using namespace settings_keys;
using S = SettingsValues;

// Appends text keys first..last (rising) bound to the given settings in order.
void AddTextRange(std::vector<SettingsKey>& keys, int first, std::initializer_list<Member<QString>> members) {
    // Numbers follow the position in the list: first 24 with five members gives keys 24 to 28.
    // Inserting a member in the middle would shift the later ones onto their neighbours' stored
    // texts.
    int key = first;
    for (Member<QString> m : members)
        keys.push_back(TextKey(key++, m));
}

// Each word gathers the required-field switches of one kind of record: order, product, customer
// and salesperson. A new switch needs an unused bit of its word, as reusing one would tie two
// settings together.
SettingsKeyMap MandatoryFields() {
    SettingsKeyMap map;
    map.group = SettingsGroup::MandatoryFieldSettings;
    map.keys = {
        BitsKey(118, {{1, &S::RequireOrderSalesperson},
                      {2, &S::RequireOrderReference},
                      {4, &S::RequireOrderDeliveryMethod},
                      {8, &S::RequireOrderDeliveryTerms},
                      {16, &S::RequireOrderDeliveryCost}}),
        BitsKey(119, {{1, &S::RequireProductName},
                      {2, &S::RequireProductUnit},
                      {4, &S::RequireProductAlarmLimit},
                      {8, &S::RequireProductPrice1},
                      {16, &S::RequireProductShelf},
                      {32, &S::RequireProductWeight},
                      {64, &S::RequireProductVolume}}),
        BitsKey(120, {{1, &S::RequireCustomerName},
                      {2, &S::RequireCustomerStreet},
                      {4, &S::RequireCustomerPostal},
                      {8, &S::RequireCustomerPhone},
                      {16, &S::RequireCustomerPaymentTerms},
                      {32, &S::RequireCustomerCreditLimit},
                      {64, &S::RequireCustomerBusinessId},
                      {128, &S::RequireCustomerContact}}),
        BitsKey(121, {{1, &S::RequireSalespersonLastName},
                      {2, &S::RequireSalespersonFirstNames},
                      {4, &S::RequireSalespersonPhone},
                      {8, &S::RequireSalespersonCommission}}),
        StampKey(),
    };
    return map;
}

// The accounts have the same eight keys under different numbers, so a table of numbers and members
// drives one loop. The payment-file switches of all four accounts share one further word.
SettingsKeyMap BankAccounts() {
    struct Account {
        int spare, name, accountNo, bic, iban, fileDirectory, referenceFile, paymentServiceId;
        Member<std::int32_t> spareM;
        Member<QString> nameM, accountNoM, bicM, ibanM, fileDirectoryM, referenceFileM, paymentServiceIdM;
    };
    // The initializers are positional: eight numbers, then eight members in the same order. The
    // first number is an integer key, the other seven are text keys. Two texts swapped in a row
    // would still compile and exchange their stored values.
    const std::array<Account, 4> accounts = {{
        {126, 8, 12, 114, 115, 58, 59, 60, &S::BankSpare1, &S::BankName1, &S::BankAccountNo1, &S::BankBic1,
         &S::BankIban1, &S::BankFileDirectory1, &S::BankReferenceFile1, &S::BankPaymentServiceId1},
        {127, 9, 13, 116, 117, 61, 62, 63, &S::BankSpare2, &S::BankName2, &S::BankAccountNo2, &S::BankBic2,
         &S::BankIban2, &S::BankFileDirectory2, &S::BankReferenceFile2, &S::BankPaymentServiceId2},
        {128, 10, 14, 118, 119, 64, 65, 66, &S::BankSpare3, &S::BankName3, &S::BankAccountNo3, &S::BankBic3,
         &S::BankIban3, &S::BankFileDirectory3, &S::BankReferenceFile3, &S::BankPaymentServiceId3},
        {129, 11, 15, 120, 121, 67, 68, 69, &S::BankSpare4, &S::BankName4, &S::BankAccountNo4, &S::BankBic4,
         &S::BankIban4, &S::BankFileDirectory4, &S::BankReferenceFile4, &S::BankPaymentServiceId4},
    }};
    SettingsKeyMap map;
    map.group = SettingsGroup::BankAccountSettings;
    // Finishes one account before starting the next, so the order is 126, 8, 12, 114, 115, 58, 59,
    // 60 and then 127, 9 and so on.
    for (const Account& a : accounts) {
        map.keys.push_back(PlainKey(a.spare, a.spareM));
        map.keys.push_back(TextKey(a.name, a.nameM));
        map.keys.push_back(TextKey(a.accountNo, a.accountNoM));
        map.keys.push_back(TextKey(a.bic, a.bicM));
        // Unlike its neighbours this text is converted on both load and save, by UnpackIban and
        // PackIban.
        map.keys.push_back(IbanKey(a.iban, a.ibanM));
        map.keys.push_back(TextKey(a.fileDirectory, a.fileDirectoryM));
        map.keys.push_back(TextKey(a.referenceFile, a.referenceFileM));
        map.keys.push_back(TextKey(a.paymentServiceId, a.paymentServiceIdM));
    }
    // One bit per account: payment files for accounts 1 and 3 give 1 + 4 = 5.
    map.keys.push_back(BitsKey(130, {{1, &S::BankMakePaymentFile1},
                                     {2, &S::BankMakePaymentFile2},
                                     {4, &S::BankMakePaymentFile3},
                                     {8, &S::BankMakePaymentFile4}}));
    map.keys.push_back(StampKey());
    return map;
}

// The text ranges must not overlap, here or with other groups, because text keys share one table.
// Text key 56, for instance, lies between the ranges here but belongs to the operating conditions.
SettingsKeyMap DocumentTexts() {
    SettingsKeyMap map;
    map.group = SettingsGroup::DocumentTextSettings;
    auto& k = map.keys;
    AddTextRange(k, 24,
                 {&S::ReminderText1Line1, &S::ReminderText1Line2, &S::ReminderText1Line3, &S::ReminderText1Line4,
                  &S::ReminderText1Line5});
    AddTextRange(k, 29,
                 {&S::ReminderText2Line1, &S::ReminderText2Line2, &S::ReminderText2Line3, &S::ReminderText2Line4,
                  &S::ReminderText2Line5});
    AddTextRange(k, 34, {&S::ClauseTextLine1, &S::ClauseTextLine2, &S::ClauseTextLine3});
    AddTextRange(k, 37, {&S::DeliveryNoteTextLine1, &S::DeliveryNoteTextLine2, &S::DeliveryNoteTextLine3});
    AddTextRange(k, 133,
                 {&S::DeliveryNoteTextLine4, &S::DeliveryNoteTextLine5, &S::DeliveryNoteTextLine6,
                  &S::DeliveryNoteTextLine7, &S::DeliveryNoteTextLine8});
    AddTextRange(k, 40, {&S::InvoiceTextLine1, &S::InvoiceTextLine2, &S::InvoiceTextLine3});
    AddTextRange(k, 43,
                 {&S::ParcelContentText1, &S::ParcelContentText2, &S::ParcelContentText3, &S::ParcelContentText4,
                  &S::ParcelContentText5, &S::ParcelContentText6, &S::ParcelContentText7, &S::ParcelContentText8,
                  &S::ParcelContentText9, &S::ParcelContentText10});
    AddTextRange(k, 53, {&S::PurchaseOrderTextLine1, &S::PurchaseOrderTextLine2, &S::PurchaseOrderTextLine3});
    k.push_back(TextKey(57, &S::CashDayExtraText));
    // An integer key, so it does not clash with text key 114, the BIC of the first bank account.
    k.push_back(BitsKey(114, {{1, &S::PrintCashDayExtraText}}));
    k.push_back(StampKey());
    // These texts, keys 140 to 145, stand after the stamp, so they are read and written after its
    // place in the order.
    AddTextRange(k, 140,
                 {&S::FactoringTextLine1, &S::FactoringTextLine2, &S::FactoringTextLine3, &S::FactoringTextLine4,
                  &S::FactoringTextLine5, &S::FactoringTextLine6});
    return map;
}

// A pair whose parts read as 0 leave their settings as they are, so an
// unwritten key keeps the lengths and decimals usable.
SettingsKey PairKeepingZeros(int key, Member<std::int16_t> a, Member<std::int16_t> b) {
    // The two parts are tested separately: a word holding 13 and 0 sets the first setting to 13
    // and leaves the second alone. Saving has no such test and packs both current values, zeros
    // included.
    return IntKey(
        key,
        [a, b](SettingsValues& s, std::int32_t v) {
            const SettingsPair p = UnpackPair(v);
            if (p.a != 0)
                s.*a = p.a;
            if (p.b != 0)
                s.*b = p.b;
        },
        [a, b](const SettingsValues& s) { return PackPair(s.*a, s.*b); });
}

// Here the flag word needs extra handling for one inverted bit, and key 52 has a loader of its
// own; the other keys use the common builders.
SettingsKeyMap OperatingConditions() {
    SettingsKeyMap map;
    map.group = SettingsGroup::OperatingConditions;
    constexpr std::int32_t kOrderedQuantityOff = 512; // set: ordered quantities are not counted
    // Bit 512 is left out of the list because its meaning is reversed; the wrappers below handle
    // it.
    SettingsKey flags = BitsKey(46, {{1, &S::CheckCustomerBalance},
                                     {2, &S::UseCentRounding},
                                     {4, &S::UpdateAveragePriceOnArrival},
                                     {8, &S::VatOnDeliveryCosts},
                                     {16, &S::RemindBackup},
                                     {32, &S::UserRestrictionsOn},
                                     {64, &S::OperatingFlag40},
                                     {128, &S::OperatingFlag80},
                                     {256, &S::RecyclingFeeInPrice},
                                     {1024, &S::PriceRoundingByCode},
                                     {2048, &S::UseFactoryPriceAsPurchasePrice}});
    // The plain functions are copied out first, since the wrappers replace them in flags and still
    // need to call them.
    auto loadFlags = flags.loadInt;
    auto saveFlags = flags.saveInt;
    flags.loadInt = [loadFlags](SettingsValues& s, std::int32_t v) {
        loadFlags(s, v);
        // A word of 0 turns counting on, whereas the listed flags all become false.
        s.CountOrderedQuantity = !BitIsSet(v, kOrderedQuantityOff);
    };
    flags.saveInt = [saveFlags](const SettingsValues& s) {
        // With cent rounding as the one listed flag on, the word is 2 while ordered quantities are
        // counted and 2 + 512 = 514 while they are not.
        return saveFlags(s) | (s.CountOrderedQuantity ? 0 : kOrderedQuantityOff);
    };
    // The list copies flags, so both wrappers must be in place before this point.
    map.keys = {
        flags,
        PlainKey(47, &S::BackupIntervalDays),
        PlainKey(48, &S::LastBackupDate),
        PairKey(49, &S::InvoiceDateMode, &S::ReferenceMode),
        PlainKey(50, &S::ReferenceFileLowLimit),
        PlainKey(51, &S::ReferenceFileHighLimit),
        IntKey(
            52,
            [](SettingsValues& s, std::int32_t v) {
                // The sign of the stored word is dropped before it is split: -5 is unpacked as 5.
                // The save packs the two values as they are and does not bring the earlier sign
                // back.
                const SettingsPair p = UnpackPair(std::abs(v));
                s.FinanceCompanyNo = p.a;
                s.RowPickingMode = p.b;
            },
            [](const SettingsValues& s) { return PackPair(s.FinanceCompanyNo, s.RowPickingMode); }),
        PairKey(53, &S::SalesAccountCount, &S::BarcodeKind),
        PairKeepingZeros(54, &S::ProductNumberLength, &S::ProductNameLength),
        PairKeepingZeros(55, &S::SalesPriceDecimals, &S::PurchasePriceDecimals),
        StampKey(),
        HighPartKey(133, &S::DeliveryNoteDateMode),
        TextKey(56, &S::RowPickingText),
    };
    return map;
}

// Five series fit in three words: sales and purchases pair the invoice series with the ledger
// series, and the cash book has a word to itself.
SettingsKeyMap VoucherSeries() {
    SettingsKeyMap map;
    map.group = SettingsGroup::VoucherSeriesSettings;
    map.keys = {
        PairKey(115, &S::SalesInvoiceVoucherSeries, &S::SalesLedgerVoucherSeries),
        PairKey(116, &S::PurchaseInvoiceVoucherSeries, &S::PurchaseLedgerVoucherSeries),
        PlainKey(117, &S::CashBookVoucherSeries),
        StampKey(),
    };
    return map;
}

// Percentages use the hundredths packing, money amounts the cents packing, and day counts are
// stored as plain integers. A new constant needs the builder that fits its kind, as the key itself
// records no scale.
SettingsKeyMap Constants() {
    SettingsKeyMap map;
    map.group = SettingsGroup::ConstantSettings;
    map.keys = {
        HundredthsKey(35, &S::DefaultVatPercent),
        HundredthsKey(36, &S::PenaltyInterestPercent),
        HundredthsKey(37, &S::TransportInsurancePercent),
        HundredthsKey(38, &S::MarginLimitPercent),
        CentsKey(39, &S::SmallInvoiceLimit),
        CentsKey(40, &S::SmallInvoiceSurcharge),
        CentsKey(41, &S::ReminderFee),
        PlainKey(42, &S::ReminderDays),
        PlainKey(43, &S::AdvanceDays),
        PlainKey(44, &S::AllowedPaymentDelayDays),
        PlainKey(45, &S::ReservationNoticeDays),
        StampKey(),
    };
    return map;
}

// The text numbers run in several separate stretches, so each key is written out instead of using
// AddTextRange. Only the factoring bank account, key 143, is an integer.
SettingsKeyMap Company() {
    SettingsKeyMap map;
    map.group = SettingsGroup::CompanySettings;
    map.keys = {
        TextKey(1, &S::CompanyStreet),
        TextKey(2, &S::CompanyPostal),
        TextKey(3, &S::CompanyPhone),
        TextKey(4, &S::CompanyFax),
        TextKey(5, &S::CompanyBusinessId),
        TextKey(6, &S::CompanyVatNo),
        TextKey(7, &S::CompanyDomicile),
        TextKey(122, &S::CompanyOrgUnit),
        TextKey(16, &S::CompanyHomepage),
        TextKey(17, &S::CompanyEmail),
        TextKey(129, &S::FactoringContractNo),
        TextKey(130, &S::FactoringCompanyCode),
        TextKey(131, &S::FactoringApplicationId),
        TextKey(132, &S::FactoringContractId),
        TextKey(138, &S::EInvoiceAddress),
        TextKey(139, &S::EInvoiceOperator),
        PlainKey(143, &S::FactoringBankAccount),
        StampKey(),
    };
    return map;
}

// Texts 123 to 128 come first. The integer key 132 is distinct from text key 132, the factoring
// contract id of the company group.
SettingsKeyMap Misc() {
    SettingsKeyMap map;
    map.group = SettingsGroup::MiscSettings;
    AddTextRange(map.keys, 123,
                 {&S::MiscText1, &S::MiscText2, &S::MiscText3, &S::MiscText4, &S::MiscText5, &S::MiscText6});
    map.keys.push_back(PlainKey(132, &S::CashQuantityDecimals));
    map.keys.push_back(StampKey());
    return map;
}

// The maps are built on the first call and not changed afterwards, so references and pointers into
// them stay valid until the program's static objects are destroyed.
const std::map<int, SettingsKeyMap>& AllKeyMaps() {
    static const std::map<int, SettingsKeyMap> maps = [] {
        std::map<int, SettingsKeyMap> m;
        // Elements of an initializer list are const, so the loop takes a copy and moves that into
        // the map. emplace keeps the first entry for a number: a second group with the same number
        // would be dropped silently, which is why each builder must set its own group.
        for (SettingsKeyMap map : {MandatoryFields(), BankAccounts(), DocumentTexts(), OperatingConditions(),
                                   VoucherSeries(), MakePrintSettingsKeyMap(), Constants(), Company(), Misc()})
            m.emplace(map.group, std::move(map));
        return m;
    }();
    return maps;
}

} // namespace

// The caller does not own the result and must test it: 9, for example, is not used by any group
// and gives null.
const SettingsKeyMap* FindSettingsKeyMap(int group) {
    const auto& maps = AllKeyMaps();
    const auto it = maps.find(group);
    return it == maps.end() ? nullptr : &it->second;
}

// Adding a group takes two steps: its map must go into AllKeyMaps and its number in here, as
// neither list is derived from the other.
const std::vector<int>& SettingsLoadOrder() {
    static const std::vector<int> order = {SettingsGroup::CompanySettings,        SettingsGroup::MiscSettings,
                                           SettingsGroup::MandatoryFieldSettings, SettingsGroup::BankAccountSettings,
                                           SettingsGroup::DocumentTextSettings,   SettingsGroup::OperatingConditions,
                                           SettingsGroup::VoucherSeriesSettings,  SettingsGroup::PrintSettings,
                                           SettingsGroup::ConstantSettings};
    return order;
}

} // namespace orvel
