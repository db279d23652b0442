#pragma once

#include "sales_windows/order_window/invoice_dialogs.h"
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

// "Valuuttatiedot" of a purchase order, its own rate the purchase rate.
class TUIP3Ostovaluutta : public OrderCurrencyDialog {
    Q_OBJECT
public:
    TUIP3Ostovaluutta(QWidget* owner, COB1Ostokeyt& key, COB1Ostotila& header);

    NumberEdit* const NumOstokurs;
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

// "Laskulaji" of a purchase order's key row (the order window passes
// enabled 0).
class TUIP3Ostolasklaji : public InvoiceKindDialog {
    Q_OBJECT
public:
    TUIP3Ostolasklaji(QWidget* owner, std::uint8_t enabled, COB1Ostokeyt& key);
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
