/*
 * Exercises loading and saving of the numbered settings groups against a real database in a
 * temporary directory. A group's ordered key list is written to the integer and text tables,
 * loaded into the shared Settings() object, checked there, and saved back for comparison with the
 * tables. Later tests cover the guarantees around a save: one transaction for the whole group,
 * refusal inside an open transaction, rollback when a row is locked, and a stamp that tells other
 * running copies to reload. The last part drives LoadAllSettings from an empty directory, from
 * stored data and from failing databases. Settings() and the session are shared state, so the
 * order of resets, assignments and loads inside a test matters.
 */
#include "data/settings/settings_store.h"

#include "core/settings_file.h"
#include "data/frames/database.h"
#include "data/session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/settings_store_fixture.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <vector>

namespace orvel {
namespace {

using test::SettingsDatabase;
// The two tables number their keys separately: integer key 118 belongs to the mandatory fields,
// while text key 118 is a bank's BIC. A key is therefore identified only together with its table.
constexpr auto Int = SettingsTableKind::Int;
constexpr auto Text = SettingsTableKind::Text;

// One stored key of a group in its order; a text key stores "T<key>".
struct Stored {
    // Compared with the table kind in the key map, and decides whether PutAll writes an integer or
    // a text row.
    SettingsTableKind table;
    int key;
    // Used for integer keys only; for a text key the content follows from the key number.
    std::int32_t value = 0;
};

// Deriving the text from the key makes every stored text distinct, so a setting wired to the wrong
// key shows the number it was really read from, such as "T39" where "T133" was expected.
QString TextOf(int key) {
    return QStringLiteral("T%1").arg(key);
}

// Both ends are included: TextRange(24, 28) gives the five keys 24, 25, 26, 27 and 28.
std::vector<Stored> TextRange(int first, int last) {
    std::vector<Stored> keys;
    for (int key = first; key <= last; ++key)
        keys.push_back({Text, key});
    return keys;
}

// Flattens the parts in the order given. The order must survive because the key maps are compared
// position by position, not as sets.
std::vector<Stored> Join(std::initializer_list<std::vector<Stored>> parts) {
    std::vector<Stored> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The -1 is never stored or expected anywhere: PutAll skips the stamp, and the round-trip test
// expects the store's clock value for it. Only its position in the list counts.
const Stored kStamp{Int, SettingsStampKey, -1};

// Describes one group completely. The key list serves three purposes: the expected key map, the
// rows to store before loading, and the rows expected after saving.
struct GroupCase {
    int group;
    // Every key in its order, the stamp at its place; values round-trip
    // unchanged (only owned bits set, pair parts within 0 to 999).
    std::vector<Stored> keys;
    // What loading those values must give.
    std::function<void(const SettingsValues&)> check;
};

// Adding, removing or moving a key in a group's map requires the same change here, since both the
// number of keys and their positions are compared.
std::vector<GroupCase> GroupCases() {
    return {
        {SettingsGroup::MandatoryFieldSettings,
         {{Int, 118, 1 | 4 | 16}, {Int, 119, 127}, {Int, 120, 128 | 1}, {Int, 121, 8 | 2}, kStamp},
         [](const SettingsValues& s) {
             // Set and clear bits are mixed within a key, so flags that trade places become
             // visible. Key 118 holds 1 | 4 | 16 = 21 and key 121 holds 8 | 2 = 10.
             EXPECT_TRUE(s.RequireOrderSalesperson);
             EXPECT_FALSE(s.RequireOrderReference);
             EXPECT_TRUE(s.RequireOrderDeliveryMethod);
             EXPECT_TRUE(s.RequireOrderDeliveryCost);
             EXPECT_TRUE(s.RequireProductVolume);
             EXPECT_TRUE(s.RequireCustomerName);
             EXPECT_TRUE(s.RequireCustomerContact);
             EXPECT_FALSE(s.RequireCustomerBusinessId);
             EXPECT_FALSE(s.RequireSalespersonLastName);
             EXPECT_TRUE(s.RequireSalespersonFirstNames);
             EXPECT_TRUE(s.RequireSalespersonCommission);
         }},
        {SettingsGroup::BankAccountSettings,
         Join({{{Int, 126, 5}},
               {{Text, 8}, {Text, 12}, {Text, 114}, {Text, 115}, {Text, 58}, {Text, 59}, {Text, 60}},
               {{Int, 127, 6}},
               {{Text, 9}, {Text, 13}, {Text, 116}, {Text, 117}, {Text, 61}, {Text, 62}, {Text, 63}},
               {{Int, 128, 7}},
               {{Text, 10}, {Text, 14}, {Text, 118}, {Text, 119}, {Text, 64}, {Text, 65}, {Text, 66}},
               {{Int, 129, 8}},
               {{Text, 11}, {Text, 15}, {Text, 120}, {Text, 121}, {Text, 67}, {Text, 68}, {Text, 69}},
               {{Int, 130, 8 | 1}, kStamp}}),
         [](const SettingsValues& s) {
             // Each bank takes one integer followed by seven texts, and the keys are not
             // consecutive: bank 2 uses 9, 13, 116, 117 and 61 to 63. The checks pick different
             // banks for different fields to cover all four runs.
             EXPECT_EQ(s.BankSpare1, 5);
             EXPECT_EQ(s.BankName1, "T8");
             EXPECT_EQ(s.BankAccountNo2, "T13");
             EXPECT_EQ(s.BankBic3, "T118");
             EXPECT_EQ(s.BankIban4, "T121");
             EXPECT_EQ(s.BankFileDirectory2, "T61");
             EXPECT_EQ(s.BankReferenceFile3, "T65");
             EXPECT_EQ(s.BankPaymentServiceId4, "T69");
             EXPECT_EQ(s.BankSpare4, 8);
             // The payment file switches of the banks share key 130. Its value 8 | 1 = 9 turns on
             // banks 1 and 4 and leaves bank 2 off.
             EXPECT_TRUE(s.BankMakePaymentFile1);
             EXPECT_FALSE(s.BankMakePaymentFile2);
             EXPECT_TRUE(s.BankMakePaymentFile4);
         }},
        {SettingsGroup::DocumentTextSettings,
         Join({TextRange(24, 28),
               TextRange(29, 33),
               TextRange(34, 36),
               TextRange(37, 39),
               TextRange(133, 137),
               TextRange(40, 42),
               TextRange(43, 52),
               TextRange(53, 55),
               {{Text, 57}, {Int, 114, 1}, kStamp},
               TextRange(140, 145)}),
         [](const SettingsValues& s) {
             EXPECT_EQ(s.ReminderText1Line1, "T24");
             EXPECT_EQ(s.ReminderText2Line5, "T33");
             EXPECT_EQ(s.ClauseTextLine3, "T36");
             EXPECT_EQ(s.DeliveryNoteTextLine3, "T39");
             EXPECT_EQ(s.DeliveryNoteTextLine4, "T133");
             EXPECT_EQ(s.DeliveryNoteTextLine8, "T137");
             EXPECT_EQ(s.InvoiceTextLine1, "T40");
             EXPECT_EQ(s.ParcelContentText10, "T52");
             EXPECT_EQ(s.PurchaseOrderTextLine3, "T55");
             EXPECT_EQ(s.CashDayExtraText, "T57");
             EXPECT_TRUE(s.PrintCashDayExtraText);
             // The factoring texts are written after the stamp, which makes them useful for
             // testing a save that fails late.
             EXPECT_EQ(s.FactoringTextLine1, "T140");
             EXPECT_EQ(s.FactoringTextLine6, "T145");
         }},
        {SettingsGroup::OperatingConditions,
         {{Int, 46, 1 | 4 | 32 | 512 | 2048},
          {Int, 47, 14},
          {Int, 48, 45000},
          {Int, 49, 1006},
          {Int, 50, 1000},
          {Int, 51, 99999},
          {Int, 52, 2005},
          {Int, 53, 2002},
          {Int, 54, 30040},
          {Int, 55, 3004},
          kStamp,
          {Int, 133, 1000},
          {Text, 56}},
         [](const SettingsValues& s) {
             EXPECT_TRUE(s.CheckCustomerBalance);
             EXPECT_FALSE(s.UseCentRounding);
             EXPECT_TRUE(s.UpdateAveragePriceOnArrival);
             EXPECT_TRUE(s.UserRestrictionsOn);
             // This flag is stored inverted: bit 512 of key 46 is set, which means ordered
             // quantities are not counted.
             EXPECT_FALSE(s.CountOrderedQuantity);
             EXPECT_TRUE(s.UseFactoryPriceAsPurchasePrice);
             EXPECT_EQ(s.BackupIntervalDays, 14);
             EXPECT_EQ(s.LastBackupDate, 45000);
             // Two small numbers share one integer as first * 1000 + second. Key 49 holds 1006,
             // which splits into 1006 / 1000 = 1 for the invoice date and the remainder 6 for the
             // reference.
             EXPECT_EQ(s.InvoiceDateMode, 1);
             EXPECT_EQ(s.ReferenceMode, 6);
             EXPECT_EQ(s.ReferenceFileHighLimit, 99999);
             EXPECT_EQ(s.FinanceCompanyNo, 2);
             EXPECT_EQ(s.RowPickingMode, 5);
             EXPECT_EQ(s.BarcodeKind, 2);
             // Key 54 holds 30040, so the number length is 30 and the name length 40; key 55 holds
             // 3004, giving 3 sales and 4 purchase decimals.
             EXPECT_EQ(s.ProductNumberLength, 30);
             EXPECT_EQ(s.ProductNameLength, 40);
             EXPECT_EQ(s.SalesPriceDecimals, 3);
             EXPECT_EQ(s.PurchasePriceDecimals, 4);
             // Comes from key 133, which lies after the stamp; its 1000 puts the mode in the
             // thousands.
             EXPECT_EQ(s.DeliveryNoteDateMode, 1);
             EXPECT_EQ(s.RowPickingText, "T56");
         }},
        {SettingsGroup::VoucherSeriesSettings,
         {{Int, 115, 3007}, {Int, 116, 4008}, {Int, 117, 9}, kStamp},
         [](const SettingsValues& s) {
             // Invoice series are in the thousands and ledger series in the remainder: 3007 gives
             // 3 and 7, 4008 gives 4 and 8. The cash book has key 117 to itself, so its 9 is read
             // unsplit.
             EXPECT_EQ(s.SalesInvoiceVoucherSeries, 3);
             EXPECT_EQ(s.SalesLedgerVoucherSeries, 7);
             EXPECT_EQ(s.PurchaseInvoiceVoucherSeries, 4);
             EXPECT_EQ(s.PurchaseLedgerVoucherSeries, 8);
             EXPECT_EQ(s.CashBookVoucherSeries, 9);
         }},
        {SettingsGroup::ConstantSettings,
         {{Int, 35, 2400},
          {Int, 36, 1150},
          {Int, 37, 50},
          {Int, 38, 1500},
          {Int, 39, 10000},
          {Int, 40, 2550},
          {Int, 41, 500},
          {Int, 42, 14},
          {Int, 43, 3},
          {Int, 44, 5},
          {Int, 45, 7},
          kStamp},
         [](const SettingsValues& s) {
             // Percentages and money amounts are stored as whole hundredths: 2400 becomes 24.0 and
             // 50 becomes 0.5. The day counts further down are stored as they are.
             EXPECT_DOUBLE_EQ(s.DefaultVatPercent, 24.0);
             EXPECT_DOUBLE_EQ(s.PenaltyInterestPercent, 11.5);
             EXPECT_DOUBLE_EQ(s.TransportInsurancePercent, 0.5);
             EXPECT_DOUBLE_EQ(s.MarginLimitPercent, 15.0);
             EXPECT_DOUBLE_EQ(s.SmallInvoiceLimit, 100.0);
             EXPECT_DOUBLE_EQ(s.SmallInvoiceSurcharge, 25.5);
             EXPECT_DOUBLE_EQ(s.ReminderFee, 5.0);
             EXPECT_EQ(s.ReminderDays, 14);
             EXPECT_EQ(s.AdvanceDays, 3);
             EXPECT_EQ(s.AllowedPaymentDelayDays, 5);
             EXPECT_EQ(s.ReservationNoticeDays, 7);
         }},
        {SettingsGroup::CompanySettings,
         Join({TextRange(1, 7),
               {{Text, 122}},
               TextRange(16, 17),
               TextRange(129, 132),
               TextRange(138, 139),
               {{Int, 143, 2}, kStamp}}),
         [](const SettingsValues& s) {
             EXPECT_EQ(s.CompanyStreet, "T1");
             EXPECT_EQ(s.CompanyBusinessId, "T5");
             EXPECT_EQ(s.CompanyDomicile, "T7");
             // The organisation unit has key 122 but stands between keys 7 and 16 in the group's
             // order, so the list can't be sorted by number.
             EXPECT_EQ(s.CompanyOrgUnit, "T122");
             EXPECT_EQ(s.CompanyHomepage, "T16");
             EXPECT_EQ(s.CompanyEmail, "T17");
             EXPECT_EQ(s.FactoringContractNo, "T129");
             EXPECT_EQ(s.FactoringApplicationId, "T131");
             EXPECT_EQ(s.FactoringContractId, "T132");
             EXPECT_EQ(s.EInvoiceAddress, "T138");
             EXPECT_EQ(s.EInvoiceOperator, "T139");
             EXPECT_EQ(s.FactoringBankAccount, 2);
         }},
        {SettingsGroup::MiscSettings, Join({TextRange(123, 128), {{Int, 132, 3}, kStamp}}),
         [](const SettingsValues& s) {
             EXPECT_EQ(s.MiscText1, "T123");
             EXPECT_EQ(s.MiscText6, "T128");
             EXPECT_EQ(s.CashQuantityDecimals, 3);
         }},
    };
}

// Fills the tables as an earlier save would have, except for the stamp.
void PutAll(SettingsDatabase& store, const std::vector<Stored>& keys) {
    for (const Stored& k : keys) {
        // Both conditions are needed, because a text key with the same number as the stamp would
        // be an ordinary text.
        if (k.key == SettingsStampKey && k.table == Int)
            continue;
        if (k.table == Int)
            store.PutInt(k.key, k.value);
        else
            store.PutText(k.key, TextOf(k.key));
    }
}

// Runs each group through three steps: compare its key map, load stored values into Settings(),
// then save to emptied tables. Loading and saving are checked separately, so an error that cancels
// itself out over the round trip is still found by the group's own check.
TEST(SettingsKeyMaps, EveryGroupLoadsItsKeysAndSavesThemBackUnchanged) {
    for (const GroupCase& c : GroupCases()) {
        SCOPED_TRACE(c.group);
        SettingsDatabase store;

        const SettingsKeyMap* map = FindSettingsKeyMap(c.group);
        ASSERT_NE(map, nullptr);
        // The sizes must match before the loop below indexes both lists; a mismatch ends the test
        // here instead of reading past the end.
        ASSERT_EQ(map->keys.size(), c.keys.size());
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            SCOPED_TRACE(c.keys[i].key);
            EXPECT_EQ(map->keys[i].table, c.keys[i].table);
            EXPECT_EQ(map->keys[i].key, c.keys[i].key);
        }

        PutAll(store, c.keys);
        LoadSettingsGroup(c.group, &store.db);
        c.check(Settings());

        // With the tables emptied, everything found after the save must have come from the
        // settings in memory and not from the rows stored earlier.
        store.Clear();
        ASSERT_EQ(SaveSettingsGroup(c.group, &store.db), 0);
        std::map<int, std::int32_t> ints;
        std::map<int, QString> texts;
        for (const Stored& k : c.keys) {
            if (k.table == Text)
                texts[k.key] = TextOf(k.key);
            else
                ints[k.key] = k.key == SettingsStampKey ? static_cast<std::int32_t>(store.now) : k.value;
        }
        // Comparing whole maps also catches a save that writes a key belonging to no entry of the
        // group.
        EXPECT_EQ(store.Ints(), ints);
        EXPECT_EQ(store.Texts(), texts);
    }
}

TEST(SettingsKeyMaps, NumbersThatNameNoGroupDoNothing) {
    SettingsDatabase store;
    // Covers zero, a negative number and numbers at the upper end. Saving such a group reports 1,
    // and loading it returns without any effect on the tables.
    for (int group : {0, 9, 11, -1}) {
        EXPECT_EQ(FindSettingsKeyMap(group), nullptr);
        EXPECT_EQ(SaveSettingsGroup(group, &store.db), 1);
        LoadSettingsGroup(group, &store.db);
    }
    EXPECT_TRUE(store.Ints().empty());
    EXPECT_TRUE(store.Texts().empty());
}

// A missing row counts as zero, so it replaces a default instead of leaving it alone. The
// exceptions are settings for which zero would be unusable: lengths, decimals and document fonts
// keep their previous value.
TEST(SettingsKeyMaps, EmptyTablesReadAsZeroExceptTheKeptLengthsAndFonts) {
    SettingsDatabase store;
    CBUS3Setup(&store.db).LoadAll();
    const SettingsValues& s = Settings();
    EXPECT_FALSE(s.RequireCustomerName); // default true
    EXPECT_FALSE(s.RequireSalespersonLastName);
    EXPECT_FALSE(s.UpdateAveragePriceOnArrival);
    // True because of the inverted bit: an absent key 46 reads as 0, bit 512 is clear, and so
    // ordered quantities are counted.
    EXPECT_TRUE(s.CountOrderedQuantity); // its bit is clear
    EXPECT_EQ(s.BackupIntervalDays, 0);
    EXPECT_EQ(s.BarcodeKind, 0);
    EXPECT_DOUBLE_EQ(s.DefaultVatPercent, 0.0);
    EXPECT_EQ(s.ReminderDays, 0);
    EXPECT_EQ(s.InvoiceLayout.Copies, 0);
    EXPECT_DOUBLE_EQ(s.InvoiceLayout.LeftMargin, 0.0);
    EXPECT_EQ(s.CashQuantityDecimals, 0);
    // The missing pair in key 54 splits into 0 and 0, and a zero part leaves the length at 24. The
    // two decimals survive in the same way at 2.
    EXPECT_EQ(s.ProductNumberLength, 24);
    EXPECT_EQ(s.ProductNameLength, 24);
    EXPECT_EQ(s.SalesPriceDecimals, 2);
    EXPECT_EQ(s.PurchasePriceDecimals, 2);
    EXPECT_EQ(s.DocCompanyFontSize, 14);
    EXPECT_EQ(s.DocNormalFontName, "Arial");
}

TEST(SettingsKeyMaps, SpecialPackingsOfTheOperatingConditions) {
    SettingsDatabase store;
    // A negative pair reads as its absolute value; a zero part keeps its setting.
    store.PutInt(52, -2005);
    // 30 splits into 30 / 1000 = 0 and the remainder 30, so only the name length changes.
    store.PutInt(54, 30);   // number length 0: kept
    // 4000 splits into 4 and 0, so the sales decimals become 4 and the purchase decimals stay at
    // 2.
    store.PutInt(55, 4000); // purchase decimals 0: kept
    // Bit 512 switches ordered quantities off, bit 256 switches the recycling fee on.
    store.PutInt(46, 512 | 256);
    LoadSettingsGroup(SettingsGroup::OperatingConditions, &store.db);
    SettingsValues& s = Settings();
    EXPECT_EQ(s.FinanceCompanyNo, 2);
    EXPECT_EQ(s.RowPickingMode, 5);
    EXPECT_EQ(s.ProductNumberLength, 24);
    EXPECT_EQ(s.ProductNameLength, 30);
    EXPECT_EQ(s.SalesPriceDecimals, 4);
    EXPECT_EQ(s.PurchasePriceDecimals, 2);
    EXPECT_FALSE(s.CountOrderedQuantity);
    EXPECT_TRUE(s.RecyclingFeeInPrice);

    s.CountOrderedQuantity = true;
    s.DeliveryNoteDateMode = 1;
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::OperatingConditions, &store.db), 0);
    // Turning ordered quantities on removes bit 512 from 512 | 256, and the recycling fee's 256
    // remains.
    EXPECT_EQ(store.Ints()[46], 256);
    // The minus sign is lost on the way through: -2005 was loaded as 2 and 5, and saving packs
    // them as 2 * 1000 + 5.
    EXPECT_EQ(store.Ints()[52], 2005);
    EXPECT_EQ(store.Ints()[133], 1000);
}

