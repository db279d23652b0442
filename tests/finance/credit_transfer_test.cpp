/*
 * Tests the SEPA credit transfer file, pain.001.001.02, from the filled message object to the
 * bytes on disk. FillMessage builds a valid message from a list of payees; the tests save it, read
 * the file back and compare schema errors, element paths and texts, or spoil one value and expect
 * a refusal. Some tests drive the writer directly, to see a part that a complete message would
 * hide. The amounts, timestamps and file names have tests of their own. Files go into a temporary
 * directory made for the test.
 */
#include "finance/credit_transfer.h"
#include "finance/credit_transfer_checks.h"
#include "finance/credit_transfer_writer.h"
#include "finance/payment_file_names.h"

#include "core/date_helpers.h"
#include "tests/finance/xml_check.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace orvel::test {
namespace {

// What differs from one transfer to the next; FillMessage gives the rest the same values for all
// payees. The amount is a double in euros.
struct Payee {
    QString name;
    QString iban;
    QString bic;
    double amount;
    QString reference; // empty: a free-text message
};

// A named zone and not a fixed offset, so that the same clock time gives +02:00 in March and
// +03:00 in July. The static is built at the first call and then shared.
const QTimeZone& Helsinki() {
    static const QTimeZone zone("Europe/Helsinki");
    return zone;
}

// A message filled as the payment run fills it: one payment block with one
// transfer for each payee.
void FillMessage(Pain00100102& message, const QList<Payee>& payees) {
    // The Get functions make a child at the first call and return the same one later, so the
    // chained calls below fill one tree. Touching a child is enough to have its element written,
    // so a getter called without need changes the file.
    GroupHeader1& header = *message.GetGrpHdr();
    header.MsgId = QStringLiteral("20250303-000042");
    header.CreDtTm = QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9), Helsinki());
    header.Grpg = QStringLiteral("MIXD");
    PartyIdentification8& initiator = *header.GetInitgPty();
    initiator.Nm = QStringLiteral("Testiyhtiö Oy");
    initiator.GetPstlAdr()->AdrLine[0] = QStringLiteral("Kauppakatu 1");
    initiator.GetPstlAdr()->AdrLine[1] = QStringLiteral("00100 HELSINKI");
    initiator.GetPstlAdr()->Ctry = QStringLiteral("FI");
    // Summed in plain doubles, without rounding to cents on the way; the writer and the checks
    // have to cope with the small binary error this leaves.
    double total = 0;
    int count = 0;
    for (const Payee& payee : payees) {
        ++count;
        total += payee.amount;
        PaymentInstructionInformation1& block = *message.AddPmtInf();
        // The running number keeps the block ids apart: the message id 20250303-000042 gives
        // 20250303-000042-1 and 20250303-000042-2.
        block.PmtInfId = header.MsgId + QStringLiteral("-%1").arg(count);
        block.PmtMtd = QStringLiteral("TRF");
        block.GetPmtTpInf()->InstrPrty = QStringLiteral("NORM");
        block.GetPmtTpInf()->GetSvcLvl()->Cd = QStringLiteral("SEPA");
        // The date is kept as a day number, not as a QDate; the value 0 counts as no date and is
        // refused.
        block.ReqdExctnDt = DateToDayNumber(QDate(2025, 3, 5));
        block.GetDbtr()->Nm = QStringLiteral("Testiyhtiö Oy");
        block.GetDbtr()->GetPstlAdr()->Ctry = QStringLiteral("FI");
        block.GetDbtr()->GetId()->GetOrgId()->BkPtyId = QStringLiteral("1234567-8");
        block.GetDbtrAcct()->GetId()->IBAN = QStringLiteral("FI4950009420028730");
        block.GetDbtrAcct()->Ccy = QStringLiteral("EUR");
        block.GetDbtrAgt()->GetFinInstnId()->BIC = QStringLiteral("OKOYFIHH");
        block.ChrgBr = QStringLiteral("SLEV");
        CreditTransferTransactionInformation1& transfer = *block.AddCdtTrfTxInf();
        transfer.GetPmtId()->EndToEndId = QStringLiteral("NOTPROVIDED");
        transfer.GetPmtTpInf()->InstrPrty = QStringLiteral("NORM");
        transfer.GetAmt()->InstdAmt = payee.amount;
        transfer.GetAmt()->Ccy = QStringLiteral("EUR");
        transfer.GetCdtrAgt()->GetFinInstnId()->BIC = payee.bic;
        transfer.GetCdtr()->Nm = payee.name;
        transfer.GetCdtr()->GetPstlAdr()->AdrLine[0] = QStringLiteral("Tehdaskatu 5");
        transfer.GetCdtr()->GetPstlAdr()->AdrLine[1] = QStringLiteral("33100 TAMPERE");
        transfer.GetCdtr()->GetPstlAdr()->Ctry = QStringLiteral("FI");
        transfer.GetCdtrAcct()->GetId()->IBAN = payee.iban;
        // Either the free text or the structured reference is made, not both. GetStrd() must stay
        // out of the free-text branch, since the call alone would add an empty Strd element.
        if (payee.reference.isEmpty()) {
            transfer.GetRmtInf()->Ustrd = QStringLiteral("Lasku 1001");
        } else {
            CreditorReferenceInformation1& reference = *transfer.GetRmtInf()->GetStrd()->GetCdtrRefInf();
            reference.GetCdtrRefTp()->Cd = QStringLiteral("SCOR");
            reference.CdtrRef = payee.reference;
        }
    }
    // Set after the loop, when the count and sum are known. The checks compare both with the
    // transfers, so a test that changes an amount after this point also puts the control sum out.
    header.NbOfTxs = count;
    header.CtrlSum = total;
}

