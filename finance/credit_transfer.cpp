/*
 * Builds the credit-transfer message tree on demand and turns it into a file or bytes. The Get
 * methods create single children the first time they are asked for, and the Add methods append
 * blocks and transactions to owned lists. SaveToFile and SaveToMemory both go through Fill, which
 * checks the whole tree before the writer receives anything. The tree must therefore be complete,
 * its count and control sum included, before either is called.
 */
#include "finance/credit_transfer.h"

#include "finance/credit_transfer_checks.h"
#include "finance/credit_transfer_writer.h"
#include "finance/xml_frame.h"

namespace orvel {

namespace {

// The child held in slot, made at the first call.
template <typename T> T* MadeOnFirstUse(std::unique_ptr<T>& slot) {
    // Later calls find the slot filled and return the same child, so values set earlier are kept.
    if (!slot)
        slot = std::make_unique<T>();
    return slot.get();
}

// With two items, indexes 0 and 1 give an item, while -1 and 2 give null.
template <typename T> T* ListItemAt(const std::vector<std::unique_ptr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

} // namespace

FinancialInstitutionIdentification5Choice* BranchAndFinancialInstitutionIdentification3::GetFinInstnId() {
    return MadeOnFirstUse(finInstnId_);
}

OrganisationIdentification2* Party2Choice::GetOrgId() {
    return MadeOnFirstUse(orgId_);
}

// Asking for the address commits the caller to a country code: CreditTransferProblems rejects an
// existing address whose Ctry is not two capital letters.
PostalAddress1* PartyIdentification8::GetPstlAdr() {
    return MadeOnFirstUse(pstlAdr_);
}

Party2Choice* PartyIdentification8::GetId() {
    return MadeOnFirstUse(id_);
}

AccountIdentification3Choice* CashAccount7::GetId() {
    return MadeOnFirstUse(id_);
}

ServiceLevel2Choice* PaymentTypeInformation1::GetSvcLvl() {
    return MadeOnFirstUse(svcLvl_);
}

CreditorReferenceType1* CreditorReferenceInformation1::GetCdtrRefTp() {
    return MadeOnFirstUse(cdtrRefTp_);
}

CreditorReferenceInformation1* StructuredRemittanceInformation6::GetCdtrRefInf() {
    return MadeOnFirstUse(cdtrRefInf_);
}

StructuredRemittanceInformation6* RemittanceInformation1::GetStrd() {
    return MadeOnFirstUse(strd_);
}

PaymentIdentification1* CreditTransferTransactionInformation1::GetPmtId() {
    return MadeOnFirstUse(pmtId_);
}

PaymentTypeInformation1* CreditTransferTransactionInformation1::GetPmtTpInf() {
    return MadeOnFirstUse(pmtTpInf_);
}

AmountType2Choice* CreditTransferTransactionInformation1::GetAmt() {
    return MadeOnFirstUse(amt_);
}

// The creditor's agent is optional, but once this call has made it the message fails the check
// until a valid BIC is set.
BranchAndFinancialInstitutionIdentification3* CreditTransferTransactionInformation1::GetCdtrAgt() {
    return MadeOnFirstUse(cdtrAgt_);
}

PartyIdentification8* CreditTransferTransactionInformation1::GetCdtr() {
    return MadeOnFirstUse(cdtr_);
}

CashAccount7* CreditTransferTransactionInformation1::GetCdtrAcct() {
    return MadeOnFirstUse(cdtrAcct_);
}

RemittanceInformation1* CreditTransferTransactionInformation1::GetRmtInf() {
    return MadeOnFirstUse(rmtInf_);
}

PaymentTypeInformation1* PaymentInstructionInformation1::GetPmtTpInf() {
    return MadeOnFirstUse(pmtTpInf_);
}

PartyIdentification8* PaymentInstructionInformation1::GetDbtr() {
    return MadeOnFirstUse(dbtr_);
}

CashAccount7* PaymentInstructionInformation1::GetDbtrAcct() {
    return MadeOnFirstUse(dbtrAcct_);
}

BranchAndFinancialInstitutionIdentification3* PaymentInstructionInformation1::GetDbtrAgt() {
    return MadeOnFirstUse(dbtrAgt_);
}

// The list holds pointers, so a returned transaction stays at its address while more are added.
CreditTransferTransactionInformation1* PaymentInstructionInformation1::AddCdtTrfTxInf() {
    cdtTrfTxInf_.push_back(std::make_unique<CreditTransferTransactionInformation1>());
    return cdtTrfTxInf_.back().get();
}

// Const on the block does not extend to the transaction: the caller gets a pointer through which
// it can be changed.
CreditTransferTransactionInformation1* PaymentInstructionInformation1::GetCdtTrfTxInf(int index) const {
    return ListItemAt(cdtTrfTxInf_, index);
}

PartyIdentification8* GroupHeader1::GetInitgPty() {
    return MadeOnFirstUse(initgPty_);
}

Pain00100102::Pain00100102() = default;

Pain00100102::~Pain00100102() = default;

PaymentInstructionInformation1* Pain00100102::AddPmtInf() {
    pmtInf_.push_back(std::make_unique<PaymentInstructionInformation1>());
    return pmtInf_.back().get();
}

PaymentInstructionInformation1* Pain00100102::GetPmtInf(int index) const {
    return ListItemAt(pmtInf_, index);
}

// Fill throws before SaveTrimmed is reached, so a rejected message does not touch the file. Each
// save uses a new writer, which lets the same message be saved again.
void Pain00100102::SaveToFile(const QString& fileName) const {
    TUIX4Sepatilisiirto writer;
    Fill(writer);
    writer.SaveTrimmed(fileName);
}

QByteArray Pain00100102::SaveToMemory() const {
    TUIX4Sepatilisiirto writer;
    Fill(writer);
    return writer.TrimmedBytes();
}

void Pain00100102::Fill(TUIX4Sepatilisiirto& writer) const {
    const QStringList problems = CreditTransferProblems(*this);
    // The list may hold several problems, but the user sees the first, so the order of the checks
    // decides which one is reported.
    if (!problems.isEmpty())
        throw XmlFileError(QStringLiteral("Maksutiedostoa ei voida muodostaa\n") + problems.first());
    // The header goes first and the blocks follow in the order they were added.
    writer.WriteGrpHdr(grpHdr_);
    for (const auto& block : pmtInf_)
        writer.WritePmtInf(*block);
}

} // namespace orvel