// Text 115 is the IBAN of bank 1 and text 117 that of bank 2. Leading, trailing and inner spaces
// all go, whether they come from the table or from the settings.
TEST(SettingsKeyMaps, IbansAreStrippedOfSpacesBothWays) {
    SettingsDatabase store;
    store.PutText(115, QStringLiteral(" FI21 1234 5600 0007 85 "));
    LoadSettingsGroup(SettingsGroup::BankAccountSettings, &store.db);
    EXPECT_EQ(Settings().BankIban1, "FI2112345600000785");

    Settings().BankIban2 = QStringLiteral("FI49 5000 9420 0287 30");
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::BankAccountSettings, &store.db), 0);
    EXPECT_EQ(store.Texts()[117], "FI4950009420028730");
}

// Version and names live in a table of their own, outside the group's keys, and are read along
// with the company group. That direction is one way.
TEST(SettingsKeyMaps, CompanyGroupBringsTheDatabaseInformation) {
    SettingsDatabase store;
    DatabaseInformationTable information(&store.db);
    information.Write({4517, QStringLiteral("Oy Esimerkki Ab"), QStringLiteral("Esimerkki")});
    LoadSettingsGroup(SettingsGroup::CompanySettings, &store.db);
    EXPECT_EQ(Settings().DatabaseVersion, 4517);
    EXPECT_EQ(Settings().CompanyName, "Oy Esimerkki Ab");
    EXPECT_EQ(Settings().InvoicingName, "Esimerkki");

    // A save of the group never writes them.
    Settings().CompanyName = QStringLiteral("Muu");
    Settings().DatabaseVersion = 1;
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::CompanySettings, &store.db), 0);
    EXPECT_EQ(information.Read().companyName, "Oy Esimerkki Ab");
    EXPECT_EQ(information.Read().version, 4517);
}

