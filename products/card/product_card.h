#pragma once

#include "data/products/stock_groups.h"
#include "products/card/product_card_pricing.h"
#include "shell/lists/older_form_editor.h"
#include "shell/lists/picker_references.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace orvel {

class COB1Tuotteet;
class NumberEdit;

// The product card ("Ryhmä : ... Tuote : ..."), opened by the product list for
// adding (newMode 1) or changing a product of the list's current stock group.
// The list fills it with ObjectToFields and ShowPrices, then ResetCard(0),
// ClearModified and UpdateCaption; on "Taltioi" it reads it back with
// FieldsToObject and stores the product itself. The card computes the
// purchase price from the factory price, price 1 from the margin and the
// coded prices with the price calculator, and adds to or takes from stock by
// hand; the arithmetic is in product_card_pricing.h.
class TEPxTuotteet : public TVEKEditdb {
    Q_OBJECT
public:
    TEPxTuotteet(QWidget* ownerList, const COB1Tuoteryhma& group, std::uint8_t newMode);
    ~TEPxTuotteet() override;

    void ObjectToFields(const COB1Tuotteet& product);
    void ShowPrices(const COB1Tuotteet& product);
    void FieldsToObject(COB1Tuotteet& product);
    // first 1: classification A, stocktaking off, first page. Then remembers
    // the classification and stocktaking flag and recomputes the coded prices,
    // the stock value and the field access.
    void ResetCard(std::uint8_t first);

    std::uint8_t ClearFields() override;
    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;

    // Handlers, named as the events that run them.
    void EditTuotenumeroExit();
    void EditTuotenimiExit();
    void EditKoodi1AfterEnter(int index);
    void EditKoodi1Exit(int index);
    void NumHinta1Exit();
    void NumHinta13Exit();
    void NumOstohintaChange();
    void NumOstohintaExit();
    void NumVarastossaExit();
    void NumVarastoarvoExit();
    // false when the code was refused (error 59, the focus stays).
    bool NumPyorExit();
    void NumTehdashintaAfterExit();
    void NumKateprosExit(bool leftMarginField);
    void EditViivakoodiExit();
    void PageFormChange(int page);
    void MenuPopupLisvarClick();
    void MenuPopupPoisvarClick();
    void MenuHintaikkClick();
    void SBKiermaksulkClick();

    // The stock prompts, opened modally by the two popup items; tests replace
    // them to answer without a screen.
    using StockAdditionPrompt = std::function<std::optional<StockAddition>(QWidget* owner, const QString& unit)>;
    using StockRemovalPrompt = std::function<std::optional<double>(QWidget* owner, const QString& unit)>;
    void SetStockPrompts(StockAdditionPrompt addition, StockRemovalPrompt removal);

    const COB1Tuoteryhma& group() const { return group_; }
    int ClassificationIndex() const;
    QWidget* OpenPicker() const { return pickers_.Get(kPickRecyclingFee); }

    // Page "&Tuotetiedot".
    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
    QLineEdit* EditYksikko;
    NumberEdit* NumVarastossa;
    NumberEdit* NumVarattu;
    NumberEdit* NumHalytysraja;
    NumberEdit* NumTilattuna;
    std::array<NumberEdit*, kProductPriceCount> NumHinta{};
    NumberEdit* NumPyor;
    QLineEdit* EditViivakoodi;
    QLineEdit* EditHyllypaikka;
    QLineEdit* NumKiermaksulk;
    QToolButton* SBKiermaksulk;

    // Page "&Lisätiedot".
    QWidget* TabSivu2;
    QLineEdit* ViewTuotenumero2;
    QLineEdit* ViewTuotenimi2;
    NumberEdit* NumOstohinta;
    NumberEdit* NumKeskihinta;
    NumberEdit* NumVarastossa1;
    NumberEdit* NumVarastoarvo;
    NumberEdit* NumTilausera;
    NumberEdit* NumToimitusaika;
    NumberEdit* NumYksikkopaino;
    NumberEdit* NumYksikkotil;
    NumberEdit* NumKollipaino;
    NumberEdit* NumKollissa;
    QLineEdit* EditTullinimike;
    QGroupBox* GBInventaario;
    QCheckBox* CBInventaario;
    QGroupBox* RGABCluokka;

    // Page "&Hinnoittelu".
    QWidget* TabSivu3;
    QLineEdit* ViewTuotenumero3;
    QLineEdit* ViewTuotenimi3;
    NumberEdit* NumTehdashinta;
    NumberEdit* NumTehdasalennus;
    NumberEdit* NumValuuttakurssi;
    QLineEdit* EditValuuttakoodi;
    NumberEdit* NumHintakerroin;
    NumberEdit* NumTullipros;
    NumberEdit* NumTuonnintasaus;
    NumberEdit* NumKulupros;
    NumberEdit* NumOstohinta3;
    NumberEdit* NumKatepros;
    std::array<NumberEdit*, kProductPriceCount> NumHinta3{};
    std::array<QLineEdit*, kProductPriceCount> EditKoodi{};
    std::array<NumberEdit*, kProductPriceCount - 1> NumRaja{};

    QAction* MenuHintaikk;
    QAction* MenuPopupN3;
    QAction* MenuPopupLisvar;
    QAction* MenuPopupPoisvar;
    QAction* MenuF5;

    static constexpr int kPickRecyclingFee = 101;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildProductPage();
    void BuildDetailsPage();
    void BuildPricingPage();
    void BuildMenu();
    void EnableFields();
    VatRate GroupVat() const;
    // The exact purchase price: the derived value as computed, unrounded.
    double PurchasePrice() const;
    void ShowPurchasePrice(double value, bool exact);
    CardPrices CurrentPrices() const;
    void ShowCardPrices(const CardPrices& prices);
    void SetClassificationIndex(int index);
    void RunExitHandler(QObject* field);
    QList<QLineEdit*> EditFields() const;

    COB1Tuoteryhma group_; // a copy: the list may move on while the card is open
    QButtonGroup* classes_ = nullptr;
    std::array<QString, kProductPriceCount> codeAtEntry_;
    std::optional<double> exactPurchase_;
    int loadedClass_ = 0;
    bool loadedStocktaking_ = false;
    bool loading_ = false;
    PickerReferences pickers_;
    StockAdditionPrompt additionPrompt_;
    StockRemovalPrompt removalPrompt_;
};

} // namespace orvel
