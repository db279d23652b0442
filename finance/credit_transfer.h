#pragma once

#include "data/frames/orvel_object.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace orvel {

class TUIX4Sepatilisiirto;

// The ISO 20022 customer credit-transfer initiation message, version
// pain.001.001.02, as an in-memory tree: one class per message component,
// named as the component type of the standard, holding the element values of
// its component and its child components. Only the part of the message the
// payment run uses is held.
//
// Rules of every class:
// - A text is empty until set; an empty text is not written.
// - A child is made by its getter (Get + element name) at the first call and
//   kept; a child nobody asked for does not exist and is not written, one that
//   exists is written even when it holds nothing. The const accessor named
//   after the element gives the child or null when it was never made.
// - Every object owns its children and lists; freeing the document frees the
//   tree.
// - Amounts are doubles in the currency of Ccy; the writer writes them rounded
//   to cents, halves away from zero.

class FinancialInstitutionIdentification5Choice {
public:
    QString BIC;
};

class BranchAndFinancialInstitutionIdentification3 {
public:
    FinancialInstitutionIdentification5Choice* GetFinInstnId();
    const FinancialInstitutionIdentification5Choice* FinInstnId() const { return finInstnId_.get(); }

private:
    std::unique_ptr<FinancialInstitutionIdentification5Choice> finInstnId_;
};

class PostalAddress1 {
public:
    // Five fixed slots; unset lines are left out, the others keep their order.
    std::array<QString, 5> AdrLine;
    QString Ctry;
};

class OrganisationIdentification2 {
public:
    QString BkPtyId;
};

class Party2Choice {
public:
    OrganisationIdentification2* GetOrgId();
    const OrganisationIdentification2* OrgId() const { return orgId_.get(); }

private:
    std::unique_ptr<OrganisationIdentification2> orgId_;
};

class PartyIdentification8 {
public:
    QString Nm;

    PostalAddress1* GetPstlAdr();
    const PostalAddress1* PstlAdr() const { return pstlAdr_.get(); }
    Party2Choice* GetId();
    const Party2Choice* Id() const { return id_.get(); }

private:
    std::unique_ptr<PostalAddress1> pstlAdr_;
    std::unique_ptr<Party2Choice> id_;
};

class AccountIdentification3Choice {
public:
    QString IBAN;
};

class CashAccount7 {
public:
    QString Ccy;

    AccountIdentification3Choice* GetId();
    const AccountIdentification3Choice* Id() const { return id_.get(); }

private:
    std::unique_ptr<AccountIdentification3Choice> id_;
};

class ServiceLevel2Choice {
public:
    QString Cd;
};

class PaymentTypeInformation1 {
public:
    QString InstrPrty;

    ServiceLevel2Choice* GetSvcLvl();
    const ServiceLevel2Choice* SvcLvl() const { return svcLvl_.get(); }

private:
    std::unique_ptr<ServiceLevel2Choice> svcLvl_;
};

class PaymentIdentification1 {
public:
    QString EndToEndId;
};

class AmountType2Choice {
public:
    double InstdAmt = 0;
    // Written as the attribute Ccy of InstdAmt.
    QString Ccy;
};

class CreditorReferenceType1 {
public:
    QString Cd;
};

class CreditorReferenceInformation1 {
public:
    QString CdtrRef;

    CreditorReferenceType1* GetCdtrRefTp();
    const CreditorReferenceType1* CdtrRefTp() const { return cdtrRefTp_.get(); }

private:
    std::unique_ptr<CreditorReferenceType1> cdtrRefTp_;
};

class StructuredRemittanceInformation6 {
public:
    QString AddtlRmtInf;

    CreditorReferenceInformation1* GetCdtrRefInf();
    const CreditorReferenceInformation1* CdtrRefInf() const { return cdtrRefInf_.get(); }

private:
    std::unique_ptr<CreditorReferenceInformation1> cdtrRefInf_;
};

class RemittanceInformation1 {
public:
    QString Ustrd;

    StructuredRemittanceInformation6* GetStrd();
    const StructuredRemittanceInformation6* Strd() const { return strd_.get(); }

private:
    std::unique_ptr<StructuredRemittanceInformation6> strd_;
};