// ---------------------------------------------------------------- saving

TEST(SettingsSave, EveryKeyOfOneSaveCarriesTheSaveTransaction) {
    SettingsDatabase store;
    Settings().SalesInvoiceVoucherSeries = 3;
    Settings().SalesLedgerVoucherSeries = 7;
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::VoucherSeriesSettings, &store.db), 0);
    EXPECT_EQ(store.Ints()[115], 3007);
    // The number is still readable after the save has ended its transaction, which lets it be
    // compared with the one recorded on each row.
    const std::int32_t transaction = store.db.CurrentTransaction;
    EXPECT_GT(transaction, 0);
    // The stamp is included because it has to belong to the same transaction as the values it
    // announces.
    for (int key : {115, 116, 117, SettingsStampKey})
        EXPECT_EQ(store.TransactionOf(QStringLiteral("SETUPINT"), key), transaction) << key;
    EXPECT_FALSE(store.db.InTransaction());
}

TEST(SettingsSave, ExistingRowsAreUpdatedInPlace) {
    SettingsDatabase store;
    store.PutInt(117, 1);
    Settings().CashBookVoucherSeries = 5;
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::VoucherSeriesSettings, &store.db), 0);
    EXPECT_EQ(store.Ints()[117], 5);
    // Four rows are keys 115, 116, 117 and the stamp. Had key 117 been inserted again instead of
    // updated, there would be five.
    EXPECT_EQ(store.db.Connection().Query(QStringLiteral("select count(*) from SETUPINT")).rows[0][0].ToInt(), 4);
}

