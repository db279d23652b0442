#pragma once

#include "products/pricing/group_pricing_run.h"
#include "products/pricing/mass_pricing.h"
#include "shell/lists/older_form_grids.h"

#include <QDialog>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orvel {

class NumberEdit;

// The stock groups to choose for a batch run: every row of VARRYHMA,
// chosen rows painted green. "Peruuta" leaves the groups not yet done chosen.
class TLPxVarryhmaVal : public TVEKPXGridval {
    Q_OBJECT
public:
    TLPxVarryhmaVal(QWidget* owner, TVEK1Database* database, int windowId, const QString& caption);

    // The chosen groups in the order chosen.
    std::vector<StockGroupValues> SelectedGroups();
    // Runs the step over the chosen groups with the progress window, deselects
    // the groups done, returns to the first row and tells how many products
    // changed.
    GroupRunResult RunOnSelected(const GroupPricingRun::ProductStep& step,
                                 PricingScope scope = PricingScope::EachGroup);
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }

    // Tests answer "Peruuta" through this; null uses the progress window.
    PricingProgress* progressOverride = nullptr;

protected:
    void PrepareTable(const QString& aliasName) override;
};

// "Valittujen varastoryhmien hinnoittelu" (215): "Hinnoittele" (F2) prices the chosen groups.
class TLPxHinnoitVal : public TLPxVarryhmaVal {
    Q_OBJECT
public:
    TLPxHinnoitVal(QWidget* owner, TVEK1Database* database, const PricingChoices& choices,
                   PricingScope scope = PricingScope::EachGroup);
    GroupRunResult Hinnoittele();
    QAction* MenuHinnoittele;

private:
    PricingChoices choices_;
    PricingScope scope_;
};

// "Valittujen varastoryhmien arvojen asettelu" (216): "&Aseta arvot" (F2).
class TLPxHintasetVal : public TLPxVarryhmaVal {
    Q_OBJECT
public:
    TLPxHintasetVal(QWidget* owner, TVEK1Database* database, const ValueSettingChoices& choices);
    GroupRunResult AsetaArvot();
    QAction* MenuAsetaArvot;

private:
    ValueSettingChoices choices_;
};

// "Tuotteiden hinnoittelu" (window 28): the source and the targets with their multipliers.
class TUIP3Hinnoit : public QDialog {
    Q_OBJECT
public:
    // Placed beside the owner; closing tells the owner (UM_CHILDCLOSED 28).
    explicit TUIP3Hinnoit(QWidget* owner);
    void done(int result) override;
    PricingChoices Choices() const;
    // F2: "Ei valintoja" without a target, else the group window (modal).
    void BtnHinnoitaClick();

    QButtonGroup* RGLahde;
    // Bits 1 to 1024 in order.
    std::array<QCheckBox*, 11> CBTarget{};
    std::array<NumberEdit*, 11> NumKerroin{};
    QPushButton* BtnHinnoita;
    QPushButton* BtnSulje;
    // What of a run stands or falls together (the VAT-rate change needs the
    // whole run).
    PricingScope scope = PricingScope::EachGroup;
};

// "Arvojen asetus tuotteille" (window 29): currency, prices with codes and
// limits, rounding values by price band.
class TUIP3Hintaset : public QDialog {
    Q_OBJECT
public:
    // Placed beside the owner; closing tells the owner (UM_CHILDCLOSED 29).
    explicit TUIP3Hintaset(QWidget* owner);
    void done(int result) override;
    ValueSettingChoices Choices() const;
    void BtnAsetaClick();
    // false when a rounding value is refused (error 59).
    bool CheckRoundingValue(NumberEdit* field);

    QCheckBox* CBValkoodi;
    QLineEdit* EditValkoodi;
    QCheckBox* CBValkurssi;
    NumberEdit* NumValkurssi;
    QLineEdit* EditValkurssi;
    std::array<QCheckBox*, 6> CBHinta{};
    std::array<NumberEdit*, 6> NumHinta{};
    std::array<QLineEdit*, 6> EditKoodi{};
    std::array<NumberEdit*, 5> NumMaara{};
    QCheckBox* CBPyoristys;
    std::array<NumberEdit*, 5> NumPyor{};
    QPushButton* BtnAseta;
    QPushButton* BtnSulje;
};

} // namespace orvel
