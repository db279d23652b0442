#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QLineEdit;
class QToolButton;

namespace orvel {

class COB1Ostokeyt;
class COB1Ostorivi;
class COB1Ostotila;
class CalendarDateEdit;
class DO3Valuutta;
class NumberEdit;
class RadioChoice;

// The small modal dialogs over one fact of a purchase order's header. Those
// that take the key row and header write their fields back into them on OK
// and leave them untouched on cancel.

// "Valuuttatiedot": the invoice type, the currency and its three rates (the
// header keeps markkas per unit of the currency, the dialog shows currency
// units per euro), the tolerance and the credit share.
class TUIP3Ostovaluutta : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Ostovaluutta(QWidget* owner, COB1Ostokeyt& key, COB1Ostotila& header);
    ~TUIP3Ostovaluutta() override;

    void done(int result) override;

    // A currency picked from the register: its code, and its invoicing rate
    // into all three rate fields (1 for "EUR" in any case).
    void TakeCurrency(const DO3Valuutta& currency);
    // SBValuutta and F5: the currency register as a picker on the typed code.
    void SBValuuttaClick();

    RadioChoice* RGLaskutyyppi;
    QLineEdit* EditValkoodi;
    QToolButton* SBValuutta;
    NumberEdit* NumOstokurs;
    NumberEdit* NumLaskukurs;
    NumberEdit* NumMaksukurs;
    NumberEdit* NumVaihteluraja;
    NumberEdit* NumHyvitysosuus;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    COB1Ostokeyt& key_;
    COB1Ostotila& header_;
    PickerReferences pickers_;
};

// "Lähete- ja laskutiedot": the delivery note's number and date, the
// supplier's invoice number and date, and the cash-discount and net dates.
class TUIP3Ostolahelask : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Ostolahelask(QWidget* owner, const COB1Ostokeyt& key, COB1Ostotila& header);
    ~TUIP3Ostolahelask() override;

    void done(int result) override;

    // Leaving the invoice number: an order that can no longer be cancelled
    // gets its number back when the field was emptied.
    void NumLaskunoExit();

    NumberEdit* NumLista;
    NumberEdit* NumLaheteno;
    CalendarDateEdit* EditLahetepaiva;
    QLineEdit* EditLaskuno;
    CalendarDateEdit* EditLaskupaiva;
    CalendarDateEdit* EditKassapaiva;
    CalendarDateEdit* EditNettopaiva;

private:
    COB1Ostotila& header_;
    std::int16_t toiminta_;
    QString loadedInvoiceNumber_;
};

// "Laskulaji": the key row's invoice type and kind; the groups can be changed
// only when enabled is 1 (the order window passes 0).
class TUIP3Ostolasklaji : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Ostolasklaji(QWidget* owner, std::uint8_t enabled, COB1Ostokeyt& key);

    void done(int result) override;

    RadioChoice* RGLaskutyyppi;
    RadioChoice* RGLaskulaji;

private:
    COB1Ostokeyt& key_;
};

// "Summatiedot": the order's currency and totals, to look at only.
class TUIP3Ostotilasumm : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Ostotilasumm(QWidget* owner, const COB1Ostotila& header);

    QLineEdit* EditValuutta;
    QLineEdit* NumAlvosuus;
    QLineEdit* NumTileialv;
    QLineEdit* NumTilyht;
};

// "Lähetetiedot": the delivery date and delivery-note number, under the
// supplier and order number to look at. The caller fills it (ShowHeader) and,
// on OK, stores it (StoreInto with the controller's Header and Rows).
class TUIP3Ostotoimitet : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Ostotoimitet(QWidget* owner);
    ~TUIP3Ostotoimitet() override;

    // Supplier, department, order number, delivery date and note number.
    void ShowHeader(const COB1Ostotila& header);
    // The date and number into the header, and the date into every product
    // row (comment rows have none).
    void StoreInto(COB1Ostotila& header, std::vector<std::unique_ptr<COB1Ostorivi>>& rows) const;

    // "&Kalenteri" (F5): the calendar of the delivery date when it has the focus.
    void MenuF5Click();

    QLineEdit* EditToimittaja;
    QLineEdit* EditOsasto;
    QLineEdit* EditTilausno;
    CalendarDateEdit* EditToimpaiva;
    NumberEdit* NumLahete;
};

} // namespace orvel
