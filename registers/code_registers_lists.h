#pragma once

#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_staff.h"
#include "registers/code_register_list.h"

#include <memory>

namespace orvel {

// The views of the code registers on their lists: the register's table
// filtered to live rows (TILA = 0).
template <typename Table> class LiveRowsView : public Table {
public:
    using Table::Table;
    void OpenTable() override {
        Table::OpenTable();
        this->ApplyFilter(QStringLiteral("(TILA = 0)"));
    }
};

class TDV3Valuutta : public LiveRowsView<TDB3Valuutta> {
public:
    using LiveRowsView::LiveRowsView;
};
class TDV3Toimehto : public LiveRowsView<TDB3Toimehto> {
public:
    using LiveRowsView::LiveRowsView;
};
class TDV3Toimtapa : public LiveRowsView<TDB3Toimtapa> {
public:
    using LiveRowsView::LiveRowsView;
};
class TDV3Titteli : public LiveRowsView<TDB3Titteli> {
public:
    using LiveRowsView::LiveRowsView;
};
class TDV3Myynpiiri : public LiveRowsView<TDB3Myynpiiri> {
public:
    using LiveRowsView::LiveRowsView;
};
class TDV3Henkkunta : public LiveRowsView<TDB3Henkkunta> {
public:
    using LiveRowsView::LiveRowsView;
};
class TDV3Kiermaksu : public LiveRowsView<TDB3Kiermaksu> {
public:
    using LiveRowsView::LiveRowsView;
};

// The exchange rate a picked currency brings to a document: its invoicing
// rate, except for the home currency "EUR" (in any case), which is always 1.
double PickedCurrencyRate(const DO3Valuutta& currency);

// Currencies "Valuutat" (window and picker 8).
class TUIL4Valuutta : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Valuutta(QWidget* owner, std::uint8_t pickerMode);
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;
};

// Delivery terms "Toimitusehdot" (window and picker 5).
class TUIL4Toimehto : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Toimehto(QWidget* owner, std::uint8_t pickerMode);
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;
};

// Delivery methods "Toimitustavat" (window and picker 4).
class TUIL4Toimtapa : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Toimtapa(QWidget* owner, std::uint8_t pickerMode);
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;
};

// Titles "Tittelit" (window and picker 106): the title is its own code, the
// list has one order and one search, which finds the first title beginning
// with the typed text.
class TUIL4Titteli : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Titteli(QWidget* owner, std::uint8_t pickerMode);
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText; // always false

    void UpdateSortMenus() override;
    void SearchCurrentField() override { PromptCodeSearch(); }
    void SearchOtherField() override {}
    void SortByField1() override {}
    void SortByField2() override {}

protected:
    void SearchCode(const QString& text) override;
};

// Sales districts "Myyntipiirit" (window and picker 107).
class TUIL4Myynpiiri : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Myynpiiri(QWidget* owner, std::uint8_t pickerMode);
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;
};

// Staff "Henkilökunta" (window and picker 41).
class TUIL4Henkkunta : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Henkkunta(QWidget* owner, std::uint8_t pickerMode);
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;
};

// Recycling fees "Kierrätysmaksut" (window and picker 101): the code is a
// number, so the code search goes to the nearest number.
class TUIL4Kiermaksu : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Kiermaksu(QWidget* owner, std::uint8_t pickerMode);
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;

    void UpdateSortMenus() override;

protected:
    void SearchCode(const QString& text) override;
};

} // namespace orvel
