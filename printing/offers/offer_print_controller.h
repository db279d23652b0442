#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace orvel {

class CBUS3Tarjous;
class DO3Tarjous;
class TUIQ3Tarjoustulo;

// The print kind of an offer: the offer itself.
inline constexpr int kOfferPrintKind = 1;

// Prints one offer: the offer editor and the offer lists make one controller
// for the current offer of their business object, call Print once and
// destroy it. The offer stays the caller's.
//
// Failures are exceptions (PrintError of the outputs); the caller shows them.
// An offer number that would make no file name inside the document directory
// fails the electronic print with PrintError "Tiedostonimi ei kelpaa".
class CUIQ3Tarjoustulo {
public:
    // The current offer of the business object.
    CUIQ3Tarjoustulo(QWidget* owner, bool rtfLayout, CBUS3Tarjous* business);
    // An offer the caller holds (it must outlive the controller).
    CUIQ3Tarjoustulo(QWidget* owner, bool rtfLayout, const DO3Tarjous* offer);
    ~CUIQ3Tarjoustulo();
    CUIQ3Tarjoustulo(const CUIQ3Tarjoustulo&) = delete;
    CUIQ3Tarjoustulo& operator=(const CUIQ3Tarjoustulo&) = delete;

    // kind: kOfferPrintKind (any other prints nothing); mode: 0 the offer
    // printer, 1 the preview, 2 electronic (ElectronicPrinter when set, else a
    // PDF or RTF file "Tarjous_<number>" in DocumentDirectory).
    void Print(int kind, int mode);

    TUIQ3Tarjoustulo& Form() { return *form_; }
    int Copies() const { return copies_; }
    // The file the last electronic print wrote; empty when none.
    const QString& ExportPath() const { return exportPath_; }

private:
    QWidget* owner_ = nullptr;
    std::unique_ptr<TUIQ3Tarjoustulo> form_;
    int copies_ = 0;
    QString exportPath_;
};

// The file name of an offer's electronic copy without its extension:
// "Tarjous_" and the offer number with blanks trimmed, made safe for a file
// name (separators, "..", reserved and control characters become "_").
QString OfferFileBaseName(const QString& offerNumber);

} // namespace orvel