// One payee with a reference and one without, so that both remittance forms are written, and BICs
// of both lengths, 8 and 11 characters. Tests rely on the order and the values: the sum is
// 1234.79, and the expected fault texts name the first payee.
const QList<Payee> kTwoPayees{
    {QStringLiteral("Tavaratalo Oy"), QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"), 1234.5,
     QStringLiteral("1232")},
    {QStringLiteral("Saksalainen GmbH"), QStringLiteral("DE89370400440532013000"), QStringLiteral("DEUTDEFF500"), 0.29,
     QString()},
};

// Opened without the Text flag, so the CR LF line ends reach the tests unchanged. EXPECT_TRUE is
// used because ASSERT_TRUE cannot stand in a function that returns a value; after a failed open
// the result is empty.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The schema is read from the standards directory of the tests, so validation needs no network for
// it.
QString SchemaPath() {
    return QDir(StandardsDir()).filePath(QStringLiteral("pain.001.001.02.xsd"));
}

// The texts of the elements of that local name, in document order.
QStringList Texts(const QByteArray& bytes, const QString& name) {
    // Matching by local-name() finds the elements whatever their namespace; a bare name in XPath
    // 1.0 would match only elements without one. The name goes between apostrophes, so it must not
    // hold one itself.
    return XPathTexts(bytes, QStringLiteral("//*[local-name()='%1']").arg(name));
}

