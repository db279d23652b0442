/*
 * Checks how purchase and sales invoices turn into double-entry posting lines, without a database.
 * A map-backed chart answers the account questions, the builder returns a voucher draft, and the
 * tests compare its lines in order, its balance and its list of problems. Debits are positive
 * amounts and credits negative ones in a column of their own, so a voucher balances when both
 * columns together sum to zero. The table-driven voucher tests build a fresh chart for each case,
 * while the tests of missing accounts erase roles from their own chart first.
 */
#include "finance/posting_builders.h"

#include "core/settings_values.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace orvel::test {
namespace {

// A chart of accounts: every role carried, revenue accounts linked to the
// output VAT account 2939, the purchase account 4000 to the input VAT account
// 1763; 4010 links no VAT account.
class ChartOfAccounts : public PostingAccounts {
public:
    // Keyed by role code. In the cases below 8 takes cash totals, 10 sales totals and 200 to 202
    // purchase totals by invoice type 0 to 2; 50 to 53 are revenue by VAT rate, 56 and 57 sales to
    // the EU and outside it, 60 to 63 the charges.
    std::map<std::int16_t, std::int32_t> roles{{8, 1910},  {10, 1700}, {50, 3000},  {51, 3010},  {52, 3020},
                                               {53, 3030}, {56, 3040}, {57, 3050},  {60, 3100},  {61, 3110},
                                               {62, 3120}, {63, 3130}, {200, 2870}, {201, 2871}, {202, 2872}};
    // A value of 0 and a missing key differ: 4010 is known to link no VAT account, while 3300 has
    // no entry and yields nullopt.
    std::map<std::int32_t, std::int32_t> links{{3000, 2939}, {3010, 2939}, {3020, 2939}, {3100, 2939}, {3110, 2939},
                                               {3120, 2939}, {3130, 2939}, {3200, 2939}, {4000, 1763}, {4010, 0},
                                               {3030, 0},    {3040, 0},    {3050, 0},    {1700, 0},    {2870, 0}};
    // Revenue account first, purchase account second. Code 5 exists but carries neither, which has
    // to be reported just like an unknown code.
    std::map<std::int16_t, VatCodeAccounts> vatCodes{{1, {3000, 4000}}, {2, {3010, 4000}}, {5, {0, 0}}};
    // Only group A has an account; a row of group X gets 0 here and moves on to the account of its
    // VAT code.
    std::map<QString, std::int32_t> groups{{QStringLiteral("A"), 3200}};