// A save needs a transaction of its own, so an open one makes it return 1 at once. It must neither
// end that transaction nor replace its number, since the caller still has to finish it.
TEST(SettingsSave, RefusedWhileATransactionIsOpenAndLeavesItAlone) {
    SettingsDatabase store;
    ASSERT_TRUE(store.db.BeginTransaction());
    const std::int32_t transaction = store.db.CurrentTransaction;
    EXPECT_EQ(SaveSettingsGroup(SettingsGroup::ConstantSettings, &store.db), 1);
    EXPECT_TRUE(store.db.InTransaction());
    EXPECT_EQ(store.db.CurrentTransaction, transaction);
    store.db.EndTransaction(1);
    EXPECT_TRUE(store.Ints().empty());
}

// The group's order makes this test work: text 24 and the stamp are written before text 140, so
// the failure comes when earlier rows have already changed and have to be rolled back.
TEST(SettingsSave, AFailedWriteLeavesNoKeyOfTheGroupChanged) {
    SettingsDatabase store;
    test::ScriptedPresenter presenter;
    store.PutInt(SettingsStampKey, 1234);
    store.PutText(24, QStringLiteral("vanha"));
    store.PutText(140, QStringLiteral("vanha tekijä"));

    // Another copy edits key 140, which the save writes after its stamp.
    TVEK3Database other;
    // The second connection opens the same data directory but has a work directory of its own,
    // like a separate running copy of the program.
    other.Connect(store.path(), store.path() + QStringLiteral("/work2"));
    TDB3Setupasc otherTable(&other, true);
    ASSERT_TRUE(otherTable.GotoId(140));
    // Editing holds the record, so the save can't get hold of key 140 until Cancel releases it.
    otherTable.VEKTable.Edit();

    Settings().ReminderText1Line1 = QStringLiteral("uusi");
    Settings().FactoringTextLine1 = QStringLiteral("uusi tekijä");
    EXPECT_EQ(SaveSettingsGroup(SettingsGroup::DocumentTextSettings, &store.db), 1);
    EXPECT_FALSE(store.db.InTransaction());
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.");

    otherTable.VEKTable.Cancel();
    // The old stamp is back, so other copies see no change to reload. Key 114, which the save
    // would have added, is absent as well.
    EXPECT_EQ(store.Ints(), (std::map<int, std::int32_t>{{SettingsStampKey, 1234}}));
    EXPECT_EQ(store.Texts(), (std::map<int, QString>{{24, "vanha"}, {140, "vanha tekijä"}}));
    // The settings in memory keep what the dialog put there.
    EXPECT_EQ(Settings().ReminderText1Line1, "uusi");

    // Once the other copy lets go, the same save goes through.
    EXPECT_EQ(SaveSettingsGroup(SettingsGroup::DocumentTextSettings, &store.db), 0);
    EXPECT_EQ(store.Texts()[140], "uusi tekijä");
}

