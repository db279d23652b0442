#pragma once

#include "products/product_browser.h"
#include "products/product_information.h"
#include "products/product_row_lookup.h"
#include "shell/dialogs/ok_dialog.h"

#include <array>
#include <cstdint>
#include <memory>

class QLineEdit;
class QPushButton;

namespace orvel {

// The product information window "Valitse tuote" (the price window): one
// product's stock figures and its six prices without and with VAT; F3 and F4
// step to the next and previous product of the chosen index, and the buttons
// (and keys) "1" to "6" choose the price level for a document row and close
// the window with OK.
class TUIP3Tuotetieto : public TVEK3OK, public ProductPriceWindow {
    Q_OBJECT
public:
    // navigation 1 shows the stepping and choice buttons; key selects the
    // index the window seeks on; priceLevel stays until the user chooses one.
    // database: where the window's own products table lives (null: the
    // session's module 2). Throws when the table cannot be opened.
    TUIP3Tuotetieto(QWidget* owner, std::uint8_t navigation, ProductKeyKind key, int priceLevel,
                    TVEK1Database* database = nullptr);
    ~TUIP3Tuotetieto() override;

    int LocateByKey(const QString& text, int mode) override;
    int LocateProduct(std::int32_t id) override;
    void ShowCurrentProduct() override;
    int ShowModal() override;
    std::unique_ptr<COB1Tuotteet> GetCurrentProduct() override;
    int PriceLevel() const override { return priceLevel_; }

    // Fills the window from the product.
    void ShowProduct(std::unique_ptr<COB1Tuotteet> product);

    QLineEdit* EditRyhma;
    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
    QLineEdit* EditVarastossa;
    QLineEdit* EditVarattu;
    QLineEdit* EditMyytavissa;
    QLineEdit* EditTilattuna;
    QLineEdit* EditHyllypaikka;
    std::array<QLineEdit*, 6> EditEiAlv{};
    std::array<QLineEdit*, 6> EditSisAlv{};
    std::array<QPushButton*, 6> BtnVal{};
    QPushButton* BtnSeur;
    QPushButton* BtnEdel;
    QAction* MenuF3;
    QAction* MenuF4;
    QAction* MenuEsc;

protected:
    void MenuF3Click();
    void MenuF4Click();
    void BtnVal1Click(int tag);
    void MenuEscClick();
    bool FormKeyPress(QKeyEvent* key);

private:
    QLineEdit* MakeField(const QString& name, bool number);

    ProductBrowser browser_;
    ProductInformationReader reader_;
    int priceLevel_;
    int priceDecimals_;
};

// The price window of one product, without stepping and with no price level:
// positioned on the id and shown modally when the product is there. Nothing
// is shown for a missing product or a table that cannot be opened (its
// message shown).
void ShowProductPriceWindow(QWidget* owner, std::int32_t productId, TVEK1Database* database = nullptr);

} // namespace orvel