// The whole path through SaveToFile for two payments: first the schema, then the values that a
// valid file could still have wrong, and last the layout of the bytes.
TEST(CreditTransferTest, APaymentRunFileValidatesWithItsCountSumAndAmounts) {
    TempDataDir dir;
    Pain00100102 message;
    FillMessage(message, kTwoPayees);
    const QString path = dir.filePath(QStringLiteral("C2B20250303000042.XM"));
    message.SaveToFile(path);

    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(SchemaErrors(SchemaPath(), bytes), QStringList());
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"))
        << "UTF-8 without a byte-order mark";
    EXPECT_EQ(Texts(bytes, QStringLiteral("NbOfTxs")), QStringList{"2"});
    // 1234.5 + 0.29, written with two decimals and a point.
    EXPECT_EQ(Texts(bytes, QStringLiteral("CtrlSum")), QStringList{"1234.79"});
    EXPECT_EQ(Texts(bytes, QStringLiteral("InstdAmt")), (QStringList{"1234.50", "0.29"}));
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("//*[local-name()='InstdAmt']/@Ccy")), (QStringList{"EUR", "EUR"}));
    EXPECT_EQ(Texts(bytes, QStringLiteral("CreDtTm")), QStringList{"2025-03-03T14:05:09+02:00"});
    EXPECT_EQ(Texts(bytes, QStringLiteral("ReqdExctnDt")), (QStringList{"2025-03-05", "2025-03-05"}));
    // Four IBANs for two payments: each block repeats the payer's account ahead of its payee's,
    // and the texts come in document order.
    EXPECT_EQ(Texts(bytes, QStringLiteral("IBAN")), (QStringList{"FI4950009420028730", "FI2112345600000785",
                                                                 "FI4950009420028730", "DE89370400440532013000"}));
    EXPECT_EQ(Texts(bytes, QStringLiteral("PmtInfId")), (QStringList{"20250303-000042-1", "20250303-000042-2"}));
    EXPECT_EQ(Texts(bytes, QStringLiteral("CdtrRef")), QStringList{"1232"});
    EXPECT_EQ(Texts(bytes, QStringLiteral("Ustrd")), QStringList{"Lasku 1001"});

    // Looks at the attributes of the root element by local name, so the test does not depend on
    // the prefix. The value is a pair: the namespace, a blank and the schema's file name.
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("/*/@*[local-name()='schemaLocation']")),
              QStringList{"urn:iso:std:iso:20022:tech:xsd:pain.001.001.02 pain.001.001.02.xsd"});
    // Splitting at the line feed leaves the carriage return at the end of each piece, and an empty
    // piece after the last line end, which is skipped.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.endsWith('\r')) << "CR LF line ends";
        // The carriage return has to come off first; trimmed() would remove it too and the
        // comparison would fail on every line.
        const QByteArray content = line.chopped(1);
        EXPECT_EQ(content, content.trimmed()) << "no blank at either end of a line";
    }
    EXPECT_TRUE(bytes.endsWith("</Document>\r\n"));
}

// The schema fixes the sequence of child elements, so the full list is compared in order. A single
// payment keeps the list readable, and the first payee has a reference, so the structured branch
// is the one covered.
TEST(CreditTransferTest, OnePaymentWritesEveryElementInTheSchemaOrder) {
    TempDataDir dir;
    Pain00100102 message;
    FillMessage(message, {kTwoPayees.first()});
    const QString path = dir.filePath(QStringLiteral("one.XM"));
    message.SaveToFile(path);
    // AdrLine appears twice under the initiator and the payee, once for each line set, and not at
    // all under the payer, whose address has only a country.
    const QStringList expected{
        "pain.001.001.02",
        "pain.001.001.02/GrpHdr",
        "pain.001.001.02/GrpHdr/MsgId",
        "pain.001.001.02/GrpHdr/CreDtTm",
        "pain.001.001.02/GrpHdr/NbOfTxs",
        "pain.001.001.02/GrpHdr/CtrlSum",
        "pain.001.001.02/GrpHdr/Grpg",
        "pain.001.001.02/GrpHdr/InitgPty",
        "pain.001.001.02/GrpHdr/InitgPty/Nm",
        "pain.001.001.02/GrpHdr/InitgPty/PstlAdr",
        "pain.001.001.02/GrpHdr/InitgPty/PstlAdr/AdrLine",
        "pain.001.001.02/GrpHdr/InitgPty/PstlAdr/AdrLine",
        "pain.001.001.02/GrpHdr/InitgPty/PstlAdr/Ctry",
        "pain.001.001.02/PmtInf",
        "pain.001.001.02/PmtInf/PmtInfId",
        "pain.001.001.02/PmtInf/PmtMtd",
        "pain.001.001.02/PmtInf/PmtTpInf",
        "pain.001.001.02/PmtInf/PmtTpInf/InstrPrty",
        "pain.001.001.02/PmtInf/PmtTpInf/SvcLvl",
        "pain.001.001.02/PmtInf/PmtTpInf/SvcLvl/Cd",
        "pain.001.001.02/PmtInf/ReqdExctnDt",
        "pain.001.001.02/PmtInf/Dbtr",
        "pain.001.001.02/PmtInf/Dbtr/Nm",
        "pain.001.001.02/PmtInf/Dbtr/PstlAdr",
        "pain.001.001.02/PmtInf/Dbtr/PstlAdr/Ctry",
        "pain.001.001.02/PmtInf/Dbtr/Id",
        "pain.001.001.02/PmtInf/Dbtr/Id/OrgId",
        "pain.001.001.02/PmtInf/Dbtr/Id/OrgId/BkPtyId",
        "pain.001.001.02/PmtInf/DbtrAcct",
        "pain.001.001.02/PmtInf/DbtrAcct/Id",
        "pain.001.001.02/PmtInf/DbtrAcct/Id/IBAN",
        "pain.001.001.02/PmtInf/DbtrAcct/Ccy",
        "pain.001.001.02/PmtInf/DbtrAgt",
        "pain.001.001.02/PmtInf/DbtrAgt/FinInstnId",
        "pain.001.001.02/PmtInf/DbtrAgt/FinInstnId/BIC",
        "pain.001.001.02/PmtInf/ChrgBr",
        "pain.001.001.02/PmtInf/CdtTrfTxInf",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/PmtId",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/PmtId/EndToEndId",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/PmtTpInf",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/PmtTpInf/InstrPrty",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/Amt",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/Amt/InstdAmt",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/CdtrAgt",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/CdtrAgt/FinInstnId",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/CdtrAgt/FinInstnId/BIC",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/Cdtr",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/Cdtr/Nm",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/Cdtr/PstlAdr",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/Cdtr/PstlAdr/AdrLine",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/Cdtr/PstlAdr/AdrLine",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/Cdtr/PstlAdr/Ctry",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/CdtrAcct",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/CdtrAcct/Id",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/CdtrAcct/Id/IBAN",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/RmtInf",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/RmtInf/Strd",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/RmtInf/Strd/CdtrRefInf",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/RmtInf/Strd/CdtrRefInf/CdtrRefTp",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/RmtInf/Strd/CdtrRefInf/CdtrRefTp/Cd",
        "pain.001.001.02/PmtInf/CdtTrfTxInf/RmtInf/Strd/CdtrRefInf/CdtrRef",
    };
    // Comparing whole lists also catches an element that is written but not expected, such as an
    // empty one left by a stray getter.
    EXPECT_EQ(ElementPaths(ReadFile(path)), expected);
}

