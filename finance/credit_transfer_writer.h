#pragma once

#include "finance/xml_frame.h"

#include <QDateTime>
#include <QString>

namespace orvel {

class AccountIdentification3Choice;
class AmountType2Choice;
class BranchAndFinancialInstitutionIdentification3;
class CashAccount7;
class CreditorReferenceInformation1;
class CreditorReferenceType1;
class CreditTransferTransactionInformation1;
class FinancialInstitutionIdentification5Choice;
class GroupHeader1;
class OrganisationIdentification2;
class Party2Choice;
class PartyIdentification8;
class PaymentIdentification1;
class PaymentInstructionInformation1;
class PaymentTypeInformation1;
class PostalAddress1;
class RemittanceInformation1;
class ServiceLevel2Choice;
class StructuredRemittanceInformation6;

// Writes the credit-transfer tree (finance/credit_transfer.h) as an ISO 20022
// pain.001.001.02 file in UTF-8 without a byte-order mark. The document starts
// as an empty Document element in the message's namespace, with the message
// element pain.001.001.02 under it; each write operation adds the elements of
// one component under the given parent, in the sequence order of the schema.
//
// Texts: an empty text is not written. Line breaks, tabs and other control
// characters become blanks and the text is trimmed, so that no text spans
// lines of the file (the saved lines are trimmed). Names and address lines
// are cut to the schema's 70 characters and the remittance texts to 140;
// identifiers are written whole (CreditTransferProblems refuses those that
// are too long, as a cut reference would pay against another invoice).
// IBANs and BICs are written in their electronic form (no blanks, upper case).
// Amounts are written with two decimals and a decimal point, rounded to cents
// halves away from zero.
class TUIX4Sepatilisiirto : public TVEK4XMLFrame {
public:
    TUIX4Sepatilisiirto();

    // GrpHdr under the message element: MsgId, CreDtTm, NbOfTxs, CtrlSum
    // (the last three always), Grpg, InitgPty.
    void WriteGrpHdr(const GroupHeader1& header);
    // PmtInf under the message element: PmtInfId, PmtMtd, PmtTpInf,
    // ReqdExctnDt (always), Dbtr, DbtrAcct, DbtrAgt, ChrgBr, then every
    // CdtTrfTxInf in list order.
    void WritePmtInf(const PaymentInstructionInformation1& block);
    void WriteCdtTrfTxInf(XmlElement parent, const CreditTransferTransactionInformation1& transaction);
    void WritePmtId(XmlElement parent, const PaymentIdentification1& id);
    void WritePmtTpInf(XmlElement parent, const PaymentTypeInformation1& type);
    void WriteSvcLvl(XmlElement parent, const ServiceLevel2Choice& level);
    void WriteAmt(XmlElement parent, const AmountType2Choice& amount);
    void WriteAgent(XmlElement parent, const BranchAndFinancialInstitutionIdentification3& agent);
    void WriteFinInstnId(XmlElement parent, const FinancialInstitutionIdentification5Choice& institution);
    void WriteParty(XmlElement parent, const PartyIdentification8& party);
    void WritePstlAdr(XmlElement parent, const PostalAddress1& address);
    void WritePartyId(XmlElement parent, const Party2Choice& id);
    void WriteOrgId(XmlElement parent, const OrganisationIdentification2& organisation);
    void WriteAccount(XmlElement parent, const CashAccount7& account);
    void WriteAccountId(XmlElement parent, const AccountIdentification3Choice& id);
    void WriteRmtInf(XmlElement parent, const RemittanceInformation1& remittance);
    void WriteStrd(XmlElement parent, const StructuredRemittanceInformation6& structured);
    void WriteCdtrRefInf(XmlElement parent, const CreditorReferenceInformation1& reference);
    void WriteCdtrRefTp(XmlElement parent, const CreditorReferenceType1& type);

    // Saves the document indented, then with every line trimmed and ended by
    // CR LF, into fileName (OutputPath). The file appears under its name only
    // whole. Throws XmlFileError naming the file when it cannot be written.
    void SaveTrimmed(const QString& fileName);
    // The bytes SaveTrimmed writes.
    QByteArray TrimmedBytes();

    XmlElement MessageElement() const { return message_; }

private:
    XmlElement message_;
};

// The namespace of pain.001.001.02.
QString CreditTransferNamespace();

// The amount as the file writes it: cents rounded halves away from zero, two
// decimals and a decimal point ("1234.50"); never "-0.00".
QString CreditTransferAmount(double amount);

// The amount in whole cents, rounded halves away from zero.
long long CreditTransferCents(double amount);

// Local time "yyyy-mm-ddThh:nn:ss" and the UTC offset in force at that moment
// as "+hh:mm" ("+02:00" in Finnish winter time, "+03:00" in summer time).
QString CreditTransferTimestamp(const QDateTime& local);

// A text as the file writes it: control characters as blanks, trimmed, then
// cut to maxLength characters (0: not cut) and trimmed again.
QString CreditTransferText(const QString& text, int maxLength = 0);

} // namespace orvel
