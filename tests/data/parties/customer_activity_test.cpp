/*
 * Checks ActivateListedCustomers on a temporary database: which customers end with AKTIIVI 0
 * (active) and which with 1, what is reported for unknown numbers, and that a failed run leaves
 * the flags as they were. SetUp saves five linked customers; a case then normally puts known flags
 * in place with SetFlags, runs the function and compares the whole column through Flags. The case
 * with two copies starts the test program twice more, each running ChildActivates, and leads both
 * through ready, go and done messages so that they write to the same database at about the same
 * time.
 */
#include "data/frames/transaction_guard.h"
#include "data/parties/customer_activity.h"
#include "data/parties/party_business.h"
#include "data/registers/register_registries.h"
#include "data/session.h"
#include "tests/support/second_copy.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_session.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace orvel {
namespace {

// Customers 11 (the head of a billing group with 14 invoiced through it), 12,
// 13, and 15 invoiced through 14 (not through the head), on the test engine.
class CustomerActivity : public ::testing::Test {
protected:
    // The engine has to be chosen before the session is built, which is why session_ is an
    // optional filled here and not a plain member. The registries are reset here and in TearDown
    // so that no test starts with what the one before left in them.
    void SetUp() override {
        test::UseTestEngine();
        session_.emplace();
        ResetRegisterRegistries();
        database_ = GetSession()->GetDatabase();
        const std::int32_t head = SaveCustomer(11, 0);
        SaveCustomer(12, 0);
        SaveCustomer(13, 0);
        const std::int32_t member = SaveCustomer(14, head);
        SaveCustomer(15, member);
    }
    void TearDown() override {
        ResetRegisterRegistries();
        FreeSession();
    }

    // Takes the record id of the invoicing customer, not its customer number; 0 leaves the
    // reference unset. The returned record id is what the next call needs to build a chain such as
    // 15 through 14 through 11. A failed save is reported with EXPECT, since ASSERT cannot be used
    // in a function that returns a value.
    std::int32_t SaveCustomer(std::int32_t number, std::int32_t invoicedThrough) {
        CBUS3Asiakas business;
        DO3Asiakas* c = business.Customer();
        c->ASIAKASNO = number;
        c->AAKKOSID = QStringLiteral("ASIAKAS %1").arg(number);
        c->SetNamesAndAddress(c->AAKKOSID, "", "", "Katu 1", "00100 HELSINKI", "", "");
        if (invoicedThrough != 0)
            DO3Sidosdet::SetRefId(c->InvoicingParty, invoicedThrough);
        EXPECT_EQ(business.Save(1), 0);
        return c->RecordId;
    }

    // AKTIIVI by customer number.
    std::map<int, int> Flags() {
        // Holds every row of ASIAKAS, so comparing the map also fails when a customer has gone
        // missing or an extra one has appeared.
        std::map<int, int> flags;
        for (const auto& row :
             database_->Connection().Query(QStringLiteral("SELECT ASIAKASNO, AKTIIVI FROM ASIAKAS")).rows)
            flags[static_cast<int>(row.at(0).ToInt())] = static_cast<int>(row.at(1).ToInt());
        return flags;
    }
    // Writes the column directly, past the business objects. Customers that are not named keep
    // their flag.
    void SetFlags(const std::map<int, int>& flags) {
        for (const auto& [number, flag] : flags)
            database_->Connection().Execute(QStringLiteral("UPDATE ASIAKAS SET AKTIIVI = ? WHERE ASIAKASNO = ?"),
                                            {flag, number});
    }

    // Borrowed from the session, so it is valid only between SetUp and TearDown.
    TVEK3Database* database_ = nullptr;

private:
    std::optional<test::TempSession> session_;
};

TEST_F(CustomerActivity, ListedCustomersAndTheirBillingGroupBecomeActiveAllOthersNot) {
    // The start is chosen so that each customer except 13 has to change: 11 and 14 from 1 to 0, 12
    // and 15 from 0 to 1.
    SetFlags({{11, 1}, {12, 0}, {13, 0}, {14, 1}, {15, 0}});
    const CustomerActivation outcome = ActivateListedCustomers(*database_, {11, 77, 13});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.notFound, (std::vector<std::int32_t>{77}));
    EXPECT_FALSE(outcome.stopped);
    // 14 is invoiced through 11; 15 only through 14, which is not listed.
    EXPECT_EQ(Flags(), (std::map<int, int>{{11, 0}, {12, 1}, {13, 0}, {14, 0}, {15, 1}}));
}

TEST_F(CustomerActivity, StopsAtTheThirtiethUnknownNumber) {
    std::vector<std::int32_t> numbers{12};
    // These are 31 unknown numbers, one more than the limit, so 930 is the thirtieth and 931 must
    // not be reported.
    for (int n = 901; n <= 931; ++n)
        numbers.push_back(n);
    numbers.push_back(13);
    const CustomerActivation outcome = ActivateListedCustomers(*database_, numbers);
    // Stopping early is not a failure: the result is 0 and the numbers read before the stop still
    // take effect, here customer 12.
    EXPECT_EQ(outcome.result, 0);
    ASSERT_EQ(outcome.notFound.size(), 30u);
    EXPECT_EQ(outcome.notFound.front(), 901);
    EXPECT_EQ(outcome.notFound.back(), 930);
    EXPECT_TRUE(outcome.stopped);
    // 13 comes after the stop and is not reached.
    EXPECT_EQ(Flags(), (std::map<int, int>{{11, 1}, {12, 0}, {13, 1}, {14, 1}, {15, 1}}));
}

