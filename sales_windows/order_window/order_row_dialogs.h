#pragma once

#include "sales_windows/order_window/order_dialog_rules.h"
#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

class BC1Myynrivi;
class CalendarDateEdit;
class DO3Kptili;
class DO3Tilausrivi;
class NumberEdit;

// The small modal dialogs over one fact of a document row. The sales,
// offer and purchase-order windows share the last four; their callers read
// the fields after OK, the first writes the row itself.

// "Ostohinta": the row's purchase price, at PurchasePriceDecimals.
class TUIP3Myynosto : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Myynosto(QWidget* owner, BC1Myynrivi& row);
    void done(int result) override;

    NumberEdit* NumOstohinta;

private:
    BC1Myynrivi& row_;
};

// "Kierrätysmaksu": the row's recycling fee; the caller fills and reads the field.
class TUIP3Kiermaksu : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Kiermaksu(QWidget* owner);

    NumberEdit* NumKiermaksu;
};

// "Jälkitoimitus": how much of the ordered quantity goes out now and how
// much waits as a back order.
class TUIP3RiviJalktoim : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3RiviJalktoim(QWidget* owner, double backorder, double deliveredNow);
    ~TUIP3RiviJalktoim() override;
    void done(int result) override;

    // The split the fields hold (delivered now never above the ordered quantity).
    BackorderSplit Split() const;

    NumberEdit* NumTilattuna;
    NumberEdit* NumToimitetaan;
    NumberEdit* NumJalktoim;

private:
    void ShowBackorder();
    void LimitDelivered();
};

// "Tiliöinti": the row's bookkeeping account, with the chart of accounts as
// a picker.
class TUIP3RiviTiliointi : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3RiviTiliointi(QWidget* owner, std::int32_t account, const QString& label);
    ~TUIP3RiviTiliointi() override;

    std::int32_t Account() const;
    void TakeAccount(const DO3Kptili& account);
    // SBKptili and F5: the chart of accounts as a picker.
    void SBKptiliClick();

    QLabel* LblKptili;
    NumberEdit* NumKptili;
    QToolButton* SBKptili;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    PickerReferences pickers_;
};

// "Tuotteen toimitusaika": the row's delivery week and date, kept in step.
class TUIP3RiviToimaika : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3RiviToimaika(QWidget* owner, int date, const QString& weekText);
    // For an offer row: its delivery week (empty without a date) and date.
    TUIP3RiviToimaika(QWidget* owner, const DO3Tilausrivi& row);
    ~TUIP3RiviToimaika() override;
    void done(int result) override;

    QString WeekText() const;
    // The kept date (day number, 0 = none).
    int Date() const { return kept_.date; }

    QLineEdit* EditToimvko;
    CalendarDateEdit* EditToimpv;

    // False when the week cannot be read (the user has been told).
    bool EditToimvkoExit();
    void EditToimpvExit();

private:
    void Build(int date, const QString& weekText);

    DeliveryTime kept_;
};

// "Projekti tiedot": the document's project and cost centre; the caller reads
// both fields.
class TUIP3TilausProjekti : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3TilausProjekti(QWidget* owner, const QString& costCentre, const QString& project);

    QLineEdit* EditProjekti;
    QLineEdit* EditKustpaikka;
};

} // namespace orvel