// ---------------------------------------------------------------- the stamp

TEST(SettingsStamp, EverySaveChangesTheStampEvenWithinOneSecond) {
    struct Case {
        std::int64_t now;
        std::int32_t stored; // 0: no row
        std::int32_t expected;
    };
    const Case cases[] = {
        {1'700'000'000, 0, 1'700'000'000},             // first save: the time
        {1'700'000'000, 1'600'000'000, 1'700'000'000}, // older stamp: the time
        {1'700'000'000, 1'700'000'000, 1'700'000'001}, // same second: one more
        {1'700'000'000, 1'800'000'000, 1'800'000'001}, // clock behind another copy's
    };
    for (const Case& c : cases) {
        SettingsDatabase store;
        store.now = c.now;
        // Leaves the table without a stamp row in the first case, which a stored 0 would not
        // represent.
        if (c.stored != 0)
            store.PutInt(SettingsStampKey, c.stored);
        ASSERT_EQ(SaveSettingsGroup(SettingsGroup::MiscSettings, &store.db), 0);
        EXPECT_EQ(store.Ints()[SettingsStampKey], c.expected) << c.stored;
        EXPECT_EQ(ReadSettingsStamp(&store.db), c.expected);
    }
}

// Two connections to one data directory play two running copies, but both belong to this process
// and therefore share one session.
TEST(SettingsStamp, ASecondCopySeesEachSaveOfTheFirst) {
    SettingsDatabase store;
    TVEK3Database second;
    second.Connect(store.path(), store.path() + QStringLiteral("/work2"));

    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::ConstantSettings, &store.db), 0);
    const std::int32_t seenBySecond = ReadSettingsStamp(&second);
    EXPECT_EQ(seenBySecond, SettingsDatabase::kNow);
    // The saving copy records its own stamp and will not reload for it.
    ASSERT_TRUE(GetSession()->SettingsStamp.has_value());
    EXPECT_EQ(*GetSession()->SettingsStamp, seenBySecond);

    // Saved again within the same second, by the other copy: still a change.
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::ConstantSettings, &second), 0);
    EXPECT_NE(ReadSettingsStamp(&store.db), seenBySecond);
    // The session now carries the stamp of the second save, because that save recorded it in the
    // same shared session.
    EXPECT_EQ(ReadSettingsStamp(&store.db), *GetSession()->SettingsStamp);
}

