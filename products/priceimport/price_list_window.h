#pragma once

#include "shell/windows/document_window.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace orvel {

class DataGrid;
class GridModel;
class NumberEdit;
class PriceListImport;
class TDB1ATuoteryhma;
class TVEK1Database;
struct PriceListChoices;

// "Excel hinnaston luku" (window 97): reads a supplier's price list from an
// .xlsx, .xls or .csv sheet into the products of the stock group chosen in
// the grid. The window keeps its group table for its whole life.
class TUIE3ImportHinnasto : public TVEK3Tilaus {
    Q_OBJECT
public:
    // The group table on the session's module 2 and the products on its
    // module 4, unless a database is given for both.
    explicit TUIE3ImportHinnasto(QWidget* owner, TVEK1Database* database = nullptr);
    ~TUIE3ImportHinnasto() override;

    int LoadDocument() override { return 0; }

    // "&Tuo hinnat".
    void BtnOKClick() override;
    // The choices as the controls hold them.
    PriceListChoices Choices() const;

    QWidget* TabHinnat;
    QLineEdit* ImportFile;
    QToolButton* BtnImportFile;
    QLineEdit* ExcelSivu;
    NumberEdit* NumAlennus;
    QLineEdit* EditUusituote;
    QLineEdit* EditPaivtuote;
    DataGrid* RyhmaGrid;
    QGroupBox* GBValinnat;
    QCheckBox* CBPerusta;
    // One per column A to N; A is always checked and disabled.
    std::array<QCheckBox*, 14> CBSarake{};

protected:
    void FormClose() override;

private:
    void BuildPage();
    void ChooseFile();

    std::unique_ptr<TDB1ATuoteryhma> groups_;
    GridModel* groupModel_;
    std::unique_ptr<PriceListImport> import_;
};

} // namespace orvel
