#pragma once

#include "data/reports/product_serials.h"
#include "reports/framework/report_window.h"

#include <QString>

class QLineEdit;

namespace orvel {

class COB1Tuotteet;
class TVEK1Database;

// Report 75, "Tuotteen sarjanumero ": the invoiced sales documents of one
// product whose comment rows hold a searched text (a serial number). The
// product list opens it for its current product and the text it asked
// (ShowProductSerials) and shows it modally; it has no criteria of its own,
// no build command and no "&Valitse" menu. Its build:
// data/reports/product_serials.h.
class TUIR3Tuotesarjano : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Tuotesarjano(QWidget* owner, TVEK1Database* older = nullptr);

    // The caption reset to the title; for a product with an id, ViewTuote
    // shows "Ryhmaindex Tuotenumero Tuotenimi" and the documents are found
    // anew. The caller keeps the product.
    void ShowProductSerials(const QString& text, const COB1Tuotteet& product);

    TDR3Tuotesarjano* TableForm;
    QLineEdit* ViewTuote;

protected:
    void ShowCriteria() override {}
    bool CanBuild() override { return building_; }
    void BuildReport() override;
    QString PrintSubtitle() const override;

private:
    bool building_ = false;
    std::int32_t productId_ = 0;
    QString text_;
};

// Shows the window of the product's documents modally over owner and frees
// it when it closes (the product list's serial-number search).
void ShowProductSerialsModally(QWidget* owner, const QString& text, const COB1Tuotteet& product);

} // namespace orvel