// A failed read gives an ordinary number instead of an error, so callers need no separate failure
// path.
TEST(SettingsStamp, UnreadableStampReadsAsOne) {
    test::ScriptedPresenter presenter;
    TVEK3Database closed; // never connected
    EXPECT_EQ(ReadSettingsStamp(&closed), 1);
}

// ---------------------------------------------------------------- loading all

class LoadAllSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreeSession();
        // Resetting has to come before the directory is assigned, since it would put the default
        // directory back.
        ResetSettings();
        Settings().SalesDirectory = dir_.path();
        db_.Connect(dir_.path(), dir_.path() + QStringLiteral("/work"));
    }
    void TearDown() override {
        ResetSettings();
        FreeSession();
    }

    // Declared before the database so that it is destroyed after it; the directory still exists
    // while the database closes.
    test::TempDataDir dir_;
    TVEK3Database db_;
    test::ScriptedPresenter presenter_;
};

// The first load finds no tables, creates them and stores the defaults. The second load then
// proves that the defaults really are in the tables.
TEST_F(LoadAllSettingsTest, ANewDatabaseStartsWithTheDefaultsAndItsVersion) {
    ASSERT_EQ(LoadAllSettings(&db_), 0);
    EXPECT_EQ(presenter_.count(), 0);
    EXPECT_EQ(Settings().DatabaseVersion, kRequiredDatabaseVersion);
    EXPECT_EQ(GetSession()->SettingsStamp, ReadSettingsStamp(&db_));

    // What was stored are the start-up defaults: they load back as such.
    ResetSettings();
    // The reset above has cleared the directory that the next load checks first.
    Settings().SalesDirectory = dir_.path();
    // These values differ from the defaults on purpose. Without them the checks below would pass
    // even if the second load read nothing.
    Settings().RequireCustomerName = false;
    Settings().DefaultVatPercent = 0.0;
    Settings().InvoiceLayout.Copies = 0;
    Settings().UpdateAveragePriceOnArrival = false;
    ASSERT_EQ(LoadAllSettings(&db_), 0);
    const SettingsValues defaults;
    EXPECT_EQ(Settings().RequireCustomerName, defaults.RequireCustomerName);
    EXPECT_DOUBLE_EQ(Settings().DefaultVatPercent, defaults.DefaultVatPercent);
    EXPECT_EQ(Settings().InvoiceLayout.Copies, defaults.InvoiceLayout.Copies);
    EXPECT_EQ(Settings().UpdateAveragePriceOnArrival, defaults.UpdateAveragePriceOnArrival);
    EXPECT_DOUBLE_EQ(Settings().InvoiceLayout.LeftMargin, defaults.InvoiceLayout.LeftMargin);
}

