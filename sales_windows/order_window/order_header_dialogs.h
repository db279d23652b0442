#pragma once

#include "sales_windows/order_window/invoice_dialogs.h"
#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <QGroupBox>

#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QToolButton;

namespace orvel {

class BC1Myyntila;
class CalendarDateEdit;
class DO3Valuutta;
class NumberEdit;
struct SalesKeyRecord;

// The small modal dialogs over one fact of a sales order's header. Each
// writes its fields back into the order (and key record) itself on OK and
// leaves them untouched on cancel.

// A radio group in a titled box; the buttons' ids are their item indexes.
class RadioChoice : public QGroupBox {
    Q_OBJECT
public:
    RadioChoice(QWidget* parent, const QString& name, const QString& caption, const QStringList& items);
    // The checked item; -1 when none is.
    int ItemIndex() const;
    // Checks the item; an index outside the items checks none.
    void SetItemIndex(int index);
    QAbstractButton* Item(int index) const;

private:
    QButtonGroup* group_;
};

// "Lähete- ja laskutiedot": the delivery note's and invoice's numbers and
// dates, and the cash-discount and net dates.
class TUIP3Myynlahe : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Myynlahe(QWidget* owner, SalesKeyRecord& key, BC1Myyntila& order);
    ~TUIP3Myynlahe() override;

    void done(int result) override;

    NumberEdit* NumLista;
    NumberEdit* NumLaheteno;
    CalendarDateEdit* EditLahetepaiva;
    NumberEdit* NumLaskuno;
    CalendarDateEdit* EditLaskupaiva;
    CalendarDateEdit* EditKassapaiva;
    CalendarDateEdit* EditNettopaiva;

    // Leaving the invoice number: a returned invoice gets its number back.
    void NumLaskunoExit();

private:
    SalesKeyRecord& key_;
    BC1Myyntila& order_;
};

// "Laskulaji" of a sales order's key record.
class TUIP3Myynlaji : public InvoiceKindDialog {
    Q_OBJECT
public:
    TUIP3Myynlaji(QWidget* owner, std::uint8_t enabled, SalesKeyRecord& key);
};

// "Valuuttatiedot" of a sales order, its own rate the sales rate.
class TUIP3Myynvalu : public OrderCurrencyDialog {
    Q_OBJECT
public:
    TUIP3Myynvalu(QWidget* owner, SalesKeyRecord& key, BC1Myyntila& order);

    NumberEdit* const NumMyynkurs;
};

// "Myyntiprovisio": the order's commission percent.
class TUIP3Myynprov : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Myynprov(QWidget* owner, BC1Myyntila& order);
    void done(int result) override;

    NumberEdit* NumMyyntiprov;

private:
    BC1Myyntila& order_;
};

// "Summatiedot": the order's header amounts and totals, to look at only.
class TUIP3Myynsumm : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Myynsumm(QWidget* owner, const BC1Myyntila& order);

    QLineEdit* EditValuutta;
    QLineEdit* NumAlennus1;
    QLineEdit* NumAlennus2;
    QLineEdit* NumLaskutuslisa;
    QLineEdit* NumPerintalisa;
    QLineEdit* NumKuljvaksumma;
    QLineEdit* NumPennipyor;
    QLineEdit* NumKorkopros;
    QLineEdit* NumAlvosuus;
    QLineEdit* NumEialvyht;
    QLineEdit* NumTilausyht;
};

} // namespace orvel