TEST_F(CustomerActivity, AFailureChangesNoFlag) {
    // A mix of both values, so that a reset left in place would show: 12, 14 and 15 would turn
    // from 0 to 1.
    const std::map<int, int> before{{11, 1}, {12, 0}, {13, 1}, {14, 0}, {15, 0}};
    SetFlags(before);
    {
        // Another save of this program holds the transaction.
        TransactionGuard other(database_);
        ASSERT_TRUE(other.Begun());
        const CustomerActivation refused = ActivateListedCustomers(*database_, {11});
        EXPECT_EQ(refused.result, 1);
        EXPECT_EQ(refused.error, "Asiakkaiden aktiivisuutta ei päivitetty, koska toinen tallennus on kesken.\n"
                                 "Odota hetki ja yritä uudelleen.");
        // The held transaction must end here, or the second attempt below would be refused for the
        // same reason and would not get as far as the missing table.
        other.End(0);
    }
    EXPECT_EQ(Flags(), before);

    // The billing groups cannot be read once every flag has been reset: the
    // reset is rolled back with the rest.
    database_->Connection().DropTable(QStringLiteral("SIDOSDET"));
    const CustomerActivation failed = ActivateListedCustomers(*database_, {11, 12});
    EXPECT_EQ(failed.result, 1);
    EXPECT_TRUE(
        failed.error.startsWith("Asiakkaiden aktiivisuutta ei päivitetty, kaikki asiakkaat jäivät ennalleen.\n"))
        << failed.error.toStdString();
    EXPECT_TRUE(failed.notFound.empty());
    EXPECT_EQ(Flags(), before);
}

// A second copy of the program that activates the customers its "numbers"
// argument lists once the parent says "go", and tells its result.
TEST(CustomerActivityCopies, ChildActivates) {
    // An ordinary test run also finds this test and has no parent to talk to, so it is skipped
    // there.
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::UseTestEngine();
    const QString directory = test::SecondCopyArg("dir");
    TVEK3Database database;
    database.Connect(directory, directory + QStringLiteral("/work"));
    std::vector<std::int32_t> numbers;
    for (const QString& number : test::SecondCopyArg("numbers").split(QLatin1Char(',')))
        numbers.push_back(number.toInt());
    // Connecting and reading the arguments are done before this message, so that after "go" only
    // the activation itself remains and the two copies overlap as closely as possible.
    test::SayToParent("ready");
    if (test::HearFromParent() != "go")
        return;
    const CustomerActivation outcome = ActivateListedCustomers(database, numbers);
    test::SayToParent(QStringLiteral("done %1").arg(outcome.result));
}

TEST_F(CustomerActivity, TwoCopiesAtOnceLeaveTheFlagsOfOneOfThem) {
    // What each list alone leaves (14 is invoiced through 11).
    const std::map<int, int> ofFirst{{11, 0}, {12, 1}, {13, 1}, {14, 0}, {15, 1}};
    const std::map<int, int> ofSecond{{11, 1}, {12, 0}, {13, 0}, {14, 1}, {15, 1}};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // With every flag at 1, the zeros found afterwards can only come from this round.
        SetFlags({{11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}});
        const QString directory = Settings().SalesDirectory;
        std::vector<std::unique_ptr<test::SecondCopy>> copies;
        for (const char* numbers : {"11", "12,13"})
            copies.push_back(std::make_unique<test::SecondCopy>(
                "CustomerActivityCopies.ChildActivates",
                QMap<QString, QString>{{"dir", directory}, {"numbers", QString::fromLatin1(numbers)}}));
        // Both copies must be ready before either is released; a single loop would let the first
        // one finish while the second was still connecting.
        for (const auto& copy : copies)
            copy->Expect("ready");
        for (const auto& copy : copies)
            copy->Say("go");
        std::vector<QString> results;
        // Results are collected in the order of copies, so results[0] belongs to list "11" and
        // results[1] to "12,13".
        for (const auto& copy : copies) {
            results.push_back(copy->Hear());
            EXPECT_EQ(copy->Finish(), 0) << copy->Errors().toStdString();
        }
        // A copy that found the other one writing changed nothing and said
        // so; at least one of them went through whole.
        ASSERT_TRUE(results[0] == "done 0" || results[1] == "done 0")
            << results[0].toStdString() << " / " << results[1].toStdString();
        for (const QString& result : results)
            EXPECT_TRUE(result == "done 0" || result == "done 1") << result.toStdString();
        const std::map<int, int> flags = Flags();
        // When both report 0, the later one decides, and either outcome is right. A mix, such as
        // 11, 12 and 13 all at 0, is not.
        EXPECT_TRUE(flags == ofFirst || flags == ofSecond);
        if (results[0] != "done 0") {
            EXPECT_EQ(flags, ofSecond);
        }
        if (results[1] != "done 0") {
            EXPECT_EQ(flags, ofFirst);
        }
    }
}

TEST_F(CustomerActivity, AnEmptyListChangesNothing) {
    // Were an empty list handled like any other, nobody would be listed and 12, 14 and 15 would
    // turn to 1.
    const std::map<int, int> before{{11, 1}, {12, 0}, {13, 1}, {14, 0}, {15, 0}};
    SetFlags(before);
    EXPECT_EQ(ActivateListedCustomers(*database_, {}).result, 0);
    EXPECT_EQ(Flags(), before);
}

} // namespace
} // namespace orvel