class CreditTransferTransactionInformation1 : public DA3OrvelObj {
public:
    PaymentIdentification1* GetPmtId();
    const PaymentIdentification1* PmtId() const { return pmtId_.get(); }
    PaymentTypeInformation1* GetPmtTpInf();
    const PaymentTypeInformation1* PmtTpInf() const { return pmtTpInf_.get(); }
    AmountType2Choice* GetAmt();
    const AmountType2Choice* Amt() const { return amt_.get(); }
    BranchAndFinancialInstitutionIdentification3* GetCdtrAgt();
    const BranchAndFinancialInstitutionIdentification3* CdtrAgt() const { return cdtrAgt_.get(); }
    PartyIdentification8* GetCdtr();
    const PartyIdentification8* Cdtr() const { return cdtr_.get(); }
    CashAccount7* GetCdtrAcct();
    const CashAccount7* CdtrAcct() const { return cdtrAcct_.get(); }
    RemittanceInformation1* GetRmtInf();
    const RemittanceInformation1* RmtInf() const { return rmtInf_.get(); }

private:
    std::unique_ptr<PaymentIdentification1> pmtId_;
    std::unique_ptr<PaymentTypeInformation1> pmtTpInf_;
    std::unique_ptr<AmountType2Choice> amt_;
    std::unique_ptr<BranchAndFinancialInstitutionIdentification3> cdtrAgt_;
    std::unique_ptr<PartyIdentification8> cdtr_;
    std::unique_ptr<CashAccount7> cdtrAcct_;
    std::unique_ptr<RemittanceInformation1> rmtInf_;
};

class PaymentInstructionInformation1 : public DA3OrvelObj {
public:
    QString PmtInfId;
    QString PmtMtd;
    // Day number (days from 30 December 1899).
    int ReqdExctnDt = 0;
    QString ChrgBr;

    PaymentTypeInformation1* GetPmtTpInf();
    const PaymentTypeInformation1* PmtTpInf() const { return pmtTpInf_.get(); }
    PartyIdentification8* GetDbtr();
    const PartyIdentification8* Dbtr() const { return dbtr_.get(); }
    CashAccount7* GetDbtrAcct();
    const CashAccount7* DbtrAcct() const { return dbtrAcct_.get(); }
    BranchAndFinancialInstitutionIdentification3* GetDbtrAgt();
    const BranchAndFinancialInstitutionIdentification3* DbtrAgt() const { return dbtrAgt_.get(); }

    // Appends a transaction and returns it; the block owns it.
    CreditTransferTransactionInformation1* AddCdtTrfTxInf();
    // The transaction at index, or null past the end (or below 0).
    CreditTransferTransactionInformation1* GetCdtTrfTxInf(int index) const;
    int CdtTrfTxInfCount() const { return static_cast<int>(cdtTrfTxInf_.size()); }

private:
    std::unique_ptr<PaymentTypeInformation1> pmtTpInf_;
    std::unique_ptr<PartyIdentification8> dbtr_;
    std::unique_ptr<CashAccount7> dbtrAcct_;
    std::unique_ptr<BranchAndFinancialInstitutionIdentification3> dbtrAgt_;
    std::vector<std::unique_ptr<CreditTransferTransactionInformation1>> cdtTrfTxInf_;
};

class GroupHeader1 {
public:
    QString MsgId;
    // Local time; written with the UTC offset in force at that moment.
    QDateTime CreDtTm;
    // Set by the caller to match the transactions; SaveToFile refuses a
    // message whose count or control sum does not match them.
    int NbOfTxs = 0;
    double CtrlSum = 0;
    QString Grpg;

    PartyIdentification8* GetInitgPty();
    const PartyIdentification8* InitgPty() const { return initgPty_.get(); }

private:
    std::unique_ptr<PartyIdentification8> initgPty_;
};

class Pain00100102 {
public:
    // A message with its group header and no payment information block.
    Pain00100102();
    ~Pain00100102();
    Pain00100102(const Pain00100102&) = delete;
    Pain00100102& operator=(const Pain00100102&) = delete;

    GroupHeader1* GetGrpHdr() { return &grpHdr_; }
    const GroupHeader1& GrpHdr() const { return grpHdr_; }

    // Appends a payment information block and returns it; the message owns it.
    PaymentInstructionInformation1* AddPmtInf();
    // The block at index, or null past the end (or below 0).
    PaymentInstructionInformation1* GetPmtInf(int index) const;
    int PmtInfCount() const { return static_cast<int>(pmtInf_.size()); }

    // Checks the message (CreditTransferProblems) and writes it as a
    // pain.001.001.02 file through TUIX4Sepatilisiirto. Throws XmlFileError
    // with "Maksutiedostoa ei voida muodostaa", a line break and the first
    // problem when the message fails a check (nothing is written then), and
    // XmlFileError naming the file when it cannot be written. The file
    // appears under its name only whole.
    void SaveToFile(const QString& fileName) const;
    // The bytes SaveToFile writes; throws as SaveToFile for a failed check.
    QByteArray SaveToMemory() const;

private:
    void Fill(TUIX4Sepatilisiirto& writer) const;

    GroupHeader1 grpHdr_;
    std::vector<std::unique_ptr<PaymentInstructionInformation1>> pmtInf_;
};

} // namespace orvel