// The first load sets up the tables, and the second must recognise them as existing. The 0
// assigned in between ensures that the 21 can only come from the table.
TEST_F(LoadAllSettingsTest, StoredSettingsAreNotOverwrittenByDefaults) {
    ASSERT_EQ(LoadAllSettings(&db_), 0);
    Settings().ReminderDays = 21;
    ASSERT_EQ(SaveSettingsGroup(SettingsGroup::ConstantSettings, &db_), 0);
    Settings().ReminderDays = 0;
    ASSERT_EQ(LoadAllSettings(&db_), 0);
    EXPECT_EQ(Settings().ReminderDays, 21);
}

// The directory is checked before anything is loaded, so both the settings and the session's stamp
// stay as they were.
TEST_F(LoadAllSettingsTest, MissingSalesDirectoryShowsMessage13AndChangesNothing) {
    Settings().SalesDirectory = dir_.filePath(QStringLiteral("puuttuu"));
    Settings().ReminderDays = 99;
    EXPECT_EQ(LoadAllSettings(&db_), 1);
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_TRUE(presenter_.last().text.contains("Tietokantaa ei voi avata !!!"));
    EXPECT_EQ(Settings().ReminderDays, 99);
    EXPECT_FALSE(GetSession()->SettingsStamp.has_value());
}

