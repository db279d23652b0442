/*
 * Checks a credit-transfer message before it is written and gathers the problems as Finnish texts
 * for the user. CreditTransferProblems checks the header, then each block with its transactions,
 * and last compares the header's count and control sum with what the blocks hold. The helpers
 * append to one shared list and add to one running sum in cents, and a problem does not stop the
 * checks after it. An empty list means that the message passed. Texts go through
 * CreditTransferText before most tests, so it is the converted text that is measured.
 */
#include "finance/credit_transfer_checks.h"

#include "core/sepa_accounts.h"
#include "finance/credit_transfer.h"
#include "finance/credit_transfer_writer.h"

namespace orvel {

namespace {

// Shared limit for the message, block and end-to-end identifiers and for the creditor reference.
constexpr int kIdentifierLength = 35;
// The largest amount a SEPA credit transfer carries, in cents.
constexpr long long kLargestTransferCents = 99999999999LL;

// Takes the letters A to Z alone: for length 2 "FI" passes, while "fi", "FIN" and "ÄÖ" fail.
bool IsCapitals(const QString& text, int length) {
    if (text.size() != length)
        return false;
    for (const QChar c : text)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

// A missing party or address is no problem here; a required party is reported by the caller's own
// test of its name. The text in who ends the message, so the user can tell whose address is wrong.
void CheckAddress(const PartyIdentification8* party, const QString& who, QStringList& problems) {
    if (party == nullptr || party->PstlAdr() == nullptr)
        return;
    if (!IsCapitals(CreditTransferText(party->PstlAdr()->Ctry), 2))
        problems << QStringLiteral("Virheellinen maakoodi: ") + who;
}

void CheckTransaction(const CreditTransferTransactionInformation1& transaction, QStringList& problems,
                      long long& sumCents) {
    // The name also ends the later messages about this payment, and they end without one when it
    // is missing.
    const QString name = transaction.Cdtr() != nullptr ? CreditTransferText(transaction.Cdtr()->Nm, 70) : QString();
    if (name.isEmpty())
        problems << QStringLiteral("Saajan nimi puuttuu");
    const QString endToEnd =
        transaction.PmtId() != nullptr ? CreditTransferText(transaction.PmtId()->EndToEndId) : QString();
    if (endToEnd.isEmpty() || endToEnd.size() > kIdentifierLength)
        problems << QStringLiteral("Virheellinen maksun tunniste saajalla ") + name;
    const AmountType2Choice* amount = transaction.Amt();
    // A missing amount counts as 0 cents and so fails the lower limit below.
    const long long cents = amount != nullptr ? CreditTransferCents(amount->InstdAmt) : 0;
    // 12.50 is 1250 cents and passes; 0 fails, and so does 1000000000.00, one cent over the limit.
    // A rejected amount is left out of the sum, so the control sum may be reported as well, but
    // later in the list.
    if (cents < 1 || cents > kLargestTransferCents)
        problems << QStringLiteral("Virheellinen maksun summa saajalla ") + name;
    else
        sumCents += cents;
    if (amount == nullptr || !IsCapitals(CreditTransferText(amount->Ccy), 3))
        problems << QStringLiteral("Virheellinen valuutta saajalla ") + name;
    const CashAccount7* account = transaction.CdtrAcct();
    if (account == nullptr || account->Id() == nullptr || !IsSepaIban(account->Id()->IBAN))
        problems << QStringLiteral("Virheellinen IBAN-tilinumero saajalla ") + name;
    // The agent may be left out here, unlike the payer's agent in CheckBlock, but one that exists
    // must carry a valid BIC.
    if (const BranchAndFinancialInstitutionIdentification3* agent = transaction.CdtrAgt()) {
        if (agent->FinInstnId() == nullptr || !IsValidBic(agent->FinInstnId()->BIC))
            problems << QStringLiteral("Virheellinen BIC-tunnus saajalla ") + name;
    }
    // Just the length of the reference is tested: 35 characters pass, 36 do not, and a missing or
    // empty reference is accepted.
    if (const RemittanceInformation1* remittance = transaction.RmtInf()) {
        const StructuredRemittanceInformation6* structured = remittance->Strd();
        if (structured != nullptr && structured->CdtrRefInf() != nullptr &&
            CreditTransferText(structured->CdtrRefInf()->CdtrRef).size() > kIdentifierLength)
            problems << QStringLiteral("Liian pitkä viite saajalla ") + name;
    }
    CheckAddress(transaction.Cdtr(), name, problems);
}

void CheckBlock(const PaymentInstructionInformation1& block, QStringList& problems, long long& sumCents) {
    // An empty block identifier passes, whereas the message identifier must not be empty.
    if (CreditTransferText(block.PmtInfId).size() > kIdentifierLength)
        problems << QStringLiteral("Liian pitkä maksuerän tunniste");
    if (CreditTransferText(block.PmtMtd).isEmpty())
        problems << QStringLiteral("Maksutapa puuttuu");
    // 0 is the unset value, and day 1 is 31 December 1899. A date in the past is not rejected.
    if (block.ReqdExctnDt <= 0)
        problems << QStringLiteral("Maksupäivä puuttuu");
    if (block.Dbtr() == nullptr || CreditTransferText(block.Dbtr()->Nm).isEmpty())
        problems << QStringLiteral("Maksajan nimi puuttuu");
    CheckAddress(block.Dbtr(), QStringLiteral("maksaja"), problems);
    const CashAccount7* account = block.DbtrAcct();
    if (account == nullptr || account->Id() == nullptr || !IsSepaIban(account->Id()->IBAN))
        problems << QStringLiteral("Virheellinen maksajan IBAN-tilinumero");
    const BranchAndFinancialInstitutionIdentification3* agent = block.DbtrAgt();
    if (agent == nullptr || agent->FinInstnId() == nullptr || !IsValidBic(agent->FinInstnId()->BIC))
        problems << QStringLiteral("Virheellinen maksajan BIC-tunnus");
    if (block.CdtTrfTxInfCount() == 0)
        problems << QStringLiteral("Maksuerässä ei ole maksuja");
    // The index stays below the count, so GetCdtTrfTxInf does not return null here.
    for (int i = 0; i < block.CdtTrfTxInfCount(); ++i)
        CheckTransaction(*block.GetCdtTrfTxInf(i), problems, sumCents);
}

} // namespace

QStringList CreditTransferProblems(const Pain00100102& message) {
    QStringList problems;
    const GroupHeader1& header = message.GrpHdr();
    const QString msgId = CreditTransferText(header.MsgId);
    if (msgId.isEmpty() || msgId.size() > kIdentifierLength)
        problems << QStringLiteral("Virheellinen sanoman tunniste");
    if (!header.CreDtTm.isValid())
        problems << QStringLiteral("Sanoman luontiaika puuttuu");
    if (CreditTransferText(header.Grpg).isEmpty())
        problems << QStringLiteral("Sanoman ryhmittely puuttuu");
    if (header.InitgPty() == nullptr || CreditTransferText(header.InitgPty()->Nm).isEmpty())
        problems << QStringLiteral("Maksun lähettäjän nimi puuttuu");
    CheckAddress(header.InitgPty(), QStringLiteral("lähettäjä"), problems);

    // Both totals run over all the blocks, because the header's count and control sum cover the
    // whole message.
    int count = 0;
    long long sumCents = 0;
    for (int i = 0; i < message.PmtInfCount(); ++i) {
        const PaymentInstructionInformation1& block = *message.GetPmtInf(i);
        count += block.CdtTrfTxInfCount();
        CheckBlock(block, problems, sumCents);
    }
    // Catches a message without blocks, which the loop above passes over in silence; a block
    // without payments is also reported by CheckBlock.
    if (count == 0)
        problems << QStringLiteral("Tiedostossa ei ole maksuja");
    if (header.NbOfTxs != count)
        problems
            << QStringLiteral("Maksujen lukumäärä %1 ei vastaa tiedoston %2 maksua").arg(header.NbOfTxs).arg(count);
    // Compared as whole cents, since sums of doubles drift: three payments of 0.10 make 30 cents
    // and match a control sum of 0.30, while 0.1 + 0.1 + 0.1 as doubles is not equal to 0.3.
    const long long controlCents = CreditTransferCents(header.CtrlSum);
    if (controlCents != sumCents)
        problems << QStringLiteral("Tarkistussumma %1 ei vastaa maksujen summaa %2")
                        .arg(CreditTransferAmount(header.CtrlSum), CreditTransferAmount(sumCents / 100.0));
    return problems;
}

} // namespace orvel