// Checks the amount text on its own, without a message; the range checks belong to
// CreditTransferProblems, so negative amounts are formatted here too.
TEST(CreditTransferTest, AmountsAreWrittenToTheCentHalvesAwayFromZero) {
    struct Case {
        double amount;
        const char* text;
    };
    // 0.125 is exact in binary and so a true half: away from zero gives 0.13, where rounding to
    // even would give 0.12. 0.1 + 0.2 is slightly above 0.3 as a double and must still come out as
    // 0.30. -0.001 rounds to zero and loses its sign.
    const Case cases[] = {
        {1234.5, "1234.50"},
        {0.29, "0.29"},
        {19.99, "19.99"},
        {0.1 + 0.2, "0.30"},
        {0.125, "0.13"},
        {1000000, "1000000.00"},
        {999999999.99, "999999999.99"},
        {-0.001, "0.00"}, // never "-0.00"
        {-12.5, "-12.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreditTransferAmount(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

// The offset is the one the zone has on that date, not today's. Besides winter and summer time in
// Helsinki, the cases cover an offset that is not a whole hour, +05:30, and one west of Greenwich,
// -04:00.
TEST(CreditTransferTest, TheCreationTimeCarriesTheOffsetInForce) {
    EXPECT_EQ(CreditTransferTimestamp(QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9), Helsinki())),
              QStringLiteral("2025-03-03T14:05:09+02:00"));
    EXPECT_EQ(CreditTransferTimestamp(QDateTime(QDate(2025, 7, 3), QTime(14, 5, 9), Helsinki())),
              QStringLiteral("2025-07-03T14:05:09+03:00"));
    EXPECT_EQ(CreditTransferTimestamp(QDateTime(QDate(2025, 7, 3), QTime(8, 0), QTimeZone("Asia/Kolkata"))),
              QStringLiteral("2025-07-03T08:00:00+05:30"));
    EXPECT_EQ(CreditTransferTimestamp(QDateTime(QDate(2025, 7, 3), QTime(8, 0), QTimeZone("America/New_York"))),
              QStringLiteral("2025-07-03T08:00:00-04:00"));
}

// The file is read back through XPath, which undoes the escaping, so the expected texts hold the
// plain characters. The schema check shows that the cut texts fit their limits.
TEST(CreditTransferTest, TextsAreEscapedKeptOnOneLineAndCutToTheSchema) {
    TempDataDir dir;
    // A copy, since the shared list is const and other tests depend on its names.
    QList<Payee> payees = kTwoPayees;
    // Holds the characters with a meaning in XML, letters outside ASCII and a line feed, which has
    // to become a single blank in the file.
    payees[0].name = QStringLiteral("Åke & <Söner> \"Ab\"\nOy 'Ltd'");
    // 65 letters, a blank and 10 more letters make 76 characters. The name is cut to 70, which
    // keeps the blank and four of the last letters.
    payees[1].name = QString(65, u'x') + QStringLiteral(" yyyyyyyyyy");
    Pain00100102 message;
    FillMessage(message, payees);
    // The second payee has no reference, so its transfer carries the free text. 150 characters are
    // cut to 140.
    message.GetPmtInf(1)->GetCdtTrfTxInf(0)->GetRmtInf()->Ustrd = QString(150, u'm');
    const QString path = dir.filePath(QStringLiteral("texts.XM"));
    message.SaveToFile(path);

    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(SchemaErrors(SchemaPath(), bytes), QStringList());
    // The parent Cdtr is part of the path because the initiator and the payer have a Nm element
    // too.
    EXPECT_EQ(
        XPathTexts(bytes, QStringLiteral("//*[local-name()='Cdtr']/*[local-name()='Nm']")),
        (QStringList{QStringLiteral("Åke & <Söner> \"Ab\" Oy 'Ltd'"), QString(65, u'x') + QStringLiteral(" yyyy")}));
    EXPECT_EQ(Texts(bytes, QStringLiteral("Ustrd")), QStringList{QString(140, u'm')});
}

// Slots 0 and 2 are never set and slot 4 holds only blanks; none of them may give an element. The
// lines of slots 1 and 3 close up and keep their order.
TEST(CreditTransferTest, AnAddressWritesOnlyTheLinesThatAreSetInSlotOrder) {
    TUIX4Sepatilisiirto writer;
    PartyIdentification8 party;
    party.Nm = QStringLiteral("Toimittaja Oy");
    party.GetPstlAdr()->AdrLine[1] = QStringLiteral("toinen");
    party.GetPstlAdr()->AdrLine[3] = QStringLiteral("neljäs");
    party.GetPstlAdr()->AdrLine[4] = QStringLiteral("   ");
    party.GetPstlAdr()->Ctry = QStringLiteral("FI");
    // The Cdtr element is made by hand directly under the root, so WriteParty can be tried without
    // a header, a block or a transfer around it.
    writer.WriteParty(writer.MessageElement().CreateChildElement(QStringLiteral("Cdtr")), party);
    writer.VekObjModel->SetFormattedOutput(true);
    const QByteArray bytes = writer.VekObjModel->SaveToMemory();
    EXPECT_EQ(ElementPaths(bytes),
              (QStringList{"pain.001.001.02", "pain.001.001.02/Cdtr", "pain.001.001.02/Cdtr/Nm",
                           "pain.001.001.02/Cdtr/PstlAdr", "pain.001.001.02/Cdtr/PstlAdr/AdrLine",
                           "pain.001.001.02/Cdtr/PstlAdr/AdrLine", "pain.001.001.02/Cdtr/PstlAdr/Ctry"}));
    EXPECT_EQ(Texts(bytes, QStringLiteral("AdrLine")), (QStringList{"toinen", "neljäs"}));
}

// First the object tree, then what the writer makes of it. An index outside the list, negative
// ones included, gives a null pointer and does not add a block.
TEST(CreditTransferTest, ChildrenExistFromTheirFirstGetterAndAreWrittenEvenEmpty) {
    Pain00100102 message;
    EXPECT_EQ(message.GetPmtInf(0), nullptr);
    PaymentInstructionInformation1* block = message.AddPmtInf();
    EXPECT_EQ(message.GetPmtInf(0), block);
    EXPECT_EQ(message.GetPmtInf(1), nullptr);
    EXPECT_EQ(message.GetPmtInf(-1), nullptr);
    CreditTransferTransactionInformation1* transfer = block->AddCdtTrfTxInf();
    EXPECT_EQ(block->GetCdtTrfTxInf(0), transfer);
    EXPECT_EQ(block->GetCdtTrfTxInf(1), nullptr);
    // CdtrAcct() only looks and gives null while there is no account; GetCdtrAcct() makes the
    // account, and a second call must return the same object and not replace it.
    EXPECT_EQ(transfer->CdtrAcct(), nullptr);
    CashAccount7* account = transfer->GetCdtrAcct();
    EXPECT_EQ(transfer->GetCdtrAcct(), account);
    // Called only for the effect: the account gets an empty Id, and the next line gives the
    // transfer an empty RmtInf.
    account->GetId();
    transfer->GetRmtInf();

    TUIX4Sepatilisiirto writer;
    writer.WritePmtInf(*block);
    writer.VekObjModel->SetFormattedOutput(true);
    const QByteArray bytes = writer.VekObjModel->SaveToMemory();
    // The children touched above are written although they are empty. Texts never set, such as
    // PmtInfId or PmtMtd, give no element, whereas ReqdExctnDt is written even without a date.
    EXPECT_EQ(
        ElementPaths(bytes),
        (QStringList{"pain.001.001.02", "pain.001.001.02/PmtInf", "pain.001.001.02/PmtInf/ReqdExctnDt",
                     "pain.001.001.02/PmtInf/CdtTrfTxInf", "pain.001.001.02/PmtInf/CdtTrfTxInf/CdtrAcct",
                     "pain.001.001.02/PmtInf/CdtTrfTxInf/CdtrAcct/Id", "pain.001.001.02/PmtInf/CdtTrfTxInf/RmtInf"}));
    EXPECT_EQ(Texts(bytes, QStringLiteral("Id")), QStringList{""});
}

// Uses the writer directly, because CreditTransferProblems reports a message without payments. The
// header must be written before SaveTrimmed(), which puts the finished document on disk.
TEST(CreditTransferTest, AMessageWithoutPaymentBlocksWritesOnlyTheGroupHeader) {
    TempDataDir dir;
    Pain00100102 message;
    message.GetGrpHdr()->MsgId = QStringLiteral("20250303-000001");
    message.GetGrpHdr()->CreDtTm = QDateTime(QDate(2025, 3, 3), QTime(9, 0), Helsinki());
    TUIX4Sepatilisiirto writer;
    writer.WriteGrpHdr(message.GrpHdr());
    const QString path = dir.filePath(QStringLiteral("header.XM"));
    writer.SaveTrimmed(path);
    EXPECT_EQ(writer.OutputPath, path);
    const QByteArray bytes = ReadFile(path);
    // The count and the sum are numbers and are written even at zero; Grpg and InitgPty were never
    // set and so are left out.
    EXPECT_EQ(ElementPaths(bytes), (QStringList{"pain.001.001.02", "pain.001.001.02/GrpHdr",
                                                "pain.001.001.02/GrpHdr/MsgId", "pain.001.001.02/GrpHdr/CreDtTm",
                                                "pain.001.001.02/GrpHdr/NbOfTxs", "pain.001.001.02/GrpHdr/CtrlSum"}));
    EXPECT_EQ(Texts(bytes, QStringLiteral("CtrlSum")), QStringList{"0.00"});
}

// Each fault refuses the whole file with the heading and the first fault, and
// leaves no file behind: a file the bank refuses pays nobody, and a file with
// a wrong count or sum may pay the wrong amount.
TEST(CreditTransferTest, AFaultyMessageIsRefusedAndNoFileIsWritten) {
    // One way to spoil a valid message: what names the case in a failure, spoil changes the
    // message, and problem is the first fault that must then be reported.
    struct Case {
        const char* what;
        std::function<void(Pain00100102&)> spoil;
        QString problem;
    };
    // The transfer of the first payee, whose name the expected texts carry. The cases capture this
    // lambda by reference, which holds because both live until the end of the test.
    const auto firstTransfer = [](Pain00100102& m) { return m.GetPmtInf(0)->GetCdtTrfTxInf(0); };
    // Changing an amount also puts the control sum out, so these cases show too that the amount
    // fault is listed before the sum fault. 0.004 counts as zero because it is 0.00 to the cent.
    // The payer IBAN is spoiled in the second block, so checking the first block alone would not
    // be enough.
    const QList<Case> cases{
        {"count", [](Pain00100102& m) { m.GetGrpHdr()->NbOfTxs = 3; },
         QStringLiteral("Maksujen lukumäärä 3 ei vastaa tiedoston 2 maksua")},
        {"control sum a cent off", [](Pain00100102& m) { m.GetGrpHdr()->CtrlSum += 0.01; },
         QStringLiteral("Tarkistussumma 1234.80 ei vastaa maksujen summaa 1234.79")},
        {"payee IBAN check digits",
         [&](Pain00100102& m) {
             // Only the last digit differs from the valid number, 6 for 5, so the length and the
             // country still fit and the check digits alone give it away.
             firstTransfer(m)->GetCdtrAcct()->GetId()->IBAN = QStringLiteral("FI2112345600000786");
         },
         QStringLiteral("Virheellinen IBAN-tilinumero saajalla Tavaratalo Oy")},
        {"payee IBAN outside SEPA",
         [&](Pain00100102& m) {
             // Brazil is outside the SEPA area, so the country decides here; the message is the
             // same as for wrong check digits.
             firstTransfer(m)->GetCdtrAcct()->GetId()->IBAN = QStringLiteral("BR1800360305000010009795493C1");
         },
         QStringLiteral("Virheellinen IBAN-tilinumero saajalla Tavaratalo Oy")},
        {"payee IBAN missing", [&](Pain00100102& m) { firstTransfer(m)->GetCdtrAcct()->GetId()->IBAN.clear(); },
         QStringLiteral("Virheellinen IBAN-tilinumero saajalla Tavaratalo Oy")},
        {"payee BIC",
         [&](Pain00100102& m) { firstTransfer(m)->GetCdtrAgt()->GetFinInstnId()->BIC = QStringLiteral("NDEAFI"); },
         QStringLiteral("Virheellinen BIC-tunnus saajalla Tavaratalo Oy")},
        {"zero amount", [&](Pain00100102& m) { firstTransfer(m)->GetAmt()->InstdAmt = 0.004; },
         QStringLiteral("Virheellinen maksun summa saajalla Tavaratalo Oy")},
        {"negative amount", [&](Pain00100102& m) { firstTransfer(m)->GetAmt()->InstdAmt = -10; },
         QStringLiteral("Virheellinen maksun summa saajalla Tavaratalo Oy")},
        {"currency", [&](Pain00100102& m) { firstTransfer(m)->GetAmt()->Ccy = QStringLiteral("eur"); },
         QStringLiteral("Virheellinen valuutta saajalla Tavaratalo Oy")},
        {"reference too long",
         [&](Pain00100102& m) {
             // One character over the 35 that the schema allows for a reference.
             firstTransfer(m)->GetRmtInf()->GetStrd()->GetCdtrRefInf()->CdtrRef = QString(36, u'1');
         },
         QStringLiteral("Liian pitkä viite saajalla Tavaratalo Oy")},
        {"payee country",
         [&](Pain00100102& m) { firstTransfer(m)->GetCdtr()->GetPstlAdr()->Ctry = QStringLiteral("FIN"); },
         QStringLiteral("Virheellinen maakoodi: Tavaratalo Oy")},
        {"payer IBAN",
         [](Pain00100102& m) { m.GetPmtInf(1)->GetDbtrAcct()->GetId()->IBAN = QStringLiteral("FI4950009420028731"); },
         QStringLiteral("Virheellinen maksajan IBAN-tilinumero")},
        {"payer BIC", [](Pain00100102& m) { m.GetPmtInf(0)->GetDbtrAgt()->GetFinInstnId()->BIC.clear(); },
         QStringLiteral("Virheellinen maksajan BIC-tunnus")},
        {"no execution date", [](Pain00100102& m) { m.GetPmtInf(0)->ReqdExctnDt = 0; },
         QStringLiteral("Maksupäivä puuttuu")},
        {"no message id", [](Pain00100102& m) { m.GetGrpHdr()->MsgId = QStringLiteral(" "); },
         QStringLiteral("Virheellinen sanoman tunniste")},
    };
    // Every case starts from a new directory and a newly filled message, so a fault or a file from
    // one case cannot reach the next.
    for (const Case& c : cases) {
        TempDataDir dir;
        Pain00100102 message;
        FillMessage(message, kTwoPayees);
        c.spoil(message);
        // value(0) gives an empty string for an empty list, so a fault that goes unnoticed shows
        // as a failed comparison and not as a crash.
        EXPECT_EQ(CreditTransferProblems(message).value(0), c.problem) << c.what;
        const QString path = dir.filePath(QStringLiteral("refused.XM"));
        try {
            message.SaveToFile(path);
            // Reached only when SaveToFile() returns without throwing.
            ADD_FAILURE() << c.what << ": saved";
        } catch (const XmlFileError& error) {
            // The error text is the heading, a line feed and the first fault; further faults are
            // not in it.
            EXPECT_EQ(error.text(), QStringLiteral("Maksutiedostoa ei voida muodostaa\n") + c.problem) << c.what;
        }
        EXPECT_FALSE(QFile::exists(path)) << c.what;
        // The directory must be empty, which also catches a file left under another name than the
        // one asked for.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << c.what;
    }
}

// The header has its id, time, grouping and initiator, and the count and sum of zero agree with no
// payments. The whole list is compared, so the missing payments must be the only problem reported.
TEST(CreditTransferTest, AnEmptyMessageIsRefused) {
    Pain00100102 message;
    message.GetGrpHdr()->MsgId = QStringLiteral("20250303-000001");
    message.GetGrpHdr()->CreDtTm = QDateTime(QDate(2025, 3, 3), QTime(9, 0), Helsinki());
    message.GetGrpHdr()->Grpg = QStringLiteral("MIXD");
    message.GetGrpHdr()->GetInitgPty()->Nm = QStringLiteral("Testiyhtiö Oy");
    EXPECT_EQ(CreditTransferProblems(message), QStringList{"Tiedostossa ei ole maksuja"});
}

// Most of these amounts have no exact binary form, so the running sum of thirty drifts a little
// from the true one. Saving must still accept the sum and write it to the cent.
TEST(CreditTransferTest, ManyCentAmountsSumExactlyIntoTheControlSum) {
    TempDataDir dir;
    QList<Payee> payees;
    // The amounts run from 0.10 to 0.39: 30 times 0.1 is 3.00, and 0.01 times 435, the sum of 0 to
    // 29, is 4.35, together 7.35. All go to one account, so repeated payees are accepted.
    for (int i = 0; i < 30; ++i)
        payees << Payee{QStringLiteral("Toimittaja %1").arg(i), QStringLiteral("FI2112345600000785"),
                        QStringLiteral("NDEAFIHH"), 0.1 + 0.01 * i, QString()};
    Pain00100102 message;
    FillMessage(message, payees); // the run sums doubles, as here
    const QString path = dir.filePath(QStringLiteral("many.XM"));
    message.SaveToFile(path);
    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(SchemaErrors(SchemaPath(), bytes), QStringList());
    EXPECT_EQ(Texts(bytes, QStringLiteral("CtrlSum")), QStringList{"7.35"});
    EXPECT_EQ(Texts(bytes, QStringLiteral("NbOfTxs")), QStringList{"30"});
}

// The message itself is valid, so the failure comes from the writing. It is the same exception
// type as for a refused message; only the text tells them apart.
TEST(CreditTransferTest, AFileThatCannotBeWrittenIsAFileError) {
    TempDataDir dir;
    Pain00100102 message;
    FillMessage(message, kTwoPayees);
    // The folder is not made beforehand, and saving must not make it.
    const QString path = dir.filePath(QStringLiteral("missing/C2B.XM"));
    try {
        message.SaveToFile(path);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const XmlFileError& error) {
        // Only the beginning is compared, up to the colon; the reason that follows is left open.
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: ").arg(path)))
            << error.text().toStdString();
    }
}

// The number is padded to six digits, so 42 becomes 000042. A longer one is written in full and
// makes the name longer: 1234567 is not cut. The message id has a hyphen after the date, the file
// name has none.
TEST(CreditTransferTest, TheFileAndMessageAreNamedByDateAndFileNumber) {
    const QDate date(2025, 3, 3);
    EXPECT_EQ(PaymentMessageId(date, 42), QStringLiteral("20250303-000042"));
    EXPECT_EQ(PaymentFileBaseName(date, 42), QStringLiteral("C2B20250303000042"));
    EXPECT_EQ(PaymentFileBaseName(date, 1234567), QStringLiteral("C2B202503031234567"));
    EXPECT_EQ(PaymentFileBaseName(date, 42) + PaymentFileExtension(), QStringLiteral("C2B20250303000042.XM"));
}

} // namespace
} // namespace orvel::test