TEST_F(LoadAllSettingsTest, AFailingLoadShowsMessage52ThenMessage13) {
    // The sales directory from SetUp exists, so the directory check passes and the failure comes
    // from reading the unconnected database. That is why two messages appear here and only one for
    // a missing directory.
    TVEK3Database closed;
    EXPECT_EQ(LoadAllSettings(&closed), 1);
    const std::vector<QString> texts = presenter_.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].contains("Virhe luettaessa asetustietoja !!!"));
    EXPECT_TRUE(texts[1].contains("Tietokantaa ei voi avata !!!"));
}

TEST_F(LoadAllSettingsTest, ReadingTheSettingsFileLoadsTheTablesOfTheSession) {
    test::StartDirectoryGuard start{dir_.path()};
    Settings().SalesDirectory = dir_.path();
    Settings().WorkDirectory = dir_.path() + QStringLiteral("/work");
    // Must be installed before the file is read, because reading reaches the tables through this
    // hook. No database is passed in; the session supplies it.
    InstallLoadAllSettingsHook();
    EXPECT_EQ(ReadIniSettings(true), 0);
    EXPECT_EQ(Settings().DatabaseVersion, kRequiredDatabaseVersion);
    EXPECT_EQ(presenter_.count(), 0);
}

} // namespace
} // namespace orvel