    // The result 0 means that no account carries the role, so it must be tested before anything is
    // posted to it.
    std::int32_t AccountByRole(std::int16_t role) override {
        const auto found = roles.find(role);
        return found != roles.end() ? found->second : 0;
    }
    std::optional<std::int32_t> LinkedVatAccount(std::int32_t account) override {
        const auto found = links.find(account);
        return found != links.end() ? std::optional<std::int32_t>(found->second) : std::nullopt;
    }
    std::optional<VatCodeAccounts> AccountsOfVatCode(std::int16_t code) override {
        const auto found = vatCodes.find(code);
        return found != vatCodes.end() ? std::optional<VatCodeAccounts>(found->second) : std::nullopt;
    }
    std::int32_t GroupSalesAccount(const QString& group) override {
        const auto found = groups.find(group);
        return found != groups.end() ? found->second : 0;
    }
};

using Lines = std::vector<PostingLine>;

// Compares line by line, so the order of the posting lines is part of what is expected. It returns
// void because the ASSERT macros need that.
void ExpectLines(const VoucherDraft& voucher, const Lines& expected, const char* what) {
    // A differing line count ends this helper before the loop could index past the voucher's
    // lines; the calling test goes on with its next check.
    ASSERT_EQ(voucher.Lines().size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(voucher.Lines()[i].Tilino, expected[i].Tilino) << what << " row " << i;
        EXPECT_DOUBLE_EQ(voucher.Lines()[i].Debet, expected[i].Debet) << what << " row " << i;
        EXPECT_DOUBLE_EQ(voucher.Lines()[i].Kredit, expected[i].Kredit) << what << " row " << i;
    }
}

// An account of 0 leaves the choice to the row's VAT code, and a VAT account of 0 leaves it to the
// link of the purchase account.
PurchaseRowValues PurchaseRow(double maara, double hinta, double vat, bool inclusive, std::int32_t account = 4000,
                              std::int32_t vatAccount = 0) {
    PurchaseRowValues row;
    row.Maara = maara;
    row.Hinta = hinta;
    row.Hyvalvpros = vat;
    // A nonzero Sisalvpros marks the price as including VAT: 2 x 62 at 24 % is 124 gross, so 100
    // net and 24 VAT. With 0 the VAT is added on top of the price.
    row.Sisalvpros = inclusive ? vat : 0;
    row.Kptili = account;
    row.Kpalvtili = vatAccount;
    return row;
}

// The first expected line is the invoice total on the payables or cash account, followed by the
// purchase and VAT lines from the rows. The rate FimPerEur leaves row amounts unchanged; at a rate
// of 5 a row of 100 becomes 100 x 5 / 5.94573 = 84.09, while the invoice total is taken as given.
TEST(PostingBuildersTest, PurchaseVouchers) {
    struct Case {
        const char* what;
        PostingInvoice invoice;
        std::vector<PurchaseRowValues> rows;
        Lines expected;
    };
    // With no account on the row, code 1 leads to 4000, and the link of 4000 leads on to the VAT
    // account 1763.
    PurchaseRowValues byVatCode = PurchaseRow(1, 100, 24, false, 0, 0);
    byVatCode.Alvkoodi = 1;
    // The discount arrives as text; "10" lowers the row of 100 to 90.
    PurchaseRowValues discounted = PurchaseRow(1, 100, 0, false);
    discounted.Alennus = QStringLiteral("10");
    const std::vector<Case> cases{
        {"VAT excluded at 24 %",
         {1001, 124, FimPerEur, 0, 0},
         {PurchaseRow(1, 100, 24, false)},
         {{2870, 0, -124}, {4000, 100, 0}, {1763, 24, 0}}},
        {"VAT included at 24 %",
         {1002, 124, FimPerEur, 0, 0},
         {PurchaseRow(2, 62, 24, true)},
         {{2870, 0, -124}, {4000, 100, 0}, {1763, 24, 0}}},
        {"accounts from the VAT code",
         {1003, 124, FimPerEur, 0, 0},
         {byVatCode},
         {{2870, 0, -124}, {4000, 100, 0}, {1763, 24, 0}}},
        {"own VAT account on the row",
         {1004, 124, FimPerEur, 0, 0},
         {PurchaseRow(1, 100, 24, false, 4000, 1764)},
         {{2870, 0, -124}, {4000, 100, 0}, {1764, 24, 0}}},
        {"an account without a VAT link takes its own VAT",
         {1005, 124, FimPerEur, 0, 0},
         {PurchaseRow(1, 100, 24, false, 4010)},
         {{2870, 0, -124}, {4010, 124, 0}}},
        {"cash purchase",
         {1006, 124, FimPerEur, 1, 0},
         {PurchaseRow(1, 100, 24, false)},
         {{1910, 0, -124}, {4000, 100, 0}, {1763, 24, 0}}},
        {"credit note",
         {1007, -124, FimPerEur, 2, 0},
         {PurchaseRow(-1, 100, 24, false)},
         {{2870, 124, 0}, {4000, 0, -100}, {1763, 0, -24}}},
        {"EU purchase",
         {1008, 100, FimPerEur, 0, 1},
         {PurchaseRow(1, 100, 0, false)},
         {{2871, 0, -100}, {4000, 100, 0}}},
        {"foreign currency at 5 markkas a unit",
         {1009, 84.09, 5.0, 0, 2},
         {PurchaseRow(1, 100, 0, false)},
         {{2872, 0, -84.09}, {4000, 84.09, 0}}},
        {"two rows on one account merge; zero rows are passed over",
         {1010, 124, FimPerEur, 0, 0},
         {PurchaseRow(1, 50, 24, false), PurchaseRow(0, 99, 24, false), PurchaseRow(2, 25, 24, false),
          PurchaseRow(5, 0, 24, false)},
         {{2870, 0, -124}, {4000, 100, 0}, {1763, 24, 0}}},
        {"discount text", {1011, 90, FimPerEur, 0, 0}, {discounted}, {{2870, 0, -90}, {4000, 90, 0}}},
        {"VAT rounded at the end of the voucher",
         {1012, 12.4, FimPerEur, 0, 0},
         {PurchaseRow(3, 1.11, 24, false), PurchaseRow(1, 6.67, 24, false)},
         {{2870, 0, -12.4}, {4000, 10, 0}, {1763, 2.4, 0}}},
    };
    for (const Case& c : cases) {
        ChartOfAccounts chart;
        const VoucherDraft voucher = BuildPurchaseVoucher(c.invoice, c.rows, chart);
        ExpectLines(voucher, c.expected, c.what);
        EXPECT_TRUE(voucher.Balances()) << c.what;
        // An empty problem list matters as well as the right lines, since a draft can carry both
        // lines and problems.
        EXPECT_EQ(voucher.Problems, QStringList()) << c.what;
    }
}

// Gaps in the chart must end up as messages in Problems. The chart is shared by the steps below,
// so an erased role stays erased; the later purchases use type 0 and therefore role 200, which is
// still there.
TEST(PostingBuildersTest, MissingAccountsAreNamedNotPostedSilently) {
    ChartOfAccounts chart;
    chart.roles.erase(201);
    PurchaseRowValues unknownCode = PurchaseRow(1, 100, 24, false, 0, 0);
    unknownCode.Alvkoodi = 7;
    VoucherDraft voucher =
        BuildPurchaseVoucher({1, 224, FimPerEur, 0, 1}, {PurchaseRow(1, 100, 24, false), unknownCode}, chart);
    // The total line is worked out before the rows, so the missing payables role comes ahead of
    // the unknown VAT code.
    EXPECT_EQ(voucher.Problems,
              (QStringList{"Tilikartasta puuttuu tili, jonka tilikoodi on 201", "Alv-koodille 7 ei löydy ostotiliä"}));

    PurchaseRowValues codeWithoutAccount = unknownCode;
    codeWithoutAccount.Alvkoodi = 5;
    voucher = BuildPurchaseVoucher({2, 124, FimPerEur, 0, 0}, {codeWithoutAccount}, chart);
    EXPECT_EQ(voucher.Problems, QStringList{"Alv-koodille 5 ei löydy ostotiliä"});

    // An exchange rate of 0 cannot convert anything and is reported as the single problem.
    voucher = BuildPurchaseVoucher({3, 124, 0, 0, 0}, {PurchaseRow(1, 100, 24, false)}, chart);
    EXPECT_EQ(voucher.Problems, QStringList{"Laskun valuuttakurssi puuttuu"});

    chart.roles.erase(10);
    // Role 56 is still in the chart, so only the receivables account is missing from this EU sale.
    voucher = BuildSalesVoucher({4, 100, FimPerEur, 0, 1}, {}, chart);
    EXPECT_EQ(voucher.Problems, QStringList{"Tilikartasta puuttuu tili, jonka tilikoodi on 10"});
}

// Fills the breakdown from its start and sets Used to the number of entries given. The list must
// fit into the breakdown, because entries are assigned by index. Each slot holds the rate in
// tenths of a percent, the net amount and the VAT, so {240, 100, 24} is 100 net at 24 %.
SalesVatSlots Slots(const std::vector<VatSlot>& used) {
    SalesVatSlots breakdown;
    for (std::size_t i = 0; i < used.size(); ++i)
        breakdown.Slots[i] = used[i];
    breakdown.Used = static_cast<std::int32_t>(used.size());
    return breakdown;
}

// With a SalesAccountCount of 0 domestic revenue comes from the VAT slots, otherwise from the rows
// and charges. EU and foreign sales post the whole total to one revenue account without a VAT
// line. VAT of several rates merges where 2939 first appears: 24 + 7 gives one line of -31 ahead
// of 3010.
TEST(PostingBuildersTest, SalesVouchers) {
    struct Case {
        const char* what;
        PostingInvoice invoice;
        SalesPostingSource source;
        Lines expected;
    };
    // The three rows find their account in different ways: group A gives 3200, the second names
    // 3300 itself, and X has no group account, so VAT code 2 gives 3010.
    SalesPostingSource byRows;
    byRows.SalesAccountCount = 1;
    byRows.Rows = {
        {0, QStringLiteral("A"), 1, 100, 24}, {3300, QString(), 1, 20, 0}, {0, QStringLiteral("X"), 2, 50, 7}};
    // Charges include VAT at the last value, 24 %: 12.4 splits into 10 and 2.4, and 5 into 4.03
    // and 0.97. With the rows' 24 and 7 the VAT line comes to 34.37.
    byRows.Charges = SalesPostingCharges{12.4, 0, 5, 0, 24};
    SalesPostingSource insuranceAndCollection;
    insuranceAndCollection.SalesAccountCount = 1;
    // 6.2 splits into 5 and 1.2, 2.48 into 2 and 0.48, so the shared VAT line is 1.68.
    insuranceAndCollection.Charges = SalesPostingCharges{0, 6.2, 0, 2.48, 24};
    SalesPostingSource creditRows;
    creditRows.SalesAccountCount = 1;
    creditRows.Rows = {{0, QStringLiteral("A"), 1, -100, -24}};
    // Default charges add no lines, leaving just the total, 3200 and the VAT.
    creditRows.Charges = SalesPostingCharges{};
    const std::vector<Case> cases{
        {"one sales account, two rates",
         {2001, 181, FimPerEur, 0, 0},
         {0, Slots({{240, 100, 24}, {140, 50, 7}}), {}, {}},
         {{1700, 181, 0}, {3000, 0, -100}, {2939, 0, -31}, {3010, 0, -50}}},
        {"one sales account, low and VAT-free rates; slot 0 without VAT passed over",
         {2002, 160.2, FimPerEur, 0, 0},
         {0, Slots({{240, 0, 0}, {100, 100, 10}, {0, 50.2, 0}}), {}, {}},
         {{1700, 160.2, 0}, {3020, 0, -100}, {2939, 0, -10}, {3030, 0, -50.2}}},
        {"cash sale",
         {2003, 124, FimPerEur, 1, 0},
         {0, Slots({{240, 100, 24}}), {}, {}},
         {{1910, 124, 0}, {3000, 0, -100}, {2939, 0, -24}}},
        {"credit note",
         {2004, -124, FimPerEur, 2, 0},
         {0, Slots({{240, -100, -24}}), {}, {}},
         {{1700, 0, -124}, {3000, 100, 0}, {2939, 24, 0}}},
        {"sale to another EU country", {2005, 100, FimPerEur, 0, 1}, {}, {{1700, 100, 0}, {3040, 0, -100}}},
        {"credit note outside the EU", {2006, -100, FimPerEur, 2, 2}, {}, {{1700, 0, -100}, {3050, 100, 0}}},
        {"several sales accounts: rows and charges",
         {2007, 218.4, FimPerEur, 0, 0},
         byRows,
         {{1700, 218.4, 0},
          {3200, 0, -100},
          {2939, 0, -(24 + 7 + 2.4 + 0.97)},
          {3300, 0, -20},
          {3010, 0, -50},
          {3100, 0, -10},
          {3120, 0, -4.03}}},
        {"transport insurance and collection surcharge",
         {2009, 8.68, FimPerEur, 0, 0},
         insuranceAndCollection,
         {{1700, 8.68, 0}, {3110, 0, -5}, {2939, 0, -1.68}, {3130, 0, -2}}},
        {"several sales accounts: a credit note's negative rows are debits",
         {2008, -124, FimPerEur, 2, 0},
         creditRows,
         {{1700, 0, -124}, {3200, 100, 0}, {2939, 24, 0}}},
    };
    for (const Case& c : cases) {
        ChartOfAccounts chart;
        const VoucherDraft voucher = BuildSalesVoucher(c.invoice, c.source, chart);
        ExpectLines(voucher, c.expected, c.what);
        EXPECT_TRUE(voucher.Balances()) << c.what;
        EXPECT_EQ(voucher.Problems, QStringList()) << c.what;
    }
}

TEST(PostingBuildersTest, AChargeOfTwelveFortyAtTwentyFourPercent) {
    ChartOfAccounts chart;
    chart.roles.erase(60); // falls back to the revenue account of the general rate
    SalesPostingSource source;
    source.SalesAccountCount = 1;
    source.Charges = SalesPostingCharges{12.4, 0, 0, 0, 24};
    const VoucherDraft voucher = BuildSalesVoucher({1, 12.4, FimPerEur, 0, 0}, source, chart);
    ExpectLines(voucher, {{1700, 12.4, 0}, {3000, 0, -10}, {2939, 0, -2.4}}, "charge");
    EXPECT_TRUE(voucher.Balances());
}

// Without a VAT breakdown there is no revenue to post. The receivable stays alone, and the failed
// balance is what stops such a voucher from passing as complete.
TEST(PostingBuildersTest, AnUnreadableOrderLeavesTheVoucherUnbalanced) {
    ChartOfAccounts chart;
    const VoucherDraft voucher = BuildSalesVoucher({1, 124, FimPerEur, 0, 0}, {0, std::nullopt, {}, {}}, chart);
    ExpectLines(voucher, {{1700, 124, 0}}, "receivable only");
    EXPECT_FALSE(voucher.Balances());
}

TEST(PostingBuildersTest, ARateWithoutARevenueRoleIsNamed) {
    ChartOfAccounts chart;
    const VoucherDraft voucher =
        BuildSalesVoucher({1, 117, FimPerEur, 0, 0}, {0, Slots({{170, 100, 17}}), {}, {}}, chart);
    EXPECT_EQ(voucher.Problems, QStringList{"Alv-prosentille 17 ei ole myyntitilin tilikoodia"});
}

// A difference below one cent counts as balanced, which absorbs both 100.004 against 100 and the
// binary remainder of 0.1 + 0.2 - 0.3. A full cent does not, whichever side is larger.
TEST(PostingBuildersTest, ABalanceIsOffFromOneCentEitherWay) {
    struct Case {
        double debit;
        double credit;
        bool balances;
    };
    const Case cases[] = {{100, -100, true},     {100, -99, false},  {100.01, -100, false},  {100, -100.01, false},
                          {100.004, -100, true}, {0.3, -0.1, false}, {0.1 + 0.2, -0.3, true}};
    for (const Case& c : cases) {
        VoucherDraft voucher;
        voucher.Add(1, c.debit, 0);
        voucher.Add(2, 0, c.credit);
        EXPECT_EQ(voucher.Balances(), c.balances) << c.debit << " " << c.credit;
    }
}

// Rates here are plain percentages, not the tenths used in the VAT slots. Neighbouring rates share
// a role, such as 22, 24 and 25.5 on role 50, and 0 is returned for a rate that has none, such as
// 11 or 17.
TEST(PostingBuildersTest, RevenueRolesOfRates) {
    const std::pair<double, std::int16_t> cases[] = {{0, 53},  {8, 52},  {9, 52},    {10, 52}, {12, 51}, {13, 51},
                                                     {14, 51}, {22, 50}, {25.5, 50}, {24, 50}, {17, 0},  {11, 0}};
    for (const auto& [rate, role] : cases)
        EXPECT_EQ(RevenueRoleOfRate(rate), role) << rate;
}

} // namespace
} // namespace orvel::test
