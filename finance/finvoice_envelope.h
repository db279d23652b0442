#pragma once

#include "finance/xml_frame.h"

#include <QDateTime>
#include <QString>

namespace orvel {

class COB1Myyntila;
class DO3Sidosdet;

// The SOAP/ebXML envelope of an e-invoice sent through an intermediary: the
// message header that routes it from the company's e-invoice address and
// operator to the customer's, and the manifest that names the Finvoice
// message appended after the envelope by FinishEInvoiceFiles. Written in
// ISO-8859-15.
//
// Identifiers: d = the invoice date "yyyymmdd", nr = the invoice number
// "%06ld", message id = d + "-" + nr.
class TUIX4FinvoiceSoap : public TVEK4XMLFrame {
public:
    TUIX4FinvoiceSoap();

    // SOAP-ENV:Header with eb:MessageHeader: sender and its intermediary
    // (settings EInvoiceAddress and EInvoiceOperator), the receiver and its
    // intermediary (the invoicing customer's IBAN and SWIFT fields, which hold
    // the customer's e-invoice address and operator), all without spaces, and
    // the message data stamped with now as local time and its UTC offset.
    void WriteHeader(const COB1Myyntila& order, const DO3Sidosdet& invoicingCustomer,
                     const QDateTime& now = QDateTime::currentDateTime());
    // SOAP-ENV:Body with the manifest that refers to the message id.
    void WriteBody(const COB1Myyntila& order);
    // Saves as FinvoiceDirectory/d_nr.xml and keeps the path in OutputPath.
    // Throws XmlFileError when the file cannot be written.
    void SaveToFile(const COB1Myyntila& order);
};

// The envelope's time stamp: local time "yyyy-mm-ddThh:nn:ss" followed by the
// UTC offset in force at that moment as a sign and two digits of hours
// ("+02" in Finnish winter time, "+03" in summer time); an offset that is not
// whole hours adds ":mm".
QString EnvelopeTimestamp(const QDateTime& local);

// The six letter references a finished Finvoice file holds as single bytes.
// ReplaceCharacterReference: the line with every occurrence of reference
// replaced by the one byte letter.
QByteArray ReplaceCharacterReference(QByteArray line, const QByteArray& reference, char letter);

// The finishing step after the Finvoice writer (and the envelope writer) has
// saved. With an envelope (envelopePath not empty): the Finvoice file's lines,
// their letter references replaced by bytes, are appended to the envelope's
// lines, every line is trimmed, the result replaces the envelope file and the
// Finvoice file is deleted (a failed delete is logged and ignored). Without
// one: the Finvoice file's letter references are replaced in place and its
// lines keep their indentation. Lines are written ended by CR LF.
// Throws XmlFileError when a file cannot be read or written; a failure after
// the envelope was saved leaves both files in place.
void FinishEInvoiceFiles(const QString& finvoicePath, const QString& envelopePath);

} // namespace orvel
