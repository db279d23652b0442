#pragma once

// Sales documents in memory with the settings and VAT rates they compute with:
// both are put back after each test, and message boxes are recorded.

#include "core/settings_values.h"
#include "data/registers/vat_rate_table.h"
#include "sales/model/sales_order.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace orvel::test {

class SalesFixture : public ::testing::Test {
protected:
    SalesFixture() : savedSettings_(Settings()), savedRates_(VatRateTable) {
        ClearVatRateTable();
        VatRateTable[0] = {0.0, 0.0};
        VatRateTable[1] = {24.0, 0.0};  // prices exclude VAT
        VatRateTable[2] = {24.0, 24.0}; // prices include VAT
        VatRateTable[3] = {14.0, 14.0};
        Settings().DefaultVatPercent = 24.0;
        Settings().SmallInvoiceLimit = 0;
        Settings().SmallInvoiceSurcharge = 0;
        Settings().TransportInsurancePercent = 0;
        Settings().UseCentRounding = false;
        Settings().HideDiscounts = false;
        Settings().PatientMode = false;
        Settings().RowPickingText.clear();
        Settings().ReferenceMode = 0;
    }
    ~SalesFixture() override {
        Settings() = savedSettings_;
        VatRateTable = savedRates_;
    }

public:
    // A product row: prices including VAT when included is non-zero (both
    // percentages times 10).
    static BC1Myynrivi& AddRow(BC1Myyntila& order, std::int16_t included, std::int16_t payable, double price,
                               double quantity, const QString& discount = {}) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->Lista = order.Myyntilista;
        row->Sisalvpros = included;
        row->Maksalvpros = payable;
        row->Hinta = price;
        row->Maara = quantity;
        row->Alennus = discount;
        order.Rows.push_back(std::move(row));
        return *order.Rows.back();
    }

    static BC1Myynrivi& AddComment(BC1Myyntila& order, const QString& text) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->Lista = order.Myyntilista;
        row->IsComment = 1;
        row->CommentText = text;
        order.Rows.push_back(std::move(row));
        return *order.Rows.back();
    }

protected:
    ScriptedPresenter presenter;

private:
    SettingsValues savedSettings_;
    std::array<VatRate, kVatRateEntries> savedRates_;
};

} // namespace orvel::test
